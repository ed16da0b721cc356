/*
 * Opens the main dialog when the host's current key event matches the stored shortcut. An open
 * dialog, no current document or an event of another kind ends the check before any keys are
 * compared.
 */
#include "carbon/common/MenuShortcutEvent.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/KeyboardShortcut.h"
#include "carbon/common/MainDialogOpening.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/XDItemStates.h"
#include "platform/carbon/KeyMap.h"
#include "platform/carbon/MacVirtualKeys.h"

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kKeyDownEvent = XT_EVENT_KEYDOWN;
constexpr std::int16_t kAutoKeyEvent = XT_EVENT_AUTOKEY;

} // namespace

void CatchOrvellaMenuShortcutEvent()
{
    if (IsADialogOpen())
        return;
    // Starts negative, so an ID the host leaves unset counts as no document.
    std::int16_t document = -1;
    if (Host<XTOp::docCurrentID16>(&document) != XT_NOERR || document < 0)
        return;
    xteventrec event {};
    // Repeats of a held key count as well as the first press.
    if (Host<XTOp::appCurrentEvent>(&event) != XT_NOERR
        || (event.what != kKeyDownEvent && event.what != kAutoKeyEvent))
        return;
    UInt16 modifiers = event.modifiers;
    // The character of an Option combination differs; the key map tells Option for sure.
    if (IsThisKeyPhysicallyPressed(kVK_Option))
        modifiers |= optionKey;
    keyinforec pressed {};
    // Only the low 16 bits of the message go into the comparison, together with the corrected
    // modifiers.
    FillKeyInfoRec({ UInt16(event.message & 0xFFFF), modifiers }, pressed);
    if (AreKeysEqual(pressed, StoredShortcut()))
        OpenMainDialog();
}

} // namespace carbon
