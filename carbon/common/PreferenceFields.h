#pragma once

// Fields of the preference record as the scans and attribute texts read them: the settings
// bits (bytes 24 and 25, bit 0 the least significant of byte 24) and the unit of the
// dimensions (a little-endian u32 at byte 15172).

#include <cstdint>

namespace carbon {

inline constexpr int kShowMasterPagesBit = 1;
inline constexpr int kShowDuplicatesBit = 2;
inline constexpr int kReadAdditionalEPSInfoBit = 8;

// False for a record too short to hold the bits.
bool SettingsBit(int bit);
void SetSettingsBit(int bit, bool set);

// The row of the information panel's dimensions pop-up, 0 to 6; 0 for a short record.
std::uint32_t DimensionsUnit();
void SetDimensionsUnit(std::uint32_t unit);

} // namespace carbon
