#pragma once

// The settings bits of the preference record (PrefItem::settings) as the scans read them: the
// main dialog's settings image while it holds one, else the record.

namespace carbon {

inline constexpr int kShowMasterPagesBit = 1;
inline constexpr int kShowDuplicatesBit = 2;
inline constexpr int kReadAdditionalEPSInfoBit = 8;

bool SettingsBit(int bit);
void SetSettingsBit(int bit, bool set);

} // namespace carbon
