#include "platform/carbon/MacRoman.h"

#include <QList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Unicode of the bytes 0x80..0xFF; 0xDB is the euro sign (the modern mapping) and 0xF0 the
// Apple logo in the private use area.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 0x80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 0x88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 0x90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 0x98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // 0xA0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // 0xA8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // 0xB0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // 0xB8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // 0xC0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // 0xC8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // 0xD0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // 0xD8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // 0xE0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // 0xE8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // 0xF0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // 0xF8
};

struct ReverseEntry {
    char32_t code;
    unsigned char byte;
};

// The upper half ordered by code point, for the Unicode -> Mac OS Roman direction.
const std::array<ReverseEntry, 128>& reverseTable()
{
    static const std::array<ReverseEntry, 128> table = [] {
        std::array<ReverseEntry, 128> entries {};
        for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
            entries[i] = { kUpperHalf[i], static_cast<unsigned char>(0x80 + i) };
        std::ranges::sort(entries, {}, &ReverseEntry::code);
        return entries;
    }();
    return table;
}

std::optional<unsigned char> macRomanByte(char32_t code)
{
    if (code < 0x80)
        return static_cast<unsigned char>(code);
    const auto& table = reverseTable();
    const auto it = std::ranges::lower_bound(table, code, {}, &ReverseEntry::code);
    if (it == table.end() || it->code != code)
        return std::nullopt;
    return it->byte;
}

} // namespace

QString MacRomanToQString(std::string_view bytes)
{
    // Written in place: appending a character at a time checks the string's room each time.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : kUpperHalf[byte - 0x80]);
    }
    return text;
}

std::string QStringToMacRoman(const QString& text, bool* lossless)
{
    // ASCII is its own composed form and its own bytes: most texts are.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        if (lossless)
            *lossless = true;
        // Narrowed straight into the bytes: short texts then take no allocation at all.
        std::string bytes(static_cast<std::size_t>(text.size()), '\0');
        std::transform(text.cbegin(), text.cend(), bytes.begin(),
            [](QChar c) { return static_cast<char>(c.unicode()); });
        return bytes;
    }
    // Composed form first, so that a decomposed "e" + acute accent finds its single byte.
    const QList<uint> codes = text.normalized(QString::NormalizationForm_C).toUcs4();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(codes.size()));
    bool allMapped = true;
    for (const uint code : codes) {
        if (const auto byte = macRomanByte(code)) {
            bytes += static_cast<char>(*byte);
        } else {
            bytes += '?';
            allMapped = false;
        }
    }
    if (lossless)
        *lossless = allMapped;
    return bytes;
}
