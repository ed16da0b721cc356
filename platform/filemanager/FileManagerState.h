#pragma once

// The File Manager's process-wide state: the volume table in use and the directory ids
// handed out for folders whose inode numbers do not fit. Safe to use from any thread.

#include "platform/carbon/MacTypes.h"
#include "platform/filemanager/VolumeTable.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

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

// The directory id of the folder at path (its device and inode given), noted so that the id
// leads back to the folder (file specifications name their folder by id alone).
SInt32 rememberDirectory(const QString& path, std::uint64_t device, std::uint64_t inode);

// The folder a noted id stands for, while a folder with that device and inode is still at
// its path; nothing otherwise.
std::optional<QString> rememberedDirectory(SInt32 dirID);

} // namespace filemanager
