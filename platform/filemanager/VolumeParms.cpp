#include "platform/filemanager/VolumeParms.h"

#include "platform/filemanager/FileManagerState.h"

#include <algorithm>
#include <cstring>

namespace {

// Media and remote file systems, whose catalog is no local index.
constexpr const char* kWithoutCatalogSearch[]
    = { "vfat", "msdos", "fat", "exfat", "ntfs", "ntfs3", "iso9660", "udf", "nfs", "nfs4", "cifs",
          "smb3", "smbfs", "afs", "9p", "ceph", "glusterfs", "davfs", "fuse", "fuseblk" };

// The buffer as this File Manager fills it: its current version.
constexpr SInt16 kVolParmsVersion = 4;

} // namespace

namespace filemanager {

bool fileSystemSupportsCatalogSearch(const QString& fileSystemType)
{
    const QString type = fileSystemType.toLower();
    if (type.startsWith(QLatin1String("fuse.")))
        return false;
    return std::none_of(std::begin(kWithoutCatalogSearch), std::end(kWithoutCatalogSearch),
        [&type](const char* other) { return type == QLatin1String(other); });
}

} // namespace filemanager

OSErr PBHGetVolParmsSync(HParamBlockRec* pb)
{
    if (!pb || !pb->ioBuffer || pb->ioReqCount < 0)
        return paramErr;
    const auto table = filemanager::volumeTable();
    const filemanager::Volume* volume = table->volume(pb->ioVRefNum);
    if (!volume)
        return nsvErr;
    GetVolParmsInfoBuffer parms;
    parms.vMVersion = kVolParmsVersion;
    if (filemanager::fileSystemSupportsCatalogSearch(volume->fileSystemType))
        parms.vMExtendedAttributes = 1 << bSupportsFSCatalogSearch;
    // Only what the caller's buffer holds is written.
    const std::size_t filled = std::min(std::size_t(pb->ioReqCount), sizeof parms);
    std::memcpy(pb->ioBuffer, &parms, filled);
    pb->ioActCount = SInt32(filled);
    return noErr;
}
