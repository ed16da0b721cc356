/*
 * Maps between column numbers, header item numbers and column options by fixed tables and
 * arithmetic. The header items lie in two separate runs, which is why each conversion has two
 * cases.
 */
#include "carbon/common/ListColumns.h"

#include <array>

namespace carbon {

namespace {

constexpr std::int16_t kFirstHeader = 6; // columns 0 to 7
constexpr std::int16_t kSecondHeader = 19; // columns 8 to 13
constexpr std::int16_t kFirstColumnsCount = 8;

constexpr std::int16_t kNoAttribute = -1;

struct OptionColumn {
    const char* title;
    std::int16_t attribute;
};

// The position is the option's number, so entries can't be reordered or removed without changing
// what stored options mean. The attribute has to be looked up, not computed: option 15 has 13, but
// option 16 has 22.
constexpr std::array<OptionColumn, 24> kOptions { {
    { "", kNoAttribute },
    { "", kNoAttribute },
    { "Angle", 0 },
    { "Profile", 1 },
    { "Application", 2 },
    { "Dimensions", 3 },
    { "Eff Resol", 4 },
    { "EPS Colors", 5 },
    { "EPS Fonts", 6 },
    { "Folder", 7 },
    { "Format", 8 },
    { "Layer", 9 },
    { "Name", 10 },
    { "Model", 11 },
    { "Modified", 12 },
    { "Page", 13 },
    { "Path", 22 },
    { "Print Status", 14 },
    { "Resol", 15 },
    { "Scaling", 16 },
    { "Size", 17 },
    { "Status", 18 },
    { "Thumb", kNoAttribute },
    { "Volume", 19 },
} };

} // namespace

std::int16_t GetColumnHeaderItemIDByColumnIndex(std::int16_t column)
{
    if (column < 0 || column >= kListColumnCount)
        return column;
    // Column 9 is in the second run: 19 + 9 - 8 gives item 20.
    return column < kFirstColumnsCount ? std::int16_t(kFirstHeader + column)
                                       : std::int16_t(kSecondHeader + column - kFirstColumnsCount);
}

// Reverses the mapping above for header items. Any other item gives a number that may lie outside
// the columns, so 25 gives 19.
std::int16_t GetColumnIndexByColumnHeaderItemID(std::int16_t item)
{
    if (item >= kSecondHeader && item < kSecondHeader + kListColumnCount - kFirstColumnsCount)
        return std::int16_t(item - kSecondHeader + kFirstColumnsCount);
    return std::int16_t(item - kFirstHeader);
}

std::int16_t SortColumnOfHeaderItem(std::int16_t item)
{
    if (item >= kFirstHeader && item < kFirstHeader + kFirstColumnsCount)
        return std::int16_t(item - kFirstHeader);
    // Stops at item 23; item 24 reaches column 13 through the last return, together with every
    // item that is no header.
    if (item >= kSecondHeader && item <= kSecondHeader + 4)
        return std::int16_t(item - kSecondHeader + kFirstColumnsCount);
    return kListColumnCount - 1;
}

const char* ColumnOptionTitle(std::int16_t option)
{
    // The sign is tested before the cast, which would make a negative option a huge index.
    return option >= 0 && std::size_t(option) < kOptions.size()
        ? kOptions[std::size_t(option)].title
        : "";
}

std::optional<std::int16_t> AttributeOfColumnOption(std::int16_t option)
{
    if (option < 0 || std::size_t(option) >= kOptions.size()
        || kOptions[std::size_t(option)].attribute == kNoAttribute)
        return std::nullopt;
    return kOptions[std::size_t(option)].attribute;
}

} // namespace carbon
