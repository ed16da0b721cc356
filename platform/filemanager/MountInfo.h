#pragma once

// The mount table of /proc/self/mountinfo and the volume table made from it.

#include "platform/filemanager/VolumeTable.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace filemanager {

struct MountEntry {
    QString mountPoint;
    QString fileSystemType;
    QString source;
};

// The entries of a mountinfo text in order; octal escapes ("\040") are decoded and
// malformed lines skipped.
std::vector<MountEntry> parseMountInfo(const QByteArray& text);

// True for the kernel's and the system's own mounts (proc, sysfs, cgroups, tmpfs under
// /run …), which are no volumes for the user.
bool isPseudoFileSystem(const MountEntry& entry);

// True for file systems reached over a network (NFS, SMB, sshfs …): mounted, but no local
// volumes to search.
bool isNetworkFileSystemType(const QString& type);

// The volume table of the mounts: pseudo file systems left out, a later mount on the same
// point hiding the earlier one, "/" first and named rootName, every other volume named
// after the last component of its mount point; each volume keeps its file-system type.
VolumeTable volumeTableFromMounts(const std::vector<MountEntry>& mounts, const QString& rootName);

// The label under which the device appears in a /dev/disk/by-label style folder; empty
// when it has none.
QString labelForDevice(const QString& device, const QString& byLabelFolder);

// The volume table of this process's mounts: mount points that are not folders are left
// out, "/" is named by its file-system label or else by the host name.
VolumeTable readSystemVolumeTable();

} // namespace filemanager
