#pragma once

// The volume parameters the File Manager gives (PBHGetVolParmsSync): here what a volume's
// file system offers, in particular whether it answers a catalog search. A local Linux file
// system does; FAT, exFAT, NTFS, ISO 9660 and UDF media, network file systems and FUSE mounts
// do not, so the searches walk them instead. A volume's type is the volume table's
// (VolumeTable.h): a table a test installs gives the types it wants.

#include "platform/carbon/MacTypes.h"

#include <QString>

// vMExtendedAttributes bits.
enum : SInt32 {
    bSupportsFSCatalogSearch = 2,
};

struct GetVolParmsInfoBuffer {
    SInt16 vMVersion = 0; // 3 and above carry vMExtendedAttributes
    SInt32 vMAttrib = 0;
    void* vMLocalHand = nullptr;
    SInt32 vMServerAdr = 0;
    SInt32 vMVolumeGrade = 0;
    SInt16 vMForeignPrivID = 0;
    SInt32 vMExtendedAttributes = 0;
};

struct HParamBlockRec {
    SInt16 ioVRefNum = 0;
    GetVolParmsInfoBuffer* ioBuffer = nullptr;
    SInt32 ioReqCount = 0; // the buffer's size as the caller gives it
    SInt32 ioActCount = 0; // out: the bytes filled
};

// The parameters of the volume ioVRefNum into ioBuffer, at most ioReqCount bytes of it;
// nsvErr for an unknown volume, paramErr without a buffer.
OSErr PBHGetVolParmsSync(HParamBlockRec* pb);

namespace filemanager {

// Whether a volume of that file system type ("ext4", "vfat", "fuse.sshfs" …; empty for one
// the table gives no type) answers a catalog search.
bool fileSystemSupportsCatalogSearch(const QString& fileSystemType);

} // namespace filemanager
