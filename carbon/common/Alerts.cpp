/*
 * Shows alerts by two routes: through the host's operations, which take host strings and resource
 * ids, or through the system alert service, which takes Qt strings. The system alerts meet in
 * runSystemAlert(), and the remaining functions prepare their texts and pass them to one of these
 * routes. The calls that return bool turn the chosen button into an answer.
 */
#include "carbon/common/Alerts.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "platform/appkit/AlertService.h"

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int32_t kParamTextAlertValue = 512;

int runSystemAlert(appkit::AlertStyle style, const QString& message, const QString& explanation,
    const QStringList& buttons)
{
    appkit::AlertRequest request;
    request.style = style;
    request.message = message;
    request.informativeText = explanation;
    request.buttons = buttons;
    return appkit::alertService().runAlert(request);
}

} // namespace

void ShowMessage(const LocalString* message, const LocalString* explanation, bool beep,
    std::int32_t value, std::int32_t value2)
{
    if (beep)
        appkit::alertService().beep();
    // These stay in named variables so that the pointers from get() remain valid during the call.
    // A missing text is passed as a null pointer, not as an empty string.
    const HostString first(message ? message->toQString() : QString());
    const HostString second(explanation ? explanation->toQString() : QString());
    std::int16_t item = 0;
    Host<XTOp::xdAlert>(value, value2, message ? first.get() : nullptr,
        explanation ? second.get() : nullptr, &item);
}

void DisplayHelpAlert(const LocalString& message, const LocalString& explanation)
{
    runSystemAlert(
        appkit::AlertStyle::Informational, message.toQString(), explanation.toQString(), {});
}

bool DisplayOKCancelAlert(const LocalString& message, const LocalString& explanation)
{
    return DisplayTwoButtonAlert(message.toQString(), explanation.toQString(), QStringLiteral("OK"),
        QStringLiteral("Cancel"));
}

bool DisplayTwoButtonAlert(
    const QString& message, const QString& explanation, const QString& first, const QString& second)
{
    // The result is the button's index, so 0 is the first button and any other result counts as a
    // refusal.
    return runSystemAlert(appkit::AlertStyle::Caution, message, explanation, { first, second })
        == 0;
}

void DisplayErrorCode(std::int32_t number)
{
    runSystemAlert(appkit::AlertStyle::Informational, QString::number(number), {}, {});
}

void DisplayParamTextAlert(const LocalString& text, std::int16_t alert)
{
    const HostString parameter(text);
    const HostString empty(QString {});
    // Must come before the alert runs, since the alert's text is filled from these parameters. The
    // three unused ones are set to empty.
    Host<XTOp::xdParamText>(parameter.get(), empty.get(), empty.get(), empty.get());
    std::int16_t item = 0;
    Host<XTOp::xdRunAlert>(G_ResSpecRef, alert, kParamTextAlertValue, &item);
}

void DisplayRelinkFailedAlert(std::int16_t index, XTError error)
{
    LocalString failed;
    GETSTRING(failed, index);
    QXStringRef message = nullptr;
    QString reason;
    // If the host has no text for the error, the alert still appears with the list's string alone.
    // Otherwise the text is copied before the host's string is released.
    if (Host<XTOp::errorText>(std::int16_t(error), &message) == XT_NOERR && message) {
        reason = HostStringText(message);
        Host<XTOp::stringRelease>(message);
    }
    DisplayHelpAlert(LocalString::fromQString(failed.toQString() + reason), {});
}

void ShowValue(std::int32_t number)
{
    const LocalString text = LocalString::fromQString(QString::number(number));
    ShowMessage(&text, nullptr, false, 0, 0);
}

} // namespace carbon
