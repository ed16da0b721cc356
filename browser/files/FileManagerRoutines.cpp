/*
 * Answers questions about files and volumes from type identifiers, Spotlight and the catalog, and
 * copies Pascal strings within bounds. The kind lookup first turns its spec into a path, while the
 * folder test and the lookup by name fill a catalog parameter block and read the answer from it.
 * No state is kept between calls, so they can come in any order.
 */
#include "browser/files/FileManagerRoutines.h"

#include "platform/filemanager/FSSpecs.h"
#include "platform/launchservices/TypeIdentifiers.h"
#include "platform/spotlight/MDItem.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kPictureTypes[]
    = { "public.image", "com.adobe.pdf", "com.adobe.postscript", "com.adobe.photoshop-image",
          "com.adobe.encapsulated-postscript", "com.adobe.illustrator.ai-image" };

const QString kUnknownKind = QStringLiteral("Unknown");

// The length byte, bounded by what the field holds.
std::size_t boundedLength(ConstStr255Param string, std::size_t capacity)
{
    // A null string counts as empty. A length byte of 200 against a capacity of 63 gives 63.
    return string ? std::min<std::size_t>(string[0], capacity) : 0;
}

} // namespace

bool FileIsPicture(const FSRef& file)
{
    const QString identifier
        = LSCopyTypeIdentifierForPath(QFile::decodeName(QByteArray::fromStdString(file.path)));
    if (identifier.isEmpty())
        return true;
    return std::any_of(std::begin(kPictureTypes), std::end(kPictureTypes),
        [&identifier](const char* type) { return UTTypeConformsTo(identifier, type); });
}

QString CopyPOSIXPathStringFromFileSpec(FSSpec spec)
{
    FSRef ref;
    if (FSpMakeFSRef(&spec, &ref) != noErr)
        return {};
    return QFile::decodeName(QByteArray::fromStdString(ref.path));
}

QString CopyFileKindForFSSpec(FSSpec spec)
{
    const QString path = CopyPOSIXPathStringFromFileSpec(spec);
    if (path.isEmpty())
        return kUnknownKind;
    const QString kind = MDItemCopyAttribute(MDItemCreate(path), kMDItemKind).toString();
    if (!kind.isEmpty())
        return kind;
    const QString description = UTTypeCopyDescription(LSCopyTypeIdentifierForPath(path));
    return description.isEmpty() ? kUnknownKind : description;
}

bool FSpIsFolder(const FSSpec& spec)
{
    if (spec.parID == fsRtParID)
        return true;
    CInfoPBRec pb;
    pb.ioVRefNum = spec.vRefNum;
    pb.ioDirID = spec.parID;
    pb.ioName = spec.itemName();
    // Index 0 asks for the item called ioName in the folder ioDirID; a positive index would ask
    // for the folder's nth item instead.
    pb.ioFDirIndex = 0;
    return PBGetCatInfoSync(&pb) != noErr || pb.isFolder;
}

OSErr FindFileInFolder(SInt16 vRefNum, SInt32 dirID, ConstStr255Param name, FSSpec* spec)
{
    if (!spec)
        return paramErr;
    CInfoPBRec pb;
    pb.ioVRefNum = vRefNum;
    pb.ioDirID = dirID;
    pb.ioName = PascalToQString(name);
    pb.ioFDirIndex = 0;
    if (const OSErr error = PBGetCatInfoSync(&pb); error != noErr)
        return error;
    spec->vRefNum = vRefNum;
    // The parent comes from the catalog's answer, not from dirID.
    spec->parID = pb.ioFlParID;
    pstrcpy(spec->name, name);
    spec->wholeName = pb.ioNameOut;
    return pb.isFolder ? OSErr(fnfErr) : OSErr(noErr);
}

VolumeSearchType VolumeSearchTypeOf(OSErr parmsStatus, const GetVolParmsInfoBuffer& parms)
{
    if (parmsStatus != noErr)
        return kCatalogSearch;
    // Tested before the extended attributes, which volume parameters older than version 3 do not
    // have.
    if (parms.vMVersion < 3)
        return kFolderWalk;
    return (parms.vMExtendedAttributes & (1 << bSupportsFSCatalogSearch)) ? kCatalogSearch
                                                                          : kFolderWalk;
}

VolumeSearchType GetVolumeSearchType(SInt16 vRefNum)
{
    GetVolParmsInfoBuffer parms;
    HParamBlockRec pb;
    pb.ioVRefNum = vRefNum;
    pb.ioBuffer = &parms;
    pb.ioReqCount = 32;
    // The parameters are passed by reference, so the call has filled them before they are read,
    // whichever argument is evaluated first.
    return VolumeSearchTypeOf(PBHGetVolParmsSync(&pb), parms);
}

void PascalCopy(unsigned char* destination, std::size_t capacity, ConstStr255Param source)
{
    if (!destination)
        return;
    const std::size_t length = boundedLength(source, capacity);
    // The destination needs capacity + 1 bytes. The length test also keeps a null source from
    // being read, and memmove allows the two strings to overlap.
    if (length > 0)
        std::memmove(destination + 1, source + 1, length);
    destination[0] = static_cast<unsigned char>(length);
}

unsigned char PascalConcat(
    unsigned char* destination, std::size_t capacity, ConstStr255Param source)
{
    if (!destination)
        return 0;
    const std::size_t length = boundedLength(destination, capacity);
    // The bounded length keeps this subtraction from wrapping below zero. With capacity 63, 60
    // bytes held and 10 offered, 3 are added and the new length is 63.
    const std::size_t added = std::min(boundedLength(source, 255), capacity - length);
    if (added > 0)
        std::memmove(destination + 1 + length, source + 1, added);
    destination[0] = static_cast<unsigned char>(length + added);
    return destination[0];
}
