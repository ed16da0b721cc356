#include "platform/filemanager/SearchNames.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

namespace filemanager {

namespace {

// How one code point reads once folded, packed in 32 bits: the kind in the top byte and, for
// an ASCII reading, up to three ASCII characters below it. 0: not worked out yet.
enum FoldKind : std::uint32_t {
    kUnknown = 0,
    kVanishes = 1, // a mark: nothing
    kForeign = 2, // characters beyond ASCII alone
    kAscii = 3, // ASCII alone, at most three characters
    kMixed = 4, // anything else: the name is folded whole
};

std::uint32_t foldOfCodePoint(char32_t c)
{
    const QString folded = foldForSearch(QString::fromUcs4(&c, 1));
    if (folded.isEmpty())
        return kVanishes << 24;
    const bool anyAscii
        = std::any_of(folded.begin(), folded.end(), [](QChar f) { return f.unicode() < 0x80; });
    if (!anyAscii)
        return kForeign << 24;
    const bool allAscii
        = std::all_of(folded.begin(), folded.end(), [](QChar f) { return f.unicode() < 0x80; });
    if (!allAscii || folded.size() > 3)
        return kMixed << 24;
    std::uint32_t packed = kAscii << 24;
    for (qsizetype i = 0; i < folded.size(); ++i)
        packed |= std::uint32_t(folded[i].unicode()) << (8 * i);
    return packed;
}

// The folds of the Basic Multilingual Plane, each worked out once, on whichever thread
// meets it first.
std::uint32_t cachedFold(char32_t c)
{
    static std::array<std::atomic<std::uint32_t>, 0x10000> folds {};
    if (c >= folds.size())
        return foldOfCodePoint(c);
    std::uint32_t fold = folds[c].load(std::memory_order_relaxed);
    if (fold == kUnknown) {
        fold = foldOfCodePoint(c);
        folds[c].store(fold, std::memory_order_relaxed);
    }
    return fold;
}

// The next code point of well-formed UTF-8 at text[*at], advancing *at; none for anything
// else (overlong forms, surrogates, past U+10FFFF, cut short).
bool nextCodePoint(std::string_view text, std::size_t* at, char32_t* out)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(*at);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    if (*at + length > text.size())
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(*at + i) & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (byte(*at + i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    *at += length;
    *out = c;
    return true;
}

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

QString foldForSearch(const QString& text)
{
    QString decomposed = text.normalized(QString::NormalizationForm_D);
    decomposed.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return decomposed.toCaseFolded();
}

FoldedName::FoldedName(const QString& text)
    : folded_(foldForSearch(text))
{
    const QByteArray utf8 = folded_.toUtf8();
    ascii_ = isAscii({ utf8.constData(), std::size_t(utf8.size()) });
    if (ascii_)
        asciiFolded_ = utf8.toStdString();
}

// An ASCII text is in a name beyond ASCII when it is in the name folded code point by code
// point: folding whole only reorders marks, which no ASCII comes from. Each code point's fold
// is looked up, not worked out, so most names need no conversion; a fold mixing ASCII with
// more, and UTF-8 that is not well-formed, are folded whole.
bool FoldedName::isInForeignName(std::string_view utf8Name) const
{
    constexpr std::size_t kLongestFolded = 1024;
    std::array<char, kLongestFolded> folded;
    std::size_t length = 0;
    for (std::size_t at = 0; at < utf8Name.size();) {
        if (length + 3 > folded.size())
            return isInNameFoldedWhole(utf8Name);
        const unsigned char byte = static_cast<unsigned char>(utf8Name[at]);
        if (byte < 0x80) {
            folded[length++] = asciiLower(char(byte));
            ++at;
            continue;
        }
        char32_t c = 0;
        if (!nextCodePoint(utf8Name, &at, &c))
            return isInNameFoldedWhole(utf8Name);
        const std::uint32_t fold = cachedFold(c);
        switch (fold >> 24) {
        case kVanishes:
            break;
        case kForeign:
            folded[length++] = '\x80'; // no ASCII text holds it
            break;
        case kAscii:
            for (int i = 0; i < 3 && ((fold >> (8 * i)) & 0xFF) != 0; ++i)
                folded[length++] = char((fold >> (8 * i)) & 0xFF);
            break;
        default:
            return isInNameFoldedWhole(utf8Name);
        }
    }
    return std::string_view(folded.data(), length).find(asciiFolded_) != std::string_view::npos;
}

bool FoldedName::isInNameFoldedWhole(std::string_view utf8Name) const
{
    return foldForSearch(QString::fromUtf8(utf8Name.data(), qsizetype(utf8Name.size())))
        .contains(folded_);
}

bool FoldedName::isInName(std::string_view utf8Name) const
{
    if (folded_.isEmpty())
        return true;
    if (!isAscii(utf8Name))
        return ascii_ ? isInForeignName(utf8Name) : isInNameFoldedWhole(utf8Name);
    if (!ascii_)
        return false; // a folded non-ASCII text is in no ASCII name
    const auto found = std::search(utf8Name.begin(), utf8Name.end(), asciiFolded_.begin(),
        asciiFolded_.end(), [](char n, char t) { return asciiLower(n) == t; });
    return found != utf8Name.end();
}

} // namespace filemanager
