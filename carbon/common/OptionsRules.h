#pragma once

// The options panel's rules as plain values: a width typed into a column's field, what a new
// column option does to the column's width and field, and the shortcut the key controls make.

#include "carbon/common/KeyInfo.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace carbon {

inline constexpr std::int16_t kColumnWidthLeast = 0;
inline constexpr std::int16_t kColumnWidthMost = 5000;
inline constexpr std::int16_t kShownColumnWidth = 70; // a column given an option again

// The whole pixels of the text's number (half up), bounded to the field's range; none for a
// text that is no number.
std::optional<std::int16_t> ColumnWidthOfText(const QString& text);

struct ColumnOptionChange {
    std::int16_t width;
    // The width field's new state and text; none when it stays as it is.
    std::optional<bool> fieldEnabled;
};

// Option 0 hides a column (width 0, field disabled); a hidden column given an option shows at
// the standard width.
ColumnOptionChange ChangeOfColumnOption(
    std::int16_t oldOption, std::int16_t newOption, std::int16_t width);

// The stored shortcut with the function key of the row (code 0 outside F1 to F15) and the
// three modifiers in both modifier words; its key type and character stay.
keyinforec ShortcutOfControls(
    const keyinforec& stored, std::int32_t row, bool shift, bool option, bool control);

} // namespace carbon
