#pragma once

// Compiled scripts, loaded from their files and sent events to execute. A compiled script
// file here is a shared object whose one entry (kOSAScriptEntryName, of type OSAScriptEntry)
// executes an event: a subroutine event ('ascr'/'psbr') runs the handler its 'snam' names
// with its direct parameter. A load opens the file anew; an event executes on the calling
// thread, so whatever the script calls back (the class operations of ClassRegistry.h) has run
// when OSAExecuteEvent returns. Loaded scripts and their results are known by ids of their
// own, apart from the scripts the component compiles from text (OSAComponent.h), until they
// are disposed of here.

#include "platform/appleevents/AppleEvent.h"
#include "platform/osa/OSAComponent.h"
#include "platform/osa/ScriptErrors.h"

#include <QString>

#include <cstdint>

namespace osa {

// OSAScriptError selectors.
inline constexpr FourCharCode kOSAErrorNumber = FourCC("errn");
inline constexpr FourCharCode kOSAErrorMessage = FourCC("errs");

enum : OSErr {
    errOSABadStorageType = -1752, // the file is not a compiled script
    errOSAScriptError = -1753, // the script failed: OSAScriptError tells how
    errOSABadSelector = -1754,
};

// The entry a compiled script exports: executes the event; noErr with the result (typeNull
// for none), or an error number with its message. An event for a handler the script does not
// have answers errAEEventNotHandled.
using OSAScriptEntry = OSErr (*)(const AppleEvent& event, AEDesc& result, QString& errorMessage);
inline constexpr const char* kOSAScriptEntryName = "OSAScriptExecuteEvent";

// Loads the compiled script in the file. fnfErr for no such file, errOSABadStorageType for a
// file that is not a compiled script (why is in OSAScriptError).
OSAError OSALoadFile(const QString& scriptFile, std::int32_t modeFlags, OSAID* resultingScriptID);
// Executes the event in the script; its result becomes a value of its own id. A script that
// fails gives errOSAScriptError, its error number and message kept for OSAScriptError.
OSAError OSAExecuteEvent(const AppleEvent& event, OSAID contextID, std::int32_t modeFlags,
    OSAID* resultingScriptValueID);
// A result as a descriptor of the type asked for (typeWildCard: as it is); errAECoercionFail
// when it cannot be that type.
OSAError OSACoerceToDesc(
    OSAID scriptValueID, DescType desiredType, std::int32_t modeFlags, AEDesc* result);
// The last error of this thread's loads and executions: kOSAErrorNumber as an integer,
// kOSAErrorMessage as text.
OSAError OSAScriptError(FourCharCode selector, AEDesc* resultingErrorDescription);
// Unloads a script or forgets a result.
OSAError OSADispose(OSAID scriptID);

} // namespace osa
