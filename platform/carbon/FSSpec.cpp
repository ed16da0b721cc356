/*
 * Fits file names of any length into a 63-byte Pascal field and packs a spec into 70 bytes. Both
 * setters keep a name that converts to Mac OS Roman without loss and fits; otherwise shortForm
 * builds one around the item number, which ShortFormItemNumber can read back out. StoreFSSpec does
 * not write the whole name, so a spec from LoadFSSpec answers itemName from its stored bytes.
 */
#include "platform/carbon/FSSpec.h"

#include "platform/carbon/MacRoman.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kStoredNameBytes = 63;
constexpr std::size_t kShortFormBytes = 31;
// Room the short form keeps for an extension (its dot included).
constexpr std::size_t kShortFormExtension = 8;

// Shifts rather than copies memory, so the stored order does not depend on the host: 0x0102 in two
// bytes gives 02 01.
void putLittleEndian(unsigned char* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t getLittleEndian(const unsigned char* at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(at[i]) << (8 * i);
    return value;
}

// Mac OS Roman bytes of a text whose characters Mac OS Roman cannot hold become "_", not
// "?" (which the Finder shows as a wildcard).
std::string romanWithStandIns(const QString& text)
{
    std::string bytes;
    // Goes one UTF-16 unit at a time, so a character made of a surrogate pair gives two
    // underscores.
    for (const QChar c : text) {
        bool lossless = true;
        const std::string one = QStringToMacRoman(QString(c), &lossless);
        bytes += lossless ? one : std::string("_");
    }
    return bytes;
}

std::string shortForm(const QString& wholeName, std::uint64_t itemNumber)
{
    char number[24];
    std::snprintf(number, sizeof number, "#%llX", static_cast<unsigned long long>(itemNumber));
    // A dot at position 0 starts a hidden name, not an extension, hence the tests for dot > 0.
    const qsizetype dot = wholeName.lastIndexOf(u'.');
    std::string extension = dot > 0 ? romanWithStandIns(wholeName.mid(dot)) : std::string();
    if (extension.size() > kShortFormExtension)
        extension.clear();
    const std::string base = romanWithStandIns(dot > 0 ? wholeName.left(dot) : wholeName);
    // Cannot go below zero: the number takes at most 17 bytes and the extension 8, which leaves 6.
    // Item 0x1A2B with ".txt" leaves 31 - 5 - 4 = 22 bytes for the base.
    const std::size_t room = kShortFormBytes - std::strlen(number) - extension.size();
    return base.substr(0, room) + number + extension;
}

bool isASCII(std::string_view bytes)
{
    return std::all_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void setStoredName(StringPtr name, const QString& wholeName, std::uint64_t itemNumber)
{
    bool lossless = true;
    const std::string roman = QStringToMacRoman(wholeName, &lossless);
    if (lossless && roman.size() <= kStoredNameBytes)
        SetPascalBytes(name, roman, kStoredNameBytes);
    else
        SetPascalBytes(name, shortForm(wholeName, itemNumber), kStoredNameBytes);
}

} // namespace

QString FSSpec::itemName() const
{
    return wholeName.isEmpty() ? PascalToQString(name) : wholeName;
}

bool FSSpec::storedNameIsWhole() const
{
    if (wholeName.isEmpty())
        return true;
    bool lossless = true;
    const std::string roman = QStringToMacRoman(wholeName, &lossless);
    return lossless && PascalBytes(name) == roman;
}

void SetFSSpecName(FSSpec& spec, const QString& wholeName, std::uint64_t itemNumber)
{
    spec.wholeName = wholeName;
    setStoredName(spec.name, wholeName, itemNumber);
}

void SetStoredName(Str63 name, std::string_view utf8Name, std::uint64_t itemNumber)
{
    // ASCII is the same in Mac OS Roman: most names need no conversion.
    if (utf8Name.size() <= kStoredNameBytes && isASCII(utf8Name)) {
        SetPascalBytes(name, utf8Name, kStoredNameBytes);
        return;
    }
    setStoredName(name, QString::fromUtf8(utf8Name.data(), qsizetype(utf8Name.size())), itemNumber);
}

std::optional<std::uint64_t> ShortFormItemNumber(std::string_view storedName)
{
    // The base may hold a "#" of its own, so the search runs from the end.
    const std::size_t hash = storedName.rfind('#');
    if (hash == std::string_view::npos || storedName.size() > kShortFormBytes)
        return std::nullopt;
    std::size_t end = hash + 1;
    std::uint64_t number = 0;
    // Takes capital digits only, as shortForm prints them: "Report#1F.txt" gives 31, while
    // "Report#1f.txt" stops after the 1 and is refused because "f.txt" does not begin with a dot.
    for (; end < storedName.size() && std::isxdigit(static_cast<unsigned char>(storedName[end]))
         && !std::islower(static_cast<unsigned char>(storedName[end]));
         ++end) {
        // True at the seventeenth digit, which would overflow 64 bits.
        if (end - hash > 16)
            return std::nullopt;
        const char c = storedName[end];
        number = number * 16 + std::uint64_t(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    const std::string_view rest = storedName.substr(end);
    if (end == hash + 1
        || (!rest.empty() && (rest.front() != '.' || rest.size() > kShortFormExtension)))
        return std::nullopt;
    return number;
}

void StoreFSSpec(const FSSpec& spec, std::span<unsigned char, kStoredFSSpecSize> bytes)
{
    std::fill(bytes.begin(), bytes.end(), 0);
    // The unsigned cast keeps the bit pattern of a negative number: -1 is stored as FF FF, and the
    // SInt16 cast in LoadFSSpec turns it back into -1.
    putLittleEndian(bytes.data(), std::uint16_t(spec.vRefNum), 2);
    putLittleEndian(bytes.data() + 2, std::uint32_t(spec.parID), 4);
    SetPascalBytes(bytes.data() + 6, PascalBytes(spec.name), kStoredNameBytes);
}

FSSpec LoadFSSpec(std::span<const unsigned char, kStoredFSSpecSize> bytes)
{
    FSSpec spec;
    spec.vRefNum = SInt16(getLittleEndian(bytes.data(), 2));
    spec.parID = SInt32(getLittleEndian(bytes.data() + 2, 4));
    const unsigned char* name = bytes.data() + 6;
    // The length byte can say up to 255, but only 63 bytes follow it (6 + 1 + 63 = 70), so the
    // clamp keeps the read inside the span.
    const std::size_t length = std::min<std::size_t>(name[0], kStoredNameBytes);
    SetPascalBytes(spec.name, std::string_view(reinterpret_cast<const char*>(name + 1), length),
        kStoredNameBytes);
    return spec;
}
