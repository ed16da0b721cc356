/*
 * Answers questions about a file named by an FSSpec, partly through File Manager calls and partly
 * through the host's file operations. Both existence tests share one catalog lookup, so neither
 * tells a file from a folder. The text-returning functions write into the caller's LocalString and
 * report no error, so a caller can judge failure only by the text left there.
 */
#include "carbon/common/FileHelpers.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "platform/launchservices/DefaultApplication.h"

#include <QFile>

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int32_t kLongNameCapacity = 256;

bool catalogHasEntry(const FSSpec& spec)
{
    if (spec.vRefNum == 0 && spec.parID == 0 && spec.itemName().isEmpty())
        return false;
    CInfoPBRec pb;
    pb.ioVRefNum = spec.vRefNum;
    pb.ioDirID = spec.parID;
    pb.ioName = spec.itemName();
    // Index 0 makes the catalog look up by ioName in ioDirID; a positive index would step through
    // the folder's items instead.
    pb.ioFDirIndex = 0;
    return PBGetCatInfoSync(&pb) == noErr;
}

} // namespace

bool FileExists(const FSSpec& spec)
{
    return catalogHasEntry(spec);
}

bool FolderExists(const FSSpec& spec)
{
    return catalogHasEntry(spec);
}

OSErr DeleteFile(const FSSpec& spec)
{
    return FSpDelete(&spec);
}

OSErr GetApplicationFInfo(const FSSpec& spec, FInfo* info)
{
    return FSpGetFInfo(&spec, info);
}

void GetLongFileNameFromFSSpec(const FSSpec& spec, LocalString& text)
{
    char name[kLongNameCapacity] {};
    // Cleared before the host is asked, so a failure leaves an empty text, unlike
    // GetPathStringFromFileSpec.
    text = {};
    if (Host<XTOp::fileLongName>(&spec, name, kLongNameCapacity) == XT_NOERR)
        text = LocalString::fromQString(QString::fromUtf8(name));
}

void GetPathStringFromFileSpec(const FSSpec& spec, LocalString& text)
{
    FSRef ref;
    if (FSpMakeFSRef(&spec, &ref) != noErr)
        return;
    XTFileRef file = nullptr;
    if (Host<XTOp::fileNew>(&file) != XT_NOERR)
        return;
    QXStringRef path = nullptr;
    if (Host<XTOp::fileSetFSRef>(file, &ref) == XT_NOERR
        && Host<XTOp::fileHFSPath>(file, &path) == XT_NOERR)
        TakeLocalString(path, text);
    // Reached whether or not the path was obtained, because the file object exists from fileNew
    // on; the path string itself is released by TakeLocalString.
    Host<XTOp::fileRelease>(file);
}

void GetApplicationVersionFromFinder(const FSRef& file, LocalString& text)
{
    text = LocalString::fromMacRoman("?");
    const QString path = QFile::decodeName(QByteArray::fromStdString(file.path));
    const std::optional<QString> application
        = path.isEmpty() ? std::nullopt : LSCopyDefaultApplicationURLForURL(path);
    text = LocalString::fromQString(application
            ? launchservices::applicationShortVersion(*application)
            : QStringLiteral("Unknown"));
}

} // namespace carbon
