/*
 * Builds each result from Pascal or C text and stores it through SetPascalBytes, which writes the
 * length byte.
 */
#include "scriptapp/engine/PascalTexts.h"

#include <cstdio>
#include <string>

namespace scriptapp {

void GetStringFirst63Chars(ConstStringPtr text, StringPtr first63)
{
    SetPascalBytes(first63, PascalBytes(text).substr(0, 63), 63);
}

void GetFloatString(double value, StringPtr text)
{
    // The largest double takes 309 digits before the point, so every finite value fits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    SetPascalBytes(text, buffer);
}

void pstrconcat(StringPtr text, ConstStringPtr appended)
{
    std::string joined(PascalBytes(text));
    joined += PascalBytes(appended);
    SetPascalBytes(text, joined);
}

} // namespace scriptapp
