#include "carbon/v301/LinkActions.h"

#include "carbon/common/Alerts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostRelinks.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/ProgressBar.h"
#include "carbon/v301/PictureScan.h"
#include "carbon/v401/AttributeTexts.h"
#include "carbon/v5/Occurrences.h"
#include "carbon/v5/OtherMissingPictures.h"
#include "carbon/v5/PictureRecord.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/HFSPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace carbon::v301 {

bool g_replaceall = true;
bool g_retainattributes = true;

namespace {

using namespace v5;

constexpr std::int16_t kProgressBar = 4;

FSRef refOf(const QString& path)
{
    return FSRef { QFile::encodeName(path).toStdString() };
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

} // namespace

bool FilesAreTheSame(const FSSpec& first, const FSSpec& second)
{
    if (first.vRefNum != second.vRefNum || first.parID != second.parID
        || !v401::StringsAreEqual(first.name, second.name))
        return false;
    return first.wholeName.isEmpty() || second.wholeName.isEmpty()
        || first.wholeName.compare(second.wholeName, Qt::CaseInsensitive) == 0;
}

FSSpec PictureFileSpec(const picinfo& record)
{
    FSSpec spec;
    if (const QString path = picturePath(record); !path.isEmpty())
        FSSpecForPath(path, &spec);
    return spec;
}

void ChangePathsOfAllPictureOccurrencies(
    const FSSpec& oldFile, const QString& newPath, bool retain, bool reimport)
{
    ChangePathsOfMatchingOccurrencies(
        [&oldFile](
            const picinfo& record) { return FilesAreTheSame(PictureFileSpec(record), oldFile); },
        refOf(newPath), mainDialogOpen(), retain, reimport);
}

void HandleRelinkPicture(std::int32_t row, const QString& newPath)
{
    picinfo picture;
    GetPictureRowDataFromDisplayList(row, picture);
    const FSSpec oldFile = PictureFileSpec(picture);
    const bool reimport = picture[kLinkStatus].value[0] != XT_CARBON_MISSING;
    const boxid32 box = picture.header.boxID;
    ReLinkPictureWithNewPath(box, refOf(newPath));
    SetRefreshRowFlagInDisplayList<picinfo>(row);
    if (reimport)
        MyReimportPic(box, 0);
    if (!g_retainattributes)
        ResetBoxPlacement(box);
    RefreshMarkedRowsDataInFullList();
    if (g_replaceall)
        ChangePathsOfAllPictureOccurrencies(oldFile, newPath, g_retainattributes, reimport);
    RefreshMarkedRowsDataInFullList();

    OtherMissingHooks hooks;
    hooks.askUpdate = [](const QString& first) {
        return DisplayTwoButtonAlert(
            QStringLiteral("Other missing pictures are located in this folder. Update their "
                           "links as well?"),
            QStringLiteral("First missing picture: %1").arg(first), QStringLiteral("Update Links"),
            QStringLiteral("Cancel"));
    };
    const std::uint8_t suppressed = g_supresserrors;
    g_supresserrors = 1;
    RelinkOtherMissingPictures(QFileInfo(newPath).absolutePath(), kLookUpAsk, false, hooks);
    g_supresserrors = suppressed;
    RefreshMarkedRowsDataInFullList();
}

RelinkChoices RelinkDialogOpening(bool diskFile)
{
    return { g_retainattributes, diskFile && g_replaceall, diskFile };
}

void AcceptRelinkDialog(bool diskFile, const RelinkChoices& checked)
{
    g_retainattributes = checked.retain;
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
        if (progress && UpdateProgressBar(kProgressBar, count, row + 1))
            break;
        if (full[row][kLinkStatus].value[0] != XT_CARBON_MODIFIED)
            continue;
        MyReimportPic(full[row].header.boxID, 0);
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
        if (picture[kDiskFile].value[0] == kNoDiskFile)
            continue;
        const QString name = QFileInfo(picturePath(picture)).fileName();
        const QFileInfo file(QDir(folder).filePath(name));
        // A good link never turns into a missing one: only a file that is there is taken.
        if (name.isEmpty() || !file.isFile()) {
            notLinked << name;
            continue;
        }
        ReLinkPictureWithNewPath(picture.header.boxID, refOf(file.absoluteFilePath()));
        SetRefreshRowFlagInDisplayList<picinfo>(row);
    }
    if (!notLinked.isEmpty())
        tell(QStringLiteral("These pictures were not linked: the folder holds no file of their "
                            "names."),
            notLinked.join(QStringLiteral(", ")));
    return notLinked;
}

} // namespace carbon::v301
