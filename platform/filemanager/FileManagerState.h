#pragma once

// The File Manager's process-wide state: the volume table in use and the directory ids
// handed out for folders whose inode numbers do not fit. Safe to use from any thread.

#include "platform/carbon/MacTypes.h"
#include "platform/filemanager/VolumeTable.h"

#include <cstdint>
#include <memory>

namespace filemanager {

// The installed table, else the system's, re-read whenever the mounts change (a thread sees
// a change of the mounts within 0.1 s, one of the installed table at once).
std::shared_ptr<const VolumeTable> volumeTable();

// Replaces the system's table until resetVolumeTable.
void setVolumeTable(VolumeTable table);
void resetVolumeTable();

// A folder's directory id: its inode number when that fits in 31 bits, else a negative id
// from a table kept for the process, so the two kinds never collide.
SInt32 directoryId(std::uint64_t device, std::uint64_t inode);

} // namespace filemanager
