/*
 * Connects picinfo records to the interface the main dialog uses. The static functions of Traits
 * forward to version 5's routines, and DialogRecordsOf is instantiated with them, so the choice is
 * made at compile time. RowFacts condenses a record's cells into plain flags and values.
 */
#include "carbon/v5/Orvella5Records.h"

#include "carbon/common/DocumentWalk.h"
#include "carbon/v5/AttributeTexts.h"
#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/SortKeys.h"
#include "carbon/v5/StatusRecheck.h"

namespace carbon::v5 {

namespace {

struct Traits {
    using Record = picinfo;

    static std::int32_t countPictures() { return GetNumberOfDocPictures(); }
    static void buildFullList() { BuildFullPictureList(); }
    static ListSortKey sortKey(const picinfo& record, std::int16_t option)
    {
        return GetSortKey(record, option);
    }
    static void attributeText(std::int16_t attribute, const picinfo& record, LocalString& text)
    {
        GetPictureAttributeString(attribute, record, text);
    }
    static void recheckStatus() { CheckForPicStatusChange(); }
    static DisplayRowFacts facts(const picinfo& record) { return RowFacts(record); }
};

} // namespace

DisplayRowFacts RowFacts(const picinfo& record)
{
    DisplayRowFacts facts;
    facts.linkStatus = record[kLinkStatus].value[0];
    // A file that is recorded but can't be reached sets this flag and not the next one.
    facts.hasFile = record[kDiskFile].value[0] != kNoDiskFile;
    facts.fileReached = record[kDiskFile].value[0] == kFileReached;
    facts.applicationValid = record[kApplication].state == kCellValid;
    // A value of 0 means found, but it counts only in a valid cell; a 0 in any other cell must not
    // pass as an application.
    facts.applicationFound = facts.applicationValid && record[kApplication].value[0] == 0;
    facts.onMaster = record.header.masterSpread > 0;
    facts.printSuppressed = record[kPrintStatus].value[0] == 1;
    facts.box = record.header.boxID;
    facts.file = record.fileReference;
    facts.application = record.application;
    return facts;
}

DialogRecords& Orvella5Records()
{
    // Created on the first call and shared by all callers.
    static DialogRecordsOf<Traits> records;
    return records;
}

} // namespace carbon::v5
