/*
 * Works out column widths, column option changes and shortcuts from plain values alone, without
 * touching dialogs or settings, so the callers must store and show the results.
 */
#include "carbon/common/OptionsRules.h"

#include "carbon/common/KeyboardShortcut.h"
#include "platform/carbon/MacVirtualKeys.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace carbon {

std::optional<std::int16_t> ColumnWidthOfText(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The C locale is tried first, so "70.5" reads the same everywhere; "70,5" is accepted where
    // the system uses a decimal comma.
    double number = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        number = QLocale::system().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Bounded before narrowing, as 99999 would not fit 16 bits; it becomes 5000, and -3 becomes 0.
    const double bounded = std::clamp(number, double(kColumnWidthLeast), double(kColumnWidthMost));
    return std::int16_t(std::floor(bounded + 0.5));
}

ColumnOptionChange ChangeOfColumnOption(
    std::int16_t oldOption, std::int16_t newOption, std::int16_t width)
{
    if (oldOption == 0)
        return { kShownColumnWidth, true };
    if (newOption == 0)
        return { 0, false };
    return { width, std::nullopt };
}

keyinforec ShortcutOfControls(
    const keyinforec& stored, std::int32_t row, bool shift, bool option, bool control)
{
    keyinforec key = stored;
    key.virtualKey = FunctionKeyCode(row);
    // Both words get the same bits, and modifiers other than these three are kept.
    for (UInt16* word : { &key.rawModifiers, &key.modifiers }) {
        for (const auto& [bit, on] :
            { std::pair { UInt16(shiftKey), shift }, std::pair { UInt16(optionKey), option },
                std::pair { UInt16(controlKey), control } })
            *word = on ? UInt16(*word | bit) : UInt16(*word & ~bit);
    }
    return key;
}

} // namespace carbon
