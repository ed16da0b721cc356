#pragma once

// Small routines on the records' Pascal texts.

#include "platform/carbon/PascalString.h"

namespace scriptapp {

// The text when it is shorter than 64 bytes, else its first 63 bytes.
void GetStringFirst63Chars(ConstStringPtr text, StringPtr first63);
// The number with one decimal ("%.1f").
void GetFloatString(double value, StringPtr text);
// Appends as much of the second text as fits in 255 bytes.
void pstrconcat(StringPtr text, ConstStringPtr appended);

} // namespace scriptapp
