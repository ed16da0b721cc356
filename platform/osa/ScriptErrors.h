#pragma once

// The result codes of compiling and running scripts, under their Mac names, and the error a
// failed compile or run reports.

#include "platform/appleevents/AEErrors.h"

#include <QString>

enum : OSErr {
    errOSASyntaxError = -2740, // a word or mark that cannot stand where it stands
    errOSASyntaxTypeError = -2741, // one thing was expected and another found
    errOSAUndefinedVariable = -2753,
    errOSAInvalidID = -1751, // no such compiled script
    errAEWriteDenied = -10006, // "can't set"
};

namespace osa {

struct ScriptError {
    OSErr number = noErr;
    QString message;
    int line = 0; // from 1; 0 when no line is at fault
};

} // namespace osa
