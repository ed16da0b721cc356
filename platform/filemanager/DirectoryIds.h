#pragma once

// The directory ids of folders. Every volume's root has the id 2 (1 stands for the root's
// parent); another folder's id is its inode number when that fits in 31 bits and is neither 1
// nor 2, else a negative id from a table, so the kinds never collide. Folders of two devices
// may have one inode number: the folders noted with an id are kept apart by their volumes. File
// specifications name their folder by id alone, and records keep them on disk, so every folder
// noted with its path is kept with its id, device and inode in a table that outlives the process:
// an append-only file, $XDG_DATA_HOME/orvella/directory-ids, one line per noting, read when the
// process first needs it and again whenever an id is not known. An id leads back to its folder only
// while a folder of that device and inode is still at the noted path. A large inode's folder asked
// for without its path (catalog information, which names files too) has an id of this process
// alone until it is noted with its path. Safe to use from any thread, and from several
// processes at once.

#include "platform/carbon/MacTypes.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace filemanager {

inline constexpr SInt32 kRootDirID = 2;

// The id of the folder (or file) of that device and inode, a volume's root aside.
SInt32 directoryId(std::uint64_t device, std::uint64_t inode);

// The id of the folder at path (its device and inode given): kRootDirID for a volume's mount
// point, else its id, noted so that it leads back there, in this process and in later ones.
SInt32 rememberDirectory(const QString& path, std::uint64_t device, std::uint64_t inode);

// The same, noted for this process only: the ids a walk of the catalog hands out for every
// folder it meets, which no stored specification names (one made of them is noted as above).
SInt32 noteDirectoryForProcess(const QString& path, std::uint64_t device, std::uint64_t inode);

// The folder of the volume a noted id stands for, while a folder with that device and inode
// is still at its path; nothing otherwise.
std::optional<QString> rememberedDirectory(SInt32 dirID, SInt16 vRefNum);

// The file the ids are kept in.
QString directoryIdsFilePath();

// Forgets what this process noted and read, as a process starting afresh: the next question
// reads the kept table again.
void forgetDirectoryIds();

} // namespace filemanager
