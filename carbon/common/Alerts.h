#pragma once

// Alerts: the host's (its XD core's alert, and the alerts of the XTension's resources with
// the alert parameter) and the system's note and caution alerts.

#include "platform/carbon/LocalString.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon {

// An optional beep, then the XD core's alert with the two values passed on and the texts.
void ShowMessage(const LocalString* message, const LocalString* explanation, bool beep,
    std::int32_t value, std::int32_t value2);
// A note alert with one "OK" button.
void DisplayHelpAlert(const LocalString& message, const LocalString& explanation);
// A caution alert with "OK" (the default) and "Cancel"; true for OK.
bool DisplayOKCancelAlert(const LocalString& message, const LocalString& explanation);
// A caution alert with the two buttons (the first the default); true for the first.
bool DisplayTwoButtonAlert(const QString& message, const QString& explanation, const QString& first,
    const QString& second);
// A note alert whose message is the number.
void DisplayErrorCode(std::int32_t number);
// The text as the alert parameter, then the host's alert of that id of the XTension's
// resources, with the value 512.
void DisplayParamTextAlert(const LocalString& text, std::int16_t alert);
// String `index` of the XTension's list followed by the host's text for the error, in a note.
void DisplayRelinkFailedAlert(std::int16_t index, XTError error);
// The number in the host's message alert (a debugging aid).
void ShowValue(std::int32_t number);

} // namespace carbon
