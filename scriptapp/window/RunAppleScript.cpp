#include "scriptapp/window/RunAppleScript.h"

namespace scriptapp {

OSErr SimpleRunAppleScript(const QString&)
{
    // No scripting component yet.
    return paramErr;
}

} // namespace scriptapp
