#include "carbon/v301/Orvella301Records.h"

#include "carbon/v301/PictureScan.h"
#include "carbon/v401/AttributeTexts.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v401/SortKeys.h"
#include "carbon/v5/Orvella5Records.h"
#include "carbon/v5/StatusRecheck.h"

namespace carbon::v301 {

namespace {

// 4.01's count, display list, texts and keys over its own reading of the files.
struct Traits {
    using Record = v5::picinfo;

    static std::int32_t countPictures() { return v401::GetNumberOfDocPictures(); }
    static void buildFullList() { BuildFullPictureList(); }
    static void buildDisplayList(bool showMasters, bool showDuplicates)
    {
        v401::BuildDisplayPictureList(showMasters, showDuplicates);
    }
    static ListSortKey sortKey(const Record& record, std::int16_t option)
    {
        return v401::GetSortString(record, option);
    }
    static void attributeText(std::int16_t attribute, const Record& record, LocalString& text)
    {
        v401::GetPictureAttributeString(attribute, record, text);
    }
    static void recheckStatus() { v5::CheckForPicStatusChange(&RefreshMarkedRowsDataInFullList); }
    static DisplayRowFacts facts(const Record& record) { return v5::RowFacts(record); }
};

} // namespace

DialogRecords& Orvella301Records()
{
    static DialogRecordsOf<Traits> records;
    return records;
}

} // namespace carbon::v301
