#pragma once

// A Pascal string that remembers its encoding. Texts of the Carbon-era records are Mac OS
// Roman; a text Mac OS Roman cannot hold (a file name in another script) is kept as UTF-8
// bytes instead, and every later reader — drawing, sorting, comparing, exporting — must read
// it as UTF-8, so the encoding travels with the bytes. What is stored byte for byte (the
// binary preference record) stays Mac OS Roman.

#include "platform/carbon/PascalString.h"

#include <QString>

#include <string_view>

enum class TextEncoding : unsigned char { MacRoman, UTF8 };

// Texts made from host or Core Foundation strings hold at most this many bytes (a 255-byte
// buffer with its length byte).
inline constexpr unsigned kLocalStringCapacity = 254;

struct LocalString {
    Str255 text {};
    TextEncoding encoding = TextEncoding::MacRoman;

    // Mac OS Roman when every character has a byte there, else UTF-8; either is cut to the
    // capacity at a character boundary, so no character is ever split.
    static LocalString fromQString(const QString& value, unsigned capacity = kLocalStringCapacity);
    // Mac OS Roman bytes, as a record or a resource holds them (cut at 255).
    static LocalString fromMacRoman(std::string_view bytes);

    std::string_view bytes() const { return PascalBytes(text); }
    unsigned char length() const { return text[0]; }
    bool isEmpty() const { return text[0] == 0; }
    QString toQString() const;

    // Equal when they read as the same characters: byte for byte in one encoding, as text
    // across two.
    bool operator==(const LocalString& other) const;
};
