#include "carbon/v301/Orvella301Records.h"

#include "carbon/common/AttributeTexts.h"
#include "carbon/common/Preferences.h"
#include "carbon/v301/AttributeTexts.h"
#include "carbon/v301/PictureScan.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v401/SortKeys.h"
#include "carbon/v5/Orvella5Records.h"
#include "carbon/v5/StatusRecheck.h"

namespace carbon::v301 {

namespace {

// The unit rows the information panel's menu has: 0 the document's, 2 to 6 inches to picas.
bool isDimensionUnitRow(std::int64_t row)
{
    return row == 0 || (row >= 2 && row <= 6);
}

// A unit row the menu has not (its separator, or one past it) shows the document's units.
void attributeText301(std::int16_t attribute, const v5::picinfo& record, LocalString& text)
{
    if (attribute != v5::kDimensions || record[attribute].state != kCellValid
        || isDimensionUnitRow(UserPrefs().integer(PrefItem::dimensionsUnit))) {
        GetPictureAttributeString(attribute, record, text);
        return;
    }
    LocalString width;
    LocalString height;
    GetHostValueText(record[v5::kDimensions].value[0], XT_VALUETEXT_HORIZONTAL, width);
    GetHostValueText(record[v5::kDimensions].value[1], XT_VALUETEXT_VERTICAL, height);
    text = LocalString::fromQString(width.toQString() + QStringLiteral(" x ") + height.toQString());
}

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
        attributeText301(attribute, record, text);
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
