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

// The installed table, else the system's, re-read whenever the mounts change.
std::shared_ptr<const VolumeTable> volumeTable();

// Replaces the system's table until resetVolumeTable.
void setVolumeTable(VolumeTable table);
void resetVolumeTable();

// The directory id of every volume's root; 1 stands for the root's parent.
inline constexpr SInt32 kRootDirID = 2;

// A folder's number: its inode number when that fits in 31 bits and is neither 1 nor 2, else a
// negative id from a table kept for the process, so the kinds never collide.
SInt32 directoryId(std::uint64_t device, std::uint64_t inode);

// The directory id of the folder at path (its device and inode given): kRootDirID for the
// mount point of a volume, else its number, noted so that the id leads back to the folder
// (file specifications name their folder by volume and id alone).
SInt32 rememberDirectory(const QString& path, std::uint64_t device, std::uint64_t inode);

// The folder a noted id stands for on the volume, while a folder with its device and inode is
// still at its path; nothing otherwise. Folders of two volumes may share a number: each
// volume's is kept.
std::optional<QString> rememberedDirectory(SInt32 dirID, SInt16 vRefNum);

} // namespace filemanager
