/*
 * Filters a volume table by file-system type alone, so a type missing from
 * isNetworkFileSystemType's list counts as local; the form without arguments filters the table in
 * use.
 */
#include "platform/filemanager/LocalVolumes.h"

#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/MountInfo.h"

namespace filemanager {

std::vector<Volume> localVolumesOf(const VolumeTable& table)
{
    std::vector<Volume> local;
    for (const Volume& v : table.volumes()) {
        if (!isNetworkFileSystemType(v.fileSystemType))
            local.push_back(v);
    }
    return local;
}

std::vector<Volume> mountedLocalVolumes()
{
    return localVolumesOf(*volumeTable());
}

} // namespace filemanager
