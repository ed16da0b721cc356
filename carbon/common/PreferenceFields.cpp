/*
 * Reads and writes two fields at fixed offsets in the shared G_USERPREFS bytes, checking the
 * record's length before each access.
 */
#include "carbon/common/PreferenceFields.h"

#include "carbon/common/Preferences.h"

#include <QtEndian>

namespace carbon {

namespace {

constexpr std::size_t kSettingsOffset = 24;
constexpr std::size_t kDimensionsUnitOffset = 15172;

} // namespace

bool SettingsBit(int bit)
{
    if (G_USERPREFS.size() < kSettingsOffset + 2)
        return false;
    // The two bytes are joined little-endian, so bit 8 is the lowest bit of the second byte,
    // matching SetSettingsBit.
    return (qFromLittleEndian<std::uint16_t>(G_USERPREFS.data() + kSettingsOffset) >> bit) & 1;
}

void SetSettingsBit(int bit, bool set)
{
    if (G_USERPREFS.size() < kSettingsOffset + 2)
        return;
    // Bit 10, for example, is mask 4 in byte 25; bit must be 0 to 15.
    std::uint8_t& byte = G_USERPREFS[kSettingsOffset + std::size_t(bit / 8)];
    const auto mask = std::uint8_t(1u << (bit % 8));
    byte = set ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
}

std::uint32_t DimensionsUnit()
{
    if (G_USERPREFS.size() < kDimensionsUnitOffset + 4)
        return 0;
    return qFromLittleEndian<std::uint32_t>(G_USERPREFS.data() + kDimensionsUnitOffset);
}

void SetDimensionsUnit(std::uint32_t unit)
{
    // A record shorter than 15176 bytes is left unchanged.
    if (G_USERPREFS.size() >= kDimensionsUnitOffset + 4)
        qToLittleEndian(unit, G_USERPREFS.data() + kDimensionsUnitOffset);
}

} // namespace carbon
