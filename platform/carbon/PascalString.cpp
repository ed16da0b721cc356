/*
 * Reads and writes length-prefixed strings, with the Unicode conversions built on the two
 * byte-level functions. Reading returns a view into the caller's buffer, so it lasts only as long
 * as that buffer stays alive and unchanged.
 */
#include "platform/carbon/PascalString.h"

#include "platform/carbon/MacRoman.h"

#include <algorithm>
#include <cstring>

std::string_view PascalBytes(ConstStringPtr p)
{
    if (!p)
        return {};
    return { reinterpret_cast<const char*>(p + 1), p[0] };
}

bool SetPascalBytes(StringPtr p, std::string_view bytes, unsigned capacity)
{
    if (!p)
        return false;
    // The length must fit its one byte: 70 bytes at capacity 63 store 63 and report false. The
    // buffer needs capacity + 1 bytes.
    const std::size_t limit = std::min(capacity, 255u);
    const std::size_t length = std::min(bytes.size(), limit);
    // The source may be the string's own bytes (taking a part of itself).
    if (length > 0)
        std::memmove(p + 1, bytes.data(), length);
    p[0] = static_cast<unsigned char>(length);
    return length == bytes.size();
}

QString PascalToQString(ConstStringPtr p)
{
    return MacRomanToQString(PascalBytes(p));
}

bool QStringToPascal(const QString& text, StringPtr p, unsigned capacity)
{
    bool lossless = true;
    const std::string bytes = QStringToMacRoman(text, &lossless);
    const bool complete = SetPascalBytes(p, bytes, capacity);
    return lossless && complete;
}
