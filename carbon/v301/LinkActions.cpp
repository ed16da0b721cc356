/*
 * Carries out the commands that change which file a picture box uses: relink, update, replace,
 * link to a folder, and moving or copying the files themselves. A typical pass reads a display row
 * into a local picinfo, has the host relink or reimport its box, marks the row and then has the
 * marked rows read again. Further occurrences are found by their old file, so that file must come
 * from the record as it was before the change. Two shared flags, g_replaceall and
 * g_retainattributes, decide how far a change spreads and whether box attributes survive it.
 */
#include "carbon/v301/LinkActions.h"

#include "carbon/common/Alerts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostRelinks.h"
#include "carbon/common/PictureFileReaders.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/ProgressBar.h"
#include "carbon/common/files/FileMoves.h"
#include "carbon/common/files/FileSpecRoutines.h"
#include "carbon/v301/PictureChooser.h"
#include "carbon/v301/PictureFileRelink.h"
#include "carbon/v301/PictureScan.h"
#include "carbon/v5/Occurrences.h"
#include "carbon/v5/OtherMissingPictures.h"
#include "carbon/v5/PictureRecord.h"
#include "platform/filemanager/FSCatalog.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/HFSPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace carbon::v301 {

// Both choices start switched on and are changed by AcceptRelinkDialog. Handlers read them at the
// moment of the action; HandleUpdateLink follows g_replaceall but keeps attributes whatever
// g_retainattributes says.
bool g_replaceall = true;
bool g_retainattributes = true;

namespace {

using namespace v5;

constexpr std::int16_t kProgressBar = 4;
constexpr std::int16_t kRelinkFailedString = 65;

FSRef refOf(const QString& path)
{
    return FSRef { QFile::encodeName(path).toStdString() };
}

// The spec of a file that need not be there.
FSSpec specOf(const QString& path)
{
    FSSpec spec;
    FSSpecForPath(path, &spec);
    return spec;
}

// The bar is the main dialog's: walks run without it while the dialog is closed.
bool mainDialogOpen()
{
    return g_orvelladlgid != 0;
}

// The POSIX path of the file the host names for the box; empty when it names none.
QString picturePath(const picinfo& record)
{
    return POSIXPathFromHFSPath(record.pathReference.text()).value_or(QString());
}

void tell(const QString& message, const QString& explanation = {})
{
    DisplayHelpAlert(LocalString::fromQString(message), LocalString::fromQString(explanation));
}

// A folder as the moves name it: its volume and its own directory id, with an empty name.
std::optional<FSSpec> folderSpec(const QString& folder)
{
    const FSRef reference = refOf(folder);
    FSCatalogInfo info {};
    // A folder that cannot be looked up yields no spec, which MovePicturesToFolder reports as
    // dirNFErr for each file it would have handled.
    if (FSGetCatalogInfo(
            &reference, kFSCatInfoVolume | kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr)
        != noErr)
        return std::nullopt;
    FSSpec spec;
    spec.vRefNum = info.volume;
    spec.parID = SInt32(info.nodeID);
    return spec;
}

// Whether a full-list row with a disk file still links the file.
bool anyBoxLinks(const FSSpec& file)
{
    // This reads the list and not the host, so rows changed by a relink have to be refreshed
    // before the answer means anything.
    const PictureList<picinfo>& full = PicLists<picinfo>().full;
    for (std::int32_t row = 0; row < full.count(); ++row)
        if (full[row][kDiskFile].value[0] == kFileReached
            && FilesAreTheSame(PictureFileSpec(full[row]), file))
            return true;
    return false;
}

// The other missing pictures of the new file's folder, relinked after one question; the host
// stays silent meanwhile.
void OfferOtherMissingPictures(const QString& newPath)
{
    OtherMissingHooks hooks;
    hooks.askUpdate = [](const QString& first) {
        return DisplayTwoButtonAlert(
            QStringLiteral("Other missing pictures are located in this folder. Update their "
                           "links as well?"),
            QStringLiteral("First missing picture: %1").arg(first), QStringLiteral("Update Links"),
            QStringLiteral("Cancel"));
    };
    hooks.relinkBox = [](boxid32 box, const QString& path) {
        return ReLinkPictureWithNewPath(box, specOf(path));
    };
    // Only the last failure is kept: if three of five boxes refuse, one alert appears after the
    // walk, with the third error.
    XTError last = XT_NOERR;
    hooks.failed = [&last](XTError error) { last = error; };
    // The former value is put back instead of a plain 0, so a caller that had already silenced the
    // host stays silenced.
    const std::uint8_t suppressed = g_supresserrors;
    g_supresserrors = 1;
    RelinkOtherMissingPictures(QFileInfo(newPath).absolutePath(), kLookUpAsk, false, hooks);
    g_supresserrors = suppressed;
    RefreshMarkedRowsDataInFullList();
    if (last != XT_NOERR)
        DisplayRelinkFailedAlert(kRelinkFailedString, last);
}

} // namespace

// The spec is built from the path in the given record, so a record read before a relink is the way
// to name the old file. Without a usable path the result is a default FSSpec.
FSSpec PictureFileSpec(const picinfo& record)
{
    FSSpec spec;
    if (const QString path = picturePath(record); !path.isEmpty())
        FSSpecForPath(path, &spec);
    return spec;
}

// Each record's file is compared with oldFile by FilesAreTheSame, and the matching boxes all get
// one spec made from newPath. The retain and reimport choices are handed on to the shared walk.
void ChangePathsOfAllPictureOccurrencies(
    const FSSpec& oldFile, const QString& newPath, bool retain, bool reimport)
{
    ChangePathsOfMatchingOccurrencies(
        [&oldFile](
            const picinfo& record) { return FilesAreTheSame(PictureFileSpec(record), oldFile); },
        [file = specOf(newPath)](boxid32 box) { return ReLinkPictureWithNewPath(box, file); },
        mainDialogOpen(), retain, reimport);
}

void HandleRelinkPicture(std::int32_t row, const QString& newPath)
{
    picinfo picture;
    GetPictureRowDataFromDisplayList(row, picture);
    // The old file, the status and the box id are all taken before the relink, because the later
    // steps need to know what the picture was linked to.
    const FSSpec oldFile = PictureFileSpec(picture);
    // A picture that had a usable link, whether OK or modified, is reimported explicitly after the
    // relink; one that was missing is only relinked. The other occurrences follow the same choice.
    const bool reimport = picture[kLinkStatus].value[0] != XT_CARBON_MISSING;
    const boxid32 box = picture.header.boxID;
    ReLinkPictureWithNewPath(box, specOf(newPath));
    SetRefreshRowFlagInDisplayList<picinfo>(row);
    if (reimport)
        MyReimportPic(box, 0);
    if (!g_retainattributes)
        ResetBoxPlacement(box);
    // The chosen box's row is brought up to date before the walk over the other occurrences, and
    // the second refresh picks up what that walk marked.
    RefreshMarkedRowsDataInFullList();
    if (g_replaceall)
        ChangePathsOfAllPictureOccurrencies(oldFile, newPath, g_retainattributes, reimport);
    RefreshMarkedRowsDataInFullList();

    OfferOtherMissingPictures(newPath);
    RefreshMarkedRowsDataInFullList();
}

// The link status picks one of three courses: an OK picture is left alone, a missing one is looked
// for with the chooser, and any other is reimported. The result reports only the chooser's
// outcome, not whether the host accepted the relink.
OSErr HandleUpdateLink(std::int32_t row)
{
    picinfo picture;
    GetPictureRowDataFromDisplayList(row, picture);
    const std::int32_t status = picture[kLinkStatus].value[0];
    if (status == XT_CARBON_OK)
        return noErr;
    // This branch covers all occurrences of the picture whatever g_replaceall holds, since no link
    // is changed here.
    if (status != XT_CARBON_MISSING) {
        ReimportAllPictureOccurrencies(picture);
        return noErr;
    }
    QString newPath;
    const navdatarec data { navdatarec::update, QFileInfo(picturePath(picture)).fileName(),
        picture[kDiskFile].value[0] != kNoDiskFile };
    // A cancelled or failed choice returns before anything is changed, and the code lets
    // HandleUpdateSelected tell a cancel from other errors.
    if (const OSErr chosen = NavGetPicture(data, HostImportTypes(), &newPath); chosen != noErr)
        return chosen;
    const FSSpec oldFile = PictureFileSpec(picture);
    ReLinkPictureWithNewPath(picture.header.boxID, specOf(newPath));
    SetRefreshRowFlagInDisplayList<picinfo>(row);
    if (g_replaceall) {
        RefreshMarkedRowsDataInFullList();
        ChangePathsOfAllPictureOccurrencies(oldFile, newPath, true, false);
    }
    RefreshMarkedRowsDataInFullList();
    OfferOtherMissingPictures(newPath);
    return noErr;
}

void HandleUpdateSelected(const QList<std::int32_t>& rows)
{
    // Cancelling one chooser ends the whole batch; pictures already updated stay so. Any other
    // error only skips to the next row.
    for (const std::int32_t row : rows)
        if (HandleUpdateLink(row) == userCanceledErr)
            break;
}

void HandleReplacePicture(std::int32_t row)
{
    picinfo picture;
    GetPictureRowDataFromDisplayList(row, picture);
    QString newPath;
    const bool diskFile = picture[kDiskFile].value[0] != kNoDiskFile;
    if (NavGetPicture({ navdatarec::replace, QFileInfo(picturePath(picture)).fileName(), diskFile },
            HostImportTypes(), &newPath)
        != noErr)
        return;
    const boxid32 box = picture.header.boxID;
    // The box record is copied before the import so its attributes can be carried over afterwards.
    // If the copy fails, kept is null and the replace goes on without restoring them.
    xtcarbonboxrec* kept = nullptr;
    if (Host<xtkit::XTOp::boxRecordCopy32>(box, &kept) != XT_NOERR)
        kept = nullptr;
    // A replace imports the chosen file, it does not only relink.
    carbon::ReLinkPictureWithNewPath(box, refOf(newPath));
    SetRefreshRowFlagInDisplayList<picinfo>(row);
    // This stays XT_NOERR when no attributes are to be restored, so the other occurrences are
    // still replaced in that case.
    XTError written = XT_NOERR;
    if (g_retainattributes && kept) {
        xtcarbonboxrec* current = nullptr;
        written = Host<xtkit::XTOp::boxRecordCopy32>(box, &current);
        if (written == XT_NOERR && current) {
            // The attributes go from the old copy into a fresh copy of the box as it is after the
            // import, so the new picture's own data is not overwritten by the whole old record.
            TransferPictureAttributes(*kept, *current);
            written = Host<xtkit::XTOp::boxRecordWrite32>(current, box, std::uint8_t(1));
            Host<xtkit::XTOp::boxRecordDispose32>(current);
        }
        if (written != XT_NOERR)
            Host<xtkit::XTOp::errorReport>(std::int16_t(written));
    }
    // A failed attribute write stops the replacement from spreading to other boxes. A picture
    // without a disk file has no old file to match them by.
    if (written == XT_NOERR && g_replaceall && diskFile) {
        const FSSpec oldFile = PictureFileSpec(picture);
        RefreshMarkedRowsDataInFullList();
        ChangePathsOfAllPictureOccurrencies(oldFile, newPath, g_retainattributes, true);
    }
    if (kept)
        Host<xtkit::XTOp::boxRecordDispose32>(kept);
}

// Without a disk file the replace-all choice is shown off and disabled: with both flags true and
// diskFile false the result is true, false, false.
RelinkChoices RelinkDialogOpening(bool diskFile)
{
    return { g_retainattributes, diskFile && g_replaceall, diskFile };
}

void AcceptRelinkDialog(bool diskFile, const RelinkChoices& checked)
{
    g_retainattributes = checked.retain;
    // The disabled box's off state is not stored, so opening the dialog on a picture without a
    // disk file leaves the earlier g_replaceall choice intact.
    if (diskFile)
        g_replaceall = checked.replaceAll;
}

QString UpdatedPicturesMessage(std::int32_t count)
{
    if (count == 0)
        return QStringLiteral("No modified pictures were found.");
    if (count == 1)
        return QStringLiteral("One modified picture was updated.");
    return QStringLiteral("%1 modified pictures were updated.").arg(count);
}

std::int32_t HandleUpdateAllModified()
{
    const bool progress = mainDialogOpen();
    const std::uint8_t suppressed = g_supresserrors;
    g_supresserrors = 1;
    if (progress)
        EnableProgressBar(kProgressBar);
    PictureList<picinfo>& full = PicLists<picinfo>().full;
    const std::int32_t count = full.count();
    std::int32_t updated = 0;
    for (std::int32_t row = 0; row < count; ++row) {
        // The bar moves before the row is handled, so three rows give 1, 2 and 3 of 3. A stop
        // leaves the current row untouched, and the message still counts the rows done so far.
        if (progress && UpdateProgressBar(kProgressBar, count, row + 1))
            break;
        if (full[row][kLinkStatus].value[0] != XT_CARBON_MODIFIED)
            continue;
        MyReimportPic(full[row].header.boxID, 0);
        // Rows are only marked inside the loop and refreshed together after it, so the statuses
        // being tested are those from the start.
        SetRefreshRowFlagInFullList<picinfo>(row);
        ++updated;
    }
    if (progress)
        HideProgressBar(kProgressBar);
    g_supresserrors = suppressed;
    RefreshMarkedRowsDataInFullList();
    tell(UpdatedPicturesMessage(updated));
    return updated;
}

QStringList LinkPicturesToFolder(const QList<std::int32_t>& rows, const QString& folder)
{
    QStringList notLinked;
    for (const std::int32_t row : rows) {
        picinfo picture;
        GetPictureRowDataFromDisplayList(row, picture);
        // Pictures without a disk file are passed over and do not appear in the returned list.
        if (picture[kDiskFile].value[0] == kNoDiskFile)
            continue;
        // Only the file name is carried over: a picture at /A/logo.eps with folder /B is linked to
        // /B/logo.eps if that file exists.
        const QString name = QFileInfo(picturePath(picture)).fileName();
        const QFileInfo file(QDir(folder).filePath(name));
        // A good link never turns into a missing one: only a file that is there is taken.
        if (name.isEmpty() || !file.isFile()) {
            notLinked << name;
            continue;
        }
        ReLinkPictureWithNewPath(picture.header.boxID, specOf(file.absoluteFilePath()));
        SetRefreshRowFlagInDisplayList<picinfo>(row);
    }
    if (!notLinked.isEmpty())
        tell(QStringLiteral("These pictures were not linked: the folder holds no file of their "
                            "names."),
            notLinked.join(QStringLiteral(", ")));
    return notLinked;
}

QString MoveFailureMessage(const QString& name, MoveMode mode, OSErr error)
{
    const QString start = mode == MoveMode::move
        ? QStringLiteral("The file \u201c%1\u201d could not be moved: ").arg(name)
        : QStringLiteral("The file \u201c%1\u201d could not be copied: ").arg(name);
    if (error == diffVolErr)
        return start + QStringLiteral("the folder is on another volume.");
    if (error == dupFNErr)
        return start + QStringLiteral("the folder holds a file of that name already.");
    // Other codes appear as bare numbers; a destination that could not be looked up, for instance,
    // ends in "error -120."
    return start + QStringLiteral("error %1.").arg(error);
}

void MovePicturesToFolder(const QList<std::int32_t>& rows, const QString& folder, MoveMode mode)
{
    const std::optional<FSSpec> destination = folderSpec(folder);
    QList<FSSpec> done;
    for (const std::int32_t row : rows) {
        picinfo picture;
        GetPictureRowDataFromDisplayList(row, picture);
        // The file has to be reachable and its link not missing; other rows are skipped without an
        // alert.
        if (picture[kDiskFile].value[0] != kFileReached
            || picture[kLinkStatus].value[0] == XT_CARBON_MISSING)
            continue;
        const FSSpec file = PictureFileSpec(picture);
        // A file selected twice is moved once: the second time it is gone from its place.
        if (std::any_of(done.cbegin(), done.cend(),
                [&file](const FSSpec& other) { return FilesAreTheSame(file, other); }))
            continue;
        // The file is noted before the attempt, so one that fails is neither tried again nor
        // reported twice when several selected boxes use it.
        done << file;
        const OSErr error = !destination ? OSErr(dirNFErr)
            : mode == MoveMode::move     ? MoveAFile(file, *destination)
                                         : CopyAFile(file, *destination);
        if (error != noErr) {
            tell(MoveFailureMessage(file.itemName(), mode, error));
            continue;
        }
        if (mode == MoveMode::copyOnly)
            continue;
        // The spec names a volume, a directory and a name, so it still describes the old place
        // after the file has left it.
        const QString oldPath = PathOfFSSpec(file).value_or(QString());
        const QString newPath = QDir(folder).filePath(file.itemName());
        ChangePathsOfAllPictureOccurrencies(file, newPath, true, false);
        RefreshMarkedRowsDataInFullList();
        // Only a real move can leave a box without its file. A copy keeps the original in place,
        // and equal paths mean there is nowhere to go back to.
        if (mode != MoveMode::move || oldPath == newPath || !anyBoxLinks(file))
            continue;
        // A box the host would not relink would lose its file: the file goes back.
        FSSpec moved;
        FSSpecForPath(newPath, &moved);
        // Like the result of folderSpec, this names a directory with an empty item name: here the
        // one the file came from.
        FSSpec home;
        home.vRefNum = file.vRefNum;
        home.parID = file.parID;
        if (MoveAFile(moved, home) == noErr) {
            // The same walk runs with the files swapped, returning the boxes that did accept the
            // new path to the old one.
            ChangePathsOfAllPictureOccurrencies(moved, oldPath, true, false);
            RefreshMarkedRowsDataInFullList();
        }
        tell(QStringLiteral("The file \u201c%1\u201d was put back: not every picture could be "
                            "relinked to it.")
                 .arg(file.itemName()));
    }
}

} // namespace carbon::v301
