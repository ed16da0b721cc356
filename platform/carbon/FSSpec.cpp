#include "platform/carbon/FSSpec.h"

#include "platform/carbon/MacRoman.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kStoredNameBytes = 63;
// Room the short form keeps for an extension (its dot included).
constexpr std::size_t kShortFormExtension = 8;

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
    const qsizetype dot = wholeName.lastIndexOf(u'.');
    std::string extension = dot > 0 ? romanWithStandIns(wholeName.mid(dot)) : std::string();
    if (extension.size() > kShortFormExtension)
        extension.clear();
    const std::string base = romanWithStandIns(dot > 0 ? wholeName.left(dot) : wholeName);
    const std::size_t room = kStoredNameBytes - std::strlen(number) - extension.size();
    return base.substr(0, room) + number + extension;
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
    bool lossless = true;
    const std::string roman = QStringToMacRoman(wholeName, &lossless);
    if (lossless && roman.size() <= kStoredNameBytes)
        SetPascalBytes(spec.name, roman, kStoredNameBytes);
    else
        SetPascalBytes(spec.name, shortForm(wholeName, itemNumber), kStoredNameBytes);
}

void StoreFSSpec(const FSSpec& spec, std::span<unsigned char, kStoredFSSpecSize> bytes)
{
    std::fill(bytes.begin(), bytes.end(), 0);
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
    const std::size_t length = std::min<std::size_t>(name[0], kStoredNameBytes);
    SetPascalBytes(spec.name, std::string_view(reinterpret_cast<const char*>(name + 1), length),
        kStoredNameBytes);
    return spec;
}
