#pragma once

// Compiling that shares one parse among texts of one form: a window's routines send the same
// script again and again with other numbers and texts in it (one for each table row), and
// tokenizing and parsing such a text again would make the same statements and expressions. The
// latest forms are kept per thread; a text of a known form is only scanned for its numbers and
// texts, and one that would not compile is compiled on its own, so its errors are its own.

#include "platform/osa/ScriptErrors.h"
#include "platform/osa/ScriptSyntax.h"

#include <QStringView>

namespace osa::script {

// As Compile (ScriptParser.h) does, with the same script or error.
bool CompileSharingForms(QStringView source, CompiledScript& script, ScriptError& error);
// Whether this thread keeps the text's form, so that compiling it would only fill it in.
bool IsFormKept(QStringView source);

} // namespace osa::script
