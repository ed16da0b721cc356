#pragma once

// The mounted local volumes: what a search of "all volumes" walks.

#include "platform/filemanager/VolumeTable.h"

#include <vector>

namespace filemanager {

// The volumes of the table in its order ("/" first), less those reached over a network.
std::vector<Volume> localVolumesOf(const VolumeTable& table);

// The same for the volume table in use (FileManagerState.h).
std::vector<Volume> mountedLocalVolumes();

} // namespace filemanager
