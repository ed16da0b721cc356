/*
 * Converts between file specifications and paths by way of an FSRef, which stands for an item on
 * disk. Both path getters start from that reference, so a specification whose item can't be
 * resolved yields no path. The folder-and-name routine goes the other way: it joins the bytes of a
 * path and hands them to FSPathMakeFSSpec.
 */
#include "scriptapp/engine/FileSpecPaths.h"

#include "platform/filemanager/FSCatalog.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/launchservices/FileKinds.h"
#include "platform/spotlight/MDItem.h"

#include <QFile>

namespace scriptapp {
namespace {

// Bytes of the encoded folder path alone; the separator and the name come on top.
constexpr qsizetype kFolderPathCapacity = 1000;

std::optional<QString> existingPath(const FSSpec& spec)
{
    FSRef ref;
    if (FSpMakeFSRef(&spec, &ref) != noErr)
        return std::nullopt;
    return QFile::decodeName(QByteArray::fromStdString(ref.path));
}

} // namespace

OSErr FSPathMakeFSSpec(const char* path, FSSpec* spec, Boolean* isDirectory)
{
    FSRef ref;
    // A null path is passed on as an empty string. A null isDirectory goes through unchanged, as
    // the call below relies on.
    if (const OSErr error
        = FSPathMakeRef(reinterpret_cast<const UInt8*>(path ? path : ""), &ref, isDirectory);
        error != noErr)
        return error;
    return FSRefMakeFSSpec(&ref, spec);
}

std::optional<std::string> CopyPOSIXPath(const FSSpec& spec)
{
    FSRef ref;
    if (FSpMakeFSRef(&spec, &ref) != noErr)
        return std::nullopt;
    return ref.path;
}

std::optional<QString> CopyMacHFSPath(const FSSpec& spec)
{
    const std::optional<QString> path = existingPath(spec);
    return path ? HFSPathFromPOSIXPath(*path) : std::nullopt;
}

OSErr GetFSSpecFromFolderAndFileName(
    SInt16 vRefNum, SInt32 dirID, ConstStringPtr name, FSSpec* spec)
{
    FSSpec folder;
    folder.vRefNum = vRefNum;
    folder.parID = dirID;
    const std::optional<QString> folderPath = PathOfFSSpec(folder);
    if (!folderPath)
        return dirNFErr;
    const QByteArray folderBytes = QFile::encodeName(*folderPath);
    if (folderBytes.size() > kFolderPathCapacity)
        return bdNamErr;
    // A root folder "/" already ends in a slash and gets no second one; "/a" with the name "b"
    // becomes "/a/b".
    const QByteArray separator = folderBytes.endsWith('/') ? QByteArray() : QByteArray("/");
    const QByteArray path = folderBytes + separator + QFile::encodeName(PascalToQString(name));
    return FSPathMakeFSSpec(path.constData(), spec, nullptr);
}

void GetFileKindFromFinder(const FSSpec& spec, StringPtr kind)
{
    // Emptied first, so the early return for an unresolved file leaves an empty text and not the
    // caller's old bytes.
    SetPascalBytes(kind, {});
    const std::optional<QString> path = existingPath(spec);
    if (!path)
        return;
    QString text = LSCopyKindStringForPath(*path);
    if (text.isEmpty())
        text = MDItemCopyAttribute(MDItemCreate(*path), kMDItemKind).toString();
    QStringToPascal(text, kind);
}

bool FileIsValidPicture()
{
    return true;
}

} // namespace scriptapp
