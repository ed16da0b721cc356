#include "scriptapp/window/RunAppleScript.h"

#include "platform/osa/OSAComponent.h"

namespace scriptapp {

namespace {

OSErr compileAndRun(const QString& text, bool run)
{
    ComponentInstance component = OpenDefaultComponent(kOSAComponentType, kAppleScriptSubtype);
    if (!component)
        return paramErr;
    // As UTF-8 text, so that names Mac OS Roman cannot hold reach the windows as they are.
    const AEDesc source(typeUTF8Text, text);
    OSAID script = kOSANullScript;
    OSAID result = kOSANullScript;
    OSAError error = OSACompile(component, source, kOSAModeNull, &script);
    if (error == noErr && run)
        error = OSAExecute(component, script, kOSANullScript, kOSAModeNull, &result);
    OSADispose(component, script);
    OSADispose(component, result);
    CloseComponent(component);
    return OSErr(error);
}

} // namespace

OSErr SimpleRunAppleScript(const QString& text)
{
    return compileAndRun(text, true);
}

OSErr CompileAppleScript(const QString& text)
{
    return compileAndRun(text, false);
}

} // namespace scriptapp
