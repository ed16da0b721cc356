/*
 * Maps mounted volumes to reference numbers and back by their position in a vector. The
 * constructor cleans and filters the list once; the lookups only read it. A number therefore has
 * meaning only for the table that gave it.
 */
#include "platform/filemanager/VolumeTable.h"

#include "platform/filemanager/Paths.h"

#include <QSet>

#include <limits>

namespace filemanager {

namespace {

// Reference numbers run down from kFirstRefNum and must stay within SInt16.
constexpr std::size_t kMaxVolumes
    = std::size_t(VolumeTable::kFirstRefNum - std::numeric_limits<SInt16>::min()) + 1;

// Index 0 gives -100 and index 32668 gives -32768, the lowest SInt16.
SInt16 refNumAt(std::size_t index)
{
    return SInt16(VolumeTable::kFirstRefNum - SInt16(index));
}

} // namespace

VolumeTable::VolumeTable(std::vector<Volume> volumes)
{
    QSet<QString> names;
    for (Volume& v : volumes) {
        if (volumes_.size() == kMaxVolumes)
            break;
        v.mountPoint = cleanAbsolutePath(v.mountPoint);
        // A volume left out takes no number, so later ones move up.
        if (v.mountPoint.isEmpty())
            continue;
        v.name.replace(':', '/');
        if (v.name.isEmpty())
            v.name = QStringLiteral("Untitled");
        QString unique = v.name;
        // Three volumes named "A" become "A", "A 2" and "A 3"; a suffix already taken is passed
        // over.
        for (int n = 2; names.contains(unique); ++n)
            unique = v.name + ' ' + QString::number(n);
        v.name = unique;
        names.insert(unique);
        volumes_.push_back(std::move(v));
    }
}

std::optional<SInt16> VolumeTable::refNumForPath(const QString& path) const
{
    std::optional<SInt16> best;
    qsizetype bestLength = -1;
    for (std::size_t i = 0; i < volumes_.size(); ++i) {
        const QString& mount = volumes_[i].mountPoint;
        // For "/media/x/f", "/media/x" (8 characters) beats "/" (1) in either order; equal mount
        // points keep the earlier volume.
        if (mount.size() > bestLength && isPathAtOrBelow(path, mount)) {
            best = refNumAt(i);
            bestLength = mount.size();
        }
    }
    return best;
}

std::optional<SInt16> VolumeTable::refNumForName(const QString& name) const
{
    for (std::size_t i = 0; i < volumes_.size(); ++i) {
        if (volumes_[i].name == name)
            return refNumAt(i);
    }
    return std::nullopt;
}

const Volume* VolumeTable::volume(SInt16 vRefNum) const
{
    // Numbers above -100 give a negative index, and -102 gives 2.
    const int index = kFirstRefNum - vRefNum;
    if (index < 0 || std::size_t(index) >= volumes_.size())
        return nullptr;
    return &volumes_[std::size_t(index)];
}

} // namespace filemanager
