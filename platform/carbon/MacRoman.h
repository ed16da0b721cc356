#pragma once

// Mac OS Roman <-> Unicode by our own table (the 128 upper code points of the encoding).

#include <QString>

#include <string>
#include <string_view>

QString MacRomanToQString(std::string_view bytes);

// Characters outside Mac OS Roman become '?'; *lossless (when given) tells whether any did.
std::string QStringToMacRoman(const QString& text, bool* lossless = nullptr);
