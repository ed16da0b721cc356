#pragma once

// Numbers as the records' texts show them: in the user's locale, with a unit.

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"

#include <QString>

#include <string>

namespace scriptapp {

// The unit codes of val2strbufEX: the document's measurement units and three plain forms.
enum : SInt16 {
    kUnitInches = 0,
    kUnitMillimetres = 1,
    kUnitPicas = 3,
    kUnitPoints = 4,
    kUnitCentimetres = 7,
    kUnitPlainNumber = 100,
    kUnitPercent = 101,
    kUnitDegrees = 105,
};

// The value in the locale's decimal style (grouped, trailing zeros dropped) with at most 2
// fraction digits for percent, 1 for degrees, none for a plain number and 3 otherwise, then
// the unit's suffix ("”", " mm", "p", " pt", " cm", "%", "º"; none for other codes), as Mac
// OS Roman cut at 255 bytes.
void val2strbufEX(SInt16 unit, float value, StringPtr text);

// A text the locale wrote, in Mac OS Roman: the narrow no-break space some locales group digits
// and part times with, which Mac OS Roman lacks, as a no-break space.
std::string MacRomanOfLocaleText(const QString& text);

// The number's whole part, as far as 32 bits hold it (0 for no number).
SInt32 WholePart(double value);

} // namespace scriptapp
