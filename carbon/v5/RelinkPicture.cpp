/*
 * Relinks the picture selected in the main list to a file already chosen, then spreads that result
 * to its other occurrences and to other missing pictures. RelinkChosenFile picks the active
 * version's handler or falls back to HandleRelinkPicture, which enters RelinkSelectedPicture with
 * version 5's walk. There the record is copied before the relink and read again after it, and the
 * later steps depend on comparing the two. List work needs the main dialog current and progress
 * texts need the search dialog, so scope objects switch between them.
 */
#include "carbon/v5/RelinkPicture.h"

#include "carbon/common/Alerts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CarbonVersion.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/HostRelinks.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/SearchVolumes.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v5/Occurrences.h"
#include "carbon/v5/OtherMissingPictures.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/SearchPanelControls.h"
#include "carbon/v5/StatusRecheck.h"

#include <QFileInfo>

namespace carbon::v5 {

namespace {

constexpr std::int16_t kSearchStatusText = 19;

// Stores the row in *row even when it is negative; the record is then the default one, so callers
// must test the row before using it.
picinfo firstSelectedPicture(std::int32_t* row)
{
    picinfo record;
    const CurrentDialog main(g_orvelladlgid);
    *row = GetListFirstSelectionExtended();
    if (*row >= 0)
        GetPictureRowDataFromDisplayList(*row, record);
    return record;
}

} // namespace

void CheckForMissingPicturesInSameFolder2(const QString& newFilePath, std::int32_t diskFile,
    std::int32_t type, std::int32_t panel, bool subfolders)
{
    if (!LooksForOtherMissingPictures(diskFile, type, panel))
        return;
    // The chosen root counts only when subfolders are searched. With subfolders off, or no root
    // chosen, a new file /a/b/c.tif makes the look-up start in /a/b.
    const QString folder = subfolders && IsSearchRootFolderChosen()
        ? GetRootFolderPath()
        : QFileInfo(newFilePath).absolutePath();
    std::int32_t relinked = 0;
    {
        const SearchDialogScope search;
        SetStaticControlText(kSearchStatusText, QStringLiteral("Checking folder(s)..."));
        AnimateChasingArrows();
        OtherMissingHooks hooks;
        hooks.animate = [] { AnimateChasingArrows(); };
        hooks.relinked = [](std::int32_t count) {
            SetStaticControlText(
                kSearchStatusText, QStringLiteral("Found %1 image(s)...").arg(count));
        };
        hooks.askUpdate = [subfolders](const QString& first) {
            return DisplayTwoButtonAlert(subfolders
                    ? QStringLiteral("Other missing pictures are located in this folder and/or "
                                     "subfolders. Update their links as well?")
                    : QStringLiteral(
                        "Other missing pictures are located in this folder. Update their "
                        "links as well?"),
                QStringLiteral("First missing picture: %1").arg(first),
                QStringLiteral("Update Links"), QStringLiteral("Cancel"));
        };
        // The hooks write to the search panel's items, so this call has to stay inside the
        // SearchDialogScope.
        relinked = RelinkOtherMissingPictures(folder, type, subfolders, hooks);
        {
            // The inner block limits the main dialog to the list rebuild; the lines after it write
            // to the search panel again.
            const CurrentDialog main(g_orvelladlgid);
            ForceRebuildOfWapList();
        }
        DeleteChasingArrows();
        SetStaticControlText(kSearchStatusText, QString());
        LoadVolumesPopUp();
        // Must follow the clearing of the same item above, or the message would be wiped at once.
        // A count of zero is told only here, a positive one only in the alert below, after the
        // search scope has ended.
        if (relinked == 0)
            SetStaticControlText(kSearchStatusText, QStringLiteral("No others found."));
    }
    if (relinked > 0) {
        const LocalString message = LocalString::fromQString(
            QStringLiteral("%1 additional picture(s) were relinked.").arg(relinked));
        const LocalString none;
        ShowMessage(&message, &none, false, 0, 0);
    }
}

void HandleRelinkPicture(FSRef reference, bool retainAttributes, bool everyOccurrence)
{
    RelinkSelectedPicture(
        reference, retainAttributes, everyOccurrence, &ChangePathsOfAllPictureOccurrencies);
}

void RelinkChosenFile(FSRef reference, bool retainAttributes, bool everyOccurrence)
{
    if (Version().relinkPicture)
        Version().relinkPicture(reference, retainAttributes, everyOccurrence);
    else
        HandleRelinkPicture(reference, retainAttributes, everyOccurrence);
}

void RelinkSelectedPicture(
    FSRef reference, bool retainAttributes, bool everyOccurrence, OccurrencesWalk walk)
{
    std::int32_t row = -1;
    // This copy keeps the old status and the old path reference. Both are needed after the relink,
    // when the list no longer holds them.
    const picinfo picture = firstSelectedPicture(&row);
    if (row < 0)
        return;
    const bool wasMissing = picture[kLinkStatus].value[0] == XT_CARBON_MISSING;
    const boxid32 box = picture.header.boxID;
    ReLinkPictureWithNewPath(box, reference);
    // The row has to be marked before the refresh below, which works on marked rows, or the second
    // read would give the old status.
    SetRefreshRowFlagInDisplayList<picinfo>(row);
    // The explicit reimport is for a picture that was not missing. The same condition goes to the
    // walk as its reimport argument, so the other occurrences are treated like the first.
    if (!wasMissing)
        MyReimportPic(box, 0);
    if (!retainAttributes)
        ResetBoxPlacement(box);
    RefreshMarkedRowsDataInFullList();

    picinfo reread;
    // Uses the row number from the start, so nothing before this may reorder the display list. The
    // re-sort therefore comes last.
    GetPictureRowDataFromDisplayList(row, reread);
    // The other occurrences follow only if the first relink is seen to have worked: no longer
    // missing and its file reached. The walk finds them by the old path, hence the earlier copy.
    if (everyOccurrence && reread[kLinkStatus].value[0] != XT_CARBON_MISSING
        && reread[kDiskFile].value[0] == kFileReached)
        walk(picture.pathReference.get(), reference, true, retainAttributes, !wasMissing);
    RefreshMarkedRowsDataInFullList();
    // Runs even when everyOccurrence is false or the walk was skipped; the settings and the disk
    // file state passed here decide whether it searches.
    CheckForMissingPicturesInSameFolder2(
        QFile::decodeName(QByteArray::fromStdString(reference.path)), reread[kDiskFile].value[0],
        std::int32_t(SearchSetting(PrefItem::otherMissingSearch)),
        std::int32_t(Setting(PrefItem::currentPanel)),
        SearchSetting(PrefItem::otherMissingSubfolders) != 0);
    RefreshMarkedRowsDataInFullList();

    const CurrentDialog main(g_orvelladlgid);
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
}

} // namespace carbon::v5
