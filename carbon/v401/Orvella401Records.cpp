/*
 * Connects the shared dialog code to this version's pictures: Traits names the record type and
 * forwards each request to the scan, sort key, text or status function that answers it, and
 * DialogRecordsOf turns that into the object handed out.
 */
#include "carbon/v401/Orvella401Records.h"

#include "carbon/v401/AttributeTexts.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v401/SortKeys.h"
#include "carbon/v5/Orvella5Records.h"
#include "carbon/v5/StatusRecheck.h"

namespace carbon::v401 {

namespace {

struct Traits {
    using Record = picinfo;

    static std::int32_t countPictures() { return GetNumberOfDocPictures(); }
    static void buildFullList() { BuildFullPictureList(); }
    static void buildDisplayList(bool showMasters, bool showDuplicates)
    {
        BuildDisplayPictureList(showMasters, showDuplicates);
    }
    static ListSortKey sortKey(const picinfo& record, std::int16_t option)
    {
        return GetSortString(record, option);
    }
    static void attributeText(std::int16_t attribute, const picinfo& record, LocalString& text)
    {
        GetPictureAttributeString(attribute, record, text);
    }
    // Version 5 looks for changes, but the marked rows are filled again by this version's refresh.
    static void recheckStatus() { v5::CheckForPicStatusChange(&RefreshMarkedRowsDataInFullList); }
    static DisplayRowFacts facts(const picinfo& record) { return v5::RowFacts(record); }
};

} // namespace

DialogRecords& Orvella401Records()
{
    // Built on the first call and kept until the program ends, so each caller shares one object.
    static DialogRecordsOf<Traits> records;
    return records;
}

} // namespace carbon::v401
