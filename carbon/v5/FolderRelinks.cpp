/*
 * Relinks pictures to files in a chosen folder, either by finding a file there or by moving or
 * copying the linked file first. LinkPictureToFolder works on one row and only changes the link. A
 * FolderMoveRun groups the full list's rows by path when it is built, then handles each file once
 * for all boxes that show it and relinks them together, undoing the links when one fails. It keeps
 * row numbers, so the full list must not be refilled or reordered while a run is in use.
 */
#include "carbon/v5/FolderRelinks.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostRelinks.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/files/FileMoves.h"
#include "carbon/v5/AttributeTexts.h"
#include "carbon/v5/LinkPanelRules.h"
#include "carbon/v5/PictureRecord.h"
#include "platform/filemanager/FSSpecs.h"

#include <QFile>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

// Returned where a record has no file to work on, and also when a relinked box does not name the
// new file.
constexpr OSErr kNoFileToAct = -1;

std::optional<FSRef> refOfPath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    FSRef reference;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(bytes.constData()), &reference, nullptr)
        != noErr)
        return std::nullopt;
    return reference;
}

// The file the box's picture is linked to now, as the host tells it.
std::string LinkedPath(boxid32 box)
{
    XTPictureRef picture = nullptr;
    std::uint8_t noFile = 0;
    // Each failure on the way gives an empty path, which cannot equal the path of a resolved file,
    // so the read-back counts it as not relinked.
    if (Host<XTOp::pictureOfBox32>(box, &picture, &noFile) != XT_NOERR || !picture || noFile)
        return {};
    XTFileRef file = nullptr;
    if (Host<XTOp::pictureFile>(picture, &file) != XT_NOERR || !file)
        return {};
    FSRef reference;
    const bool known = Host<XTOp::fileGetFSRef>(file, &reference) == XT_NOERR;
    // Released whether or not the reference could be read, and only after the reading, which needs
    // the file.
    Host<XTOp::fileRelease>(file);
    return known ? reference.path : std::string();
}

// Relinked and read back: the relink's error, or -1 when the box still names another file.
OSErr RelinkAndReadBack(boxid32 box, const FSRef& reference)
{
    if (const XTError error = ReLinkPictureWithNewPath(box, reference); error != XT_NOERR)
        return OSErr(error);
    // The host reporting success is not enough: the link is asked for again and has to name the
    // same path.
    return LinkedPath(box) == reference.path ? OSErr(noErr) : kNoFileToAct;
}

// The spec of the folder holding the file, as the moves name folders.
FSSpec FolderOfFile(const FSSpec& file)
{
    FSSpec folder;
    folder.vRefNum = file.vRefNum;
    folder.parID = file.parID;
    return folder;
}

} // namespace

bool GetFirstFileNameInFolderMatchingNameOnly(
    const FSSpec& folder, const QString& base, QString* name)
{
    if (base.isEmpty())
        return false;
    const QByteArray wanted = base.toUtf8();
    // Catalog entries count from 1, and the call's failure past the last entry is what ends the
    // loop.
    for (SInt16 index = 1;; ++index) {
        CInfoPBRec pb;
        pb.ioVRefNum = folder.vRefNum;
        pb.ioDirID = folder.parID;
        pb.ioFDirIndex = index;
        if (PBGetCatInfoSync(&pb) != noErr)
            return false;
        if (pb.isFolder || pb.ioNameOut.isEmpty())
            continue;
        const QString extension = GetFileNameComponents(pb.ioNameOut).extension;
        QString stem = pb.ioNameOut;
        // The extra 1 is the dot: "photo.tif" loses four characters and leaves "photo". A name
        // that is only ".tif" is kept whole, so a stem is not emptied.
        if (!extension.isEmpty() && stem.size() > extension.size() + 1)
            stem.chop(extension.size() + 1);
        const LocalString a = LocalString::fromQString(stem);
        const LocalString b = LocalString::fromQString(base);
        // Starts as unequal, so only a comparison that really sets 0 counts as a match.
        std::int16_t order = 1;
        if (Host<XTOp::numstrComparePascal>(a.text, b.text, &order) == XT_NOERR && order == 0) {
            *name = pb.ioNameOut;
            return true;
        }
    }
}

OSErr LinkPictureToFolder(std::int32_t row, const picinfo& record, const FSSpec& folder,
    std::int32_t option, const QString& customExtension)
{
    if (record[kDiskFile].value[0] == kNoDiskFile)
        return kNoFileToAct;
    const std::optional<QString> folderPath = PathOfFSSpec(folder);
    if (!folderPath)
        return fnfErr;
    LocalString pictureName;
    GetPictureAttributeString(kName, record, pictureName);
    QString name = ParseStringForProperSwapName(pictureName.toQString(), option, customExtension);
    // The folder's own file supplies the extension here. Without a match the parsed name stays and
    // is tried as it is.
    if (option == kSameBaseName) {
        QString found;
        if (GetFirstFileNameInFolderMatchingNameOnly(folder, name, &found))
            name = found;
    }
    if (!IsUsableFileName(name))
        return bdNamErr;
    const std::optional<FSRef> reference = refOfPath(*folderPath + u'/' + name);
    if (!reference)
        return fnfErr;
    const XTError result = ReLinkPictureWithNewPath(record.header.boxID, *reference);
    // The row is marked for refresh whether or not the relink succeeded.
    SetRefreshRowFlagInDisplayList<picinfo>(row);
    return OSErr(result);
}

FolderMoveRun::FolderMoveRun(std::int32_t action)
    : action_(action)
{
    const PictureList<picinfo>& full = PicLists<picinfo>().full;
    for (std::int32_t row = 0; row < full.count(); ++row) {
        // Only rows whose file was reached and whose path is known are grouped; a file shown in
        // three boxes gives one key with three rows.
        const picinfo& record = full[row];
        if (record[kDiskFile].value[0] == kFileReached && record[kPath].state != kCellNotApplicable
            && record.pathReference)
            rowsByPath_[record.pathReference.text()].push_back(row);
    }
}

OSErr FolderMoveRun::MovePictureToFolder(const FSSpec& folder, const picinfo& record)
{
    if (record[kDiskFile].value[0] != kFileReached
        || record[kLinkStatus].value[0] == XT_CARBON_MISSING || !record.pathReference)
        return kNoFileToAct;
    const QString& key = record.pathReference.text();
    // The first call for a path does the work for all its boxes, and later calls return the same
    // result, failures included. The folder is not part of the key, so one run serves one folder.
    if (const auto done = results_.constFind(key); done != results_.cend())
        return *done;
    const OSErr result = moveOrCopy(folder, record);
    results_.insert(key, result);
    return result;
}

OSErr FolderMoveRun::moveOrCopy(const FSSpec& folder, const picinfo& record)
{
    const QString sourcePath
        = QFile::decodeName(QByteArray::fromStdString(record.fileReference.path));
    FSSpec source;
    if (FSSpecForPath(sourcePath, &source) != noErr)
        return fnfErr;
    const std::optional<QString> folderPath = PathOfFSSpec(folder);
    if (!folderPath)
        return fnfErr;
    const OSErr moved
        = action_ == kMoveLinks ? MoveAFile(source, folder) : CopyAFile(source, folder);
    // Collecting ends with the copy and leaves the links alone; the other actions go on to relink.
    if (moved != noErr || action_ == kCollectLinks)
        return moved;

    const QString targetPath = *folderPath + u'/' + source.itemName();
    const std::optional<FSRef> target = refOfPath(targetPath);
    if (!target)
        return fnfErr;
    const PictureList<picinfo>& full = PicLists<picinfo>().full;
    const std::vector<std::int32_t>& rows = rowsByPath_.value(record.pathReference.text());
    std::vector<boxid32> relinked;
    OSErr failure = noErr;
    for (const std::int32_t row : rows) {
        const boxid32 box = full[row].header.boxID;
        // Marked before the relink, so the row that fails is refreshed too.
        SetRefreshRowFlagInFullList<picinfo>(row);
        // The first failure ends the loop. With rows 4, 9 and 12 and a failure at 9, only the box
        // of row 4 is in the list to be linked back.
        failure = RelinkAndReadBack(box, *target);
        if (failure != noErr)
            break;
        relinked.push_back(box);
    }
    if (failure == noErr)
        return noErr;

    // Undone: the moved file goes back (never over another), then the boxes follow it.
    if (action_ == kMoveLinks) {
        FSSpec moved;
        if (FSSpecForPath(targetPath, &moved) == noErr)
            MoveAFile(moved, FolderOfFile(source));
    }
    // After a move the old path resolves only once the file is back in place, so the boxes are
    // relinked after the return and not at all if it failed.
    if (const std::optional<FSRef> back = refOfPath(sourcePath)) {
        for (const boxid32 box : relinked)
            ReLinkPictureWithNewPath(box, *back);
    }
    return failure;
}

} // namespace carbon::v5
