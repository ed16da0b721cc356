#pragma once

// Where the missing-picture search looks: the mounted volumes kept in the settings image's
// volume table (at most 32, autofs mounts left out) and the root folder the user chose. A
// record whose table holds no volume roots (versions 4.01 and 3.01) keeps each volume's name
// and reference number instead, read by index (at most 31), and has no root folder.

#include "carbon/common/FindInfo.h"
#include "carbon/common/PreferenceLayout.h"

#include <vector>

namespace carbon {

inline constexpr std::int32_t kMaxSearchVolumes = 32;
inline constexpr std::int32_t kMaxIndexedVolumes = 31;

// The volume of that index (from 1) in the File Manager's table: noErr, or nsvErr past its end.
OSErr GetIndVolume(std::int16_t index, QString* name, SInt16* vRefNum);

// Whether the record's volume table is the one read by index.
bool SearchesVolumesByIndex();

// Rebuilds the table and its count from the mounted volumes.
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
