#pragma once

// Where the missing-picture search looks: the mounted volumes kept in the settings image's
// volume table (at most 32, autofs mounts left out) and the root folder the user chose.

#include "carbon/common/FindInfo.h"
#include "carbon/common/PreferenceLayout.h"

#include <vector>

namespace carbon {

inline constexpr std::int32_t kMaxSearchVolumes = 32;

// Rebuilds the table and its count from the mounted local volumes.
void GetMountedVolumes();
std::vector<VolumeEntry> SearchVolumeEntries();

// A search setting from the settings image, or from the record when the image does not hold
// it (the stop-after and look-up fields lie after it).
std::int64_t SearchSetting(PrefItem item, std::size_t element = 0);
void SetSearchSetting(PrefItem item, std::int64_t value);

bool IsSearchRootFolderChosen();
// Empty when no path can be made of it.
QString GetRootFolderPath();

} // namespace carbon
