#pragma once

// The mounted volumes as the File Manager sees them: each has a mount point, a unique name
// and a negative reference number (-100 for the first volume of the table, -101 for the
// next …).

#include "platform/carbon/MacTypes.h"

#include <QString>

#include <optional>
#include <vector>

namespace filemanager {

struct Volume {
    QString mountPoint; // absolute
    QString name; // the volume's HFS name: never holds ":", may hold "/"
    QString fileSystemType = {}; // as the mount table names it ("ext4", "nfs4"); may be empty
};

class VolumeTable {
public:
    static constexpr SInt16 kFirstRefNum = -100;

    VolumeTable() = default;
    // Cleans the mount points (volumes with a relative one are left out), turns ":" in
    // names into "/", names unnamed volumes "Untitled" and makes clashing names unique by
    // adding " 2", " 3" … to the later ones.
    explicit VolumeTable(std::vector<Volume> volumes);

    const std::vector<Volume>& volumes() const { return volumes_; }

    // The volume whose mount point is the deepest one holding the absolute, clean path.
    std::optional<SInt16> refNumForPath(const QString& path) const;
    std::optional<SInt16> refNumForName(const QString& name) const;
    const Volume* volume(SInt16 vRefNum) const;

private:
    std::vector<Volume> volumes_;
};

} // namespace filemanager
