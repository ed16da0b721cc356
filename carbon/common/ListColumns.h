#pragma once

// The list view's 14 columns: their header items, the title of each column option and the
// attribute whose text a column of that option shows.

#include <cstdint>
#include <optional>

namespace carbon {

inline constexpr int kListColumnCount = 14;

// Column options that draw more than their attribute's text.
namespace columnOption {
enum : std::int16_t {
    EPSFonts = 8,
    Name = 12,
    Page = 15,
    Status = 21,
    Thumb = 22,
};
} // namespace columnOption

// Columns 0 to 7 have the header items 6 to 13, columns 8 to 13 the items 19 to 24. A column
// above 13 is answered unchanged; an item that is no header gives item - 6.
std::int16_t GetColumnHeaderItemIDByColumnIndex(std::int16_t column);
std::int16_t GetColumnIndexByColumnHeaderItemID(std::int16_t item);

// The sort column a header click names: items 6 to 13 are columns 0 to 7, 19 to 23 columns 8
// to 12, any other item column 13.
std::int16_t SortColumnOfHeaderItem(std::int16_t item);

// "" for the options without a title (0 and 1) and for options beyond the table.
const char* ColumnOptionTitle(std::int16_t option);

// The attribute a column of the option shows; none for options 0, 1 and 22 (the thumbnail).
std::optional<std::int16_t> AttributeOfColumnOption(std::int16_t option);

} // namespace carbon
