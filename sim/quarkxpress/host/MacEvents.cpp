/*
 * Builds event records from Qt key data: macKeyEvent() starts from nullEvent(), which supplies the
 * time and zeroes the rest, then fills in the kind, modifiers and message.
 */
#include "sim/quarkxpress/host/MacEvents.h"

#include "platform/carbon/MacVirtualKeys.h"

namespace sim::quarkxpress {

namespace {

// The words of F1, F2, F3 and F4 without modifiers: the character above the virtual key.
std::optional<std::uint16_t> swappedFunctionKeyWord(int key, UInt16 modifiers)
{
    // These are the converted Mac modifiers, not Qt's, so macKeyEvent() has to set event.modifiers
    // before it asks.
    if (modifiers != 0)
        return std::nullopt;
    switch (key) {
    case Qt::Key_F1:
        return 0x067A;
    case Qt::Key_F2:
        return 0x0778;
    case Qt::Key_F3:
        return 0x0863;
    case Qt::Key_F4:
        return 0x0976;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<xteventrec> macKeyEvent(int key, Qt::KeyboardModifiers modifiers, const QString& text,
    bool autoRepeat, std::uint32_t ticks)
{
    const std::optional<UInt8> code = MacVirtualKeyForQtKey(key, modifiers);
    if (!code)
        return std::nullopt;
    xteventrec event = nullEvent(ticks);
    event.what = autoRepeat ? XT_EVENT_AUTOKEY : XT_EVENT_KEYDOWN;
    event.modifiers = MacModifiersForQt(modifiers);
    const std::optional<std::uint16_t> swapped = swappedFunctionKeyWord(key, event.modifiers);
    // The usual word has the key code in the high byte: code 0x01 with character 0x73 gives
    // 0x0173. The swapped words replace it whole.
    event.message = swapped ? *swapped : std::uint32_t(*code) << 8 | MacCharacterForKey(key, text);
    return event;
}

xteventrec nullEvent(std::uint32_t ticks)
{
    return { XT_EVENT_NULL, 0, ticks, { 0, 0 }, 0 };
}

} // namespace sim::quarkxpress
