#pragma once

// The File Manager's process-wide state: the volume table in use (the directory ids are
// DirectoryIds.h's). Safe to use from any thread.

#include "platform/filemanager/VolumeTable.h"

#include <memory>

namespace filemanager {

// The installed table, else the system's, re-read whenever the mounts change (a thread sees
// a change of the mounts within 0.1 s, one of the installed table at once).
std::shared_ptr<const VolumeTable> volumeTable();

// Replaces the system's table until resetVolumeTable.
void setVolumeTable(VolumeTable table);
void resetVolumeTable();

} // namespace filemanager
