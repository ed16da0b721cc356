/*
 * Takes version 5's sort key and, where that key is a text, builds it anew from version 4.01's own
 * attribute text.
 */
#include "carbon/v401/SortKeys.h"

#include "carbon/common/ListColumns.h"
#include "carbon/v401/AttributeTexts.h"
#include "carbon/v5/SortKeys.h"

namespace carbon::v401 {

ListSortKey GetSortString(const v5::picinfo& record, std::int16_t option)
{
    const ListSortKey key = v5::GetSortKey(record, option);
    const std::optional<std::int16_t> attribute = option == columnOption::Thumb
        ? std::optional<std::int16_t>(v5::kName)
        : AttributeOfColumnOption(option);
    // Numbers, and options that stand for no attribute, keep version 5's key.
    if (!key.textual || !attribute)
        return key;
    LocalString text;
    GetPictureAttributeString(*attribute, record, text);
    return v5::TextSortKey(text, false);
}

} // namespace carbon::v401
