#pragma once

// The Open Scripting Architecture's calls for running script text. The AppleScript component
// (type 'osa ', subtype 'ascr') compiles text into scripts, which it keeps by id until they
// are disposed of, and executes them on the application's windows. Main thread only.

#include "platform/appleevents/AEDesc.h"
#include "platform/carbon/MacTypes.h"

using OSAID = UInt32;
using OSAError = OSStatus;
struct ComponentRecord;
using ComponentInstance = ComponentRecord*;

inline constexpr OSType kOSAComponentType = FourCC("osa ");
inline constexpr OSType kAppleScriptSubtype = FourCC("ascr");
inline constexpr OSAID kOSANullScript = 0;
inline constexpr SInt32 kOSAModeNull = 0;

// Null unless the type and subtype name the AppleScript component.
ComponentInstance OpenDefaultComponent(OSType componentType, OSType componentSubType);
// Disposes of the scripts the component still keeps.
OSErr CloseComponent(ComponentInstance component);

// Compiles the source, text of type 'TEXT' (Mac OS Roman bytes) or UTF-8 text, into a new
// script whose id goes to *scriptID. A syntax error gives errOSASyntaxError or
// errOSASyntaxTypeError and keeps nothing.
OSAError OSACompile(
    ComponentInstance component, const AEDesc& sourceData, SInt32 modeFlags, OSAID* scriptID);
// Runs the script on the application's windows; the default context is the only one. No
// script gives a result (*resultingScriptValueID is kOSANullScript). A run error gives its
// number, the run's own changes taken back.
OSAError OSAExecute(ComponentInstance component, OSAID compiledScriptID, OSAID contextID,
    SInt32 modeFlags, OSAID* resultingScriptValueID);
// kOSANullScript is disposed of silently; an id the component does not keep gives
// errOSAInvalidID.
OSAError OSADispose(ComponentInstance component, OSAID scriptID);

namespace osa {

class WindowModel;

// The windows scripts run as text address: the script side installs them once it has loaded
// them (null: none). Without any, scripts find no window.
void SetApplicationWindows(WindowModel* windows);
WindowModel& ApplicationWindows();

} // namespace osa
