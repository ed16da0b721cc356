#pragma once

// Compiles and runs script text with the default scripting component, on the script side's
// windows. The engine never looks at a script's result.

#include "platform/carbon/MacTypes.h"

#include <QString>

namespace scriptapp {

// noErr; paramErr when no scripting component opens; else the compile or run error. A script
// that fails changes nothing.
OSErr SimpleRunAppleScript(const QString& text);
// Compiles the text as SimpleRunAppleScript would, running nothing: its form is then known
// when the same kind of script is sent.
OSErr CompileAppleScript(const QString& text);

} // namespace scriptapp
