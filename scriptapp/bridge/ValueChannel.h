#pragma once

// The value channel: the script side reads and writes engine values by number. The same
// number may name different values for reading and for writing. Getters of ids they do not
// know answer 0, false or an empty text; setters of ids they do not know store nothing.

#include "platform/carbon/MacTypes.h"

#include <string>
#include <string_view>

namespace scriptapp {

// A text read by the script side: its bytes (at most 999) and whether they are in the
// system's encoding (UTF-8) rather than Mac OS Roman.
struct TextValue {
    std::string bytes;
    bool systemEncoding = false;
};

TextValue GetStringValueFromCGlobal(SInt32 id);
SInt32 GetIntValueFromCGlobal(SInt32 id);
bool GetBoolValueFromCGlobal(SInt32 id);

// Mac OS Roman text into a Pascal field, as much as it holds; true when it held it all.
bool SetStringValueToCGlobal(SInt32 id, std::string_view macRoman);
void SetIntValueToCGlobal(SInt32 id, SInt32 value);
void SetBoolValueToCGlobal(SInt32 id, bool value);
void SetFloatValueToCGlobal(SInt32 id, float value);
// Stores nothing, whatever the id.
void SetLongValueToCGlobal(SInt32 id, UInt32 value);

// False when the last text the script side wrote to the setter id had no exact Mac OS Roman
// form, or did not fit its field.
bool StringValueIsExact(SInt32 id);

} // namespace scriptapp
