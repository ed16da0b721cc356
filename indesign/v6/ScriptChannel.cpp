/*
 * Runs one handler of a bundled compiled script per call: it finds the file, loads it, executes a
 * subroutine event carrying the handler's name and two integers, and reads the answer as a
 * boolean. Failures come back as an outcome with ran false and a problem text. The script is
 * loaded anew for each call and never stored, so changes a handler makes to script properties do
 * not reach the next call.
 */
#include "indesign/v6/ScriptChannel.h"

#include "platform/appleevents/AEErrors.h"
#include "platform/osa/CompiledScript.h"

#include <QCoreApplication>

#include <limits>
#include <utility>

namespace {

// The error the last load or execution left, as the state text says it.
QString lastScriptError()
{
    // Reads the scripting component's latest error, so it belongs right after the step that
    // failed, before another script call can replace it. With neither number nor message available
    // the text is “ (0)”.
    AEDesc number;
    AEDesc message;
    osa::OSAScriptError(osa::kOSAErrorNumber, &number);
    osa::OSAScriptError(osa::kOSAErrorMessage, &message);
    return QStringLiteral("%1 (%2)").arg(
        message.toText().value_or(QString()), QString::number(number.toInt32().value_or(0)));
}

HandlerOutcome notRun(QString problem)
{
    return { false, false, std::move(problem) };
}

} // namespace

ScriptChannel::ScriptChannel(std::optional<NSBundle> bundle)
    : bundle_(std::move(bundle))
{
}

HandlerOutcome ScriptChannel::call(const QString& handler, std::int32_t firstArgument,
    std::int32_t secondArgument, const QString& scriptResource) const
{
    const QString file = bundle_ ? bundle_->pathForResource(
                             scriptResource, QStringLiteral("scpt"), QStringLiteral("Scripts"))
                                 : QString();
    if (file.isEmpty())
        return notRun(
            QStringLiteral("The script “%1” is not in the application.").arg(scriptResource));
    OSAID script = kOSANullScript;
    if (osa::OSALoadFile(file, kOSAModeNull, &script) != noErr)
        return notRun(QStringLiteral("The script “%1” cannot be loaded: %2")
                          .arg(scriptResource, lastScriptError()));

    // The event names this process as its target, but it is handed to the loaded script below
    // rather than sent.
    const AEDesc self(typeKernelProcessID, std::int32_t(QCoreApplication::applicationPid()));
    AppleEvent event(
        kASAppleScriptSuite, kASSubroutineEvent, self, kAutoGenerateReturnID, kAnyTransactionID);
    event.putParam(keyASSubroutineName, AEDesc::text(handler));
    // A handler with positional parameters takes them from the direct object's list, in list
    // order.
    event.putParam(keyDirectObject,
        AEDesc::list({ AEDesc::int32(firstArgument), AEDesc::int32(secondArgument) }));

    OSAID result = kOSANullScript;
    HandlerOutcome outcome;
    if (osa::OSAExecuteEvent(event, script, kOSAModeNull, &result) == noErr) {
        AEDesc answer;
        outcome.ran = true;
        // An answer that cannot be read as a boolean still counts as run, with result false; a
        // caller that must tell this from a handler that failed has to look at ran.
        outcome.result = osa::OSACoerceToDesc(result, typeBoolean, kOSAModeNull, &answer) == noErr
            && answer.toBoolean().value_or(false);
        osa::OSADispose(result);
    } else {
        outcome.problem = QStringLiteral("The handler “%1” of the script “%2” did not run: %3")
                              .arg(handler, scriptResource, lastScriptError());
    }
    osa::OSADispose(script);
    return outcome;
}

HandlerOutcome ScriptChannel::callForGraphic(
    const QString& handler, qint64 graphicID, std::int32_t secondArgument) const
{
    // Checked before the narrowing cast: 4294967297 would become 1 in 32 bits, and the handler
    // would act on a different graphic.
    if (graphicID < std::numeric_limits<std::int32_t>::min()
        || graphicID > std::numeric_limits<std::int32_t>::max())
        return notRun(
            QStringLiteral("The graphic id %1 cannot be given to the script.").arg(graphicID));
    return call(handler, std::int32_t(graphicID), secondArgument);
}
