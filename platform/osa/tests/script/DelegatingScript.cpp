// A compiled script for tests: each handler call goes to the class operation of class
// "ScriptUnderTest" named like the handler, given the event as a record ('evcl', 'evid',
// 'addr', 'rtid', 'tran' and the parameters under 'prms'). What that answers is the result; a
// record with 'errn' (and 'errs') is a failure with that number. A handler the test did not
// register is not understood, as by a real script.
#include "platform/appleevents/AEErrors.h"
#include "platform/osa/ClassRegistry.h"
#include "platform/osa/CompiledScript.h"

extern "C" OSErr OSAScriptExecuteEvent(
    const AppleEvent& event, AEDesc& result, QString& errorMessage)
{
    const AEDesc* name = event.param(keyASSubroutineName);
    const QString handler = name ? name->toText().value_or(QString()) : QString();
    const osa::ClassMethod* method
        = osa::FindClassMethod(QStringLiteral("ScriptUnderTest"), handler);
    if (event.eventClass() != kASAppleScriptSuite || event.eventID() != kASSubroutineEvent
        || !method) {
        errorMessage = QStringLiteral("The script does not understand “%1”.").arg(handler);
        return errAEEventNotHandled;
    }
    const AEDesc answer = (*method)({ AEDesc::record({
        { FourCC("evcl"), AEDesc::typeCode(event.eventClass()) },
        { FourCC("evid"), AEDesc::typeCode(event.eventID()) },
        { FourCC("addr"), event.target() },
        { FourCC("rtid"), AEDesc::int32(event.returnID()) },
        { FourCC("tran"), AEDesc::int32(event.transactionID()) },
        { FourCC("prms"), event.params() },
    }) });
    if (const AEDesc* number = answer.field(keyErrorNumber)) {
        const AEDesc* message = answer.field(keyErrorString);
        errorMessage = message ? message->toText().value_or(QString()) : QString();
        return OSErr(number->toInt32().value_or(osa::errOSAScriptError));
    }
    result = answer;
    return noErr;
}
