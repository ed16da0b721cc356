#pragma once

// Pascal strings as the Carbon-era records and files hold them: a length byte followed by
// at most 255 (Str255) or 63 (Str63) bytes of Mac OS Roman text.

#include <QString>

#include <string>
#include <string_view>

using Str255 = unsigned char[256];
using Str63 = unsigned char[64];
using Str31 = unsigned char[32];
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using ConstStr255Param = const unsigned char*;

// The bytes of a Pascal string (nullptr gives the empty string).
std::string_view PascalBytes(ConstStringPtr p);

// Stores bytes into a Pascal string of the given capacity (255 for Str255, 63 for Str63),
// truncating at the capacity (never more than 255); returns false when it had to truncate or
// when p is nullptr.
bool SetPascalBytes(StringPtr p, std::string_view bytes, unsigned capacity = 255);

// Mac OS Roman Pascal string <-> Unicode. Characters Mac OS Roman cannot hold become '?';
// the result is truncated at the capacity. Either loss makes the conversion report false.
QString PascalToQString(ConstStringPtr p);
bool QStringToPascal(const QString& text, StringPtr p, unsigned capacity = 255);
