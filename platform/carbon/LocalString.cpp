/*
 * Converts between QString and a Pascal string tagged with its encoding. fromQString tries Mac OS
 * Roman first and falls back to UTF-8; toQString and operator== then trust the tag, so bytes and
 * encoding must change together.
 */
#include "platform/carbon/LocalString.h"

#include "platform/carbon/MacRoman.h"

#include <QStringView>

#include <algorithm>
#include <string>

namespace {

// The longest prefix of the UTF-8 bytes, at most capacity long, that ends between two
// characters: a continuation byte (10xxxxxx) never starts the cut-off part.
std::string_view cutAtCharacterBoundary(std::string_view utf8, std::size_t capacity)
{
    if (utf8.size() <= capacity)
        return utf8;
    // Looks at the first byte to be cut off. With capacity 4 and two three-byte characters, byte 4
    // is a continuation byte, so the end moves back to 3.
    std::size_t end = capacity;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    return utf8.substr(0, end);
}

} // namespace

LocalString LocalString::fromQString(const QString& value, unsigned capacity)
{
    LocalString result;
    const std::size_t limit = std::min(capacity, 255u);
    bool lossless = true;
    const std::string roman = QStringToMacRoman(value, &lossless);
    if (lossless) {
        // One byte is one character here, so a cut at any place splits none.
        SetPascalBytes(result.text, std::string_view(roman).substr(0, limit));
        return result;
    }
    const QByteArray utf8 = value.toUtf8();
    SetPascalBytes(result.text,
        cutAtCharacterBoundary(std::string_view(utf8.constData(), utf8.size()), limit));
    result.encoding = TextEncoding::UTF8;
    return result;
}

LocalString LocalString::fromMacRoman(std::string_view bytes)
{
    LocalString result;
    SetPascalBytes(result.text, bytes);
    return result;
}

QString LocalString::toQString() const
{
    const std::string_view stored = bytes();
    if (encoding == TextEncoding::UTF8)
        return QString::fromUtf8(stored.data(), qsizetype(stored.size()));
    return MacRomanToQString(stored);
}

bool LocalString::operator==(const LocalString& other) const
{
    if (encoding == other.encoding)
        return bytes() == other.bytes();
    // The same character has different bytes in each encoding (é is 8E or C3 A9), so both sides
    // are decoded first.
    return toQString() == other.toQString();
}
