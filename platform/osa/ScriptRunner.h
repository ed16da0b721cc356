#pragma once

// Runs compiled scripts on the windows, statement by statement. A statement that fails stops
// the run, and the run's own changes are taken back (those of the handlers it caused stand).
// Runs nest: a handler a statement causes may run scripts of its own before the statement
// returns.

#include "platform/osa/ScriptErrors.h"
#include "platform/osa/ScriptSyntax.h"

#include <QStringView>

namespace osa {

class WindowModel;

ScriptError RunScript(const script::CompiledScript& script, WindowModel& windows);
// Compiles and runs the text; a text that does not compile changes nothing.
ScriptError RunScriptText(QStringView source, WindowModel& windows);

} // namespace osa
