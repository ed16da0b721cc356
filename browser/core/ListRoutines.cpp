/*
 * Answers questions about the selection in the display list and turns the answers into the state
 * of buttons and panels, next to small helpers for paths, strings and header items. The selection
 * is not stored here: it is the selected flag of the display records, scanned again at each call,
 * so results follow the list as it is at that moment. DecideButtonStatus only decides, from what
 * it is given; UpdateButtonStatus applies its decision to the shared state and the controls.
 */
#include "browser/core/ListRoutines.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "platform/carbon/MacRoman.h"
#include "platform/carbon/UserCancel.h"
#include "platform/filemanager/Folders.h"
#include "platform/filemanager/HFSPath.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr qint64 kFirstColumnHeaderItemID = 601;
constexpr qint64 kColumnCount = 14;

// Searches strictly after the given row; a negative one starts at the top. With rows 2 and 5
// selected, -1 gives 2, 2 gives 5 and 5 gives -1.
qint64 nextSelectedIndex(qint64 after)
{
    const std::span<const picinfo> records = DisplayPictureListRecords();
    const qint64 size = qint64(records.size());
    // Leaving here also keeps after + 1 from overflowing for a huge index.
    if (after >= size)
        return -1;
    for (qint64 i = after < 0 ? 0 : after + 1; i < size; ++i) {
        if (records[std::size_t(i)].selected)
            return i;
    }
    return -1;
}

// Gives the index both ways, so callers may pass null and use only the result.
qint64 storeIndex(qint64 index, qint64* outIndex)
{
    if (outIndex)
        *outIndex = index;
    return index;
}

} // namespace

qint64 GetListFirstSelectionExtended(qint64* outIndex)
{
    return storeIndex(nextSelectedIndex(-1), outIndex);
}

// To walk the selection, pass each result back in and stop at the first negative one; passing that
// -1 on would start again from the top.
qint64 GetListNextSelectionExtended(qint64 index, qint64* outIndex)
{
    return storeIndex(nextSelectedIndex(index), outIndex);
}

std::optional<picinfo> FirstSelectedPicture(qint64* displayRow)
{
    qint64 index = -1;
    picinfo record;
    // The record is fetched only once a selected row is found, and displayRow stays untouched when
    // either step fails.
    if (GetListFirstSelectionExtended(&index) < 0
        || !GetPictureRowDataFromDisplayList(index, &record))
        return std::nullopt;
    if (displayRow)
        *displayRow = index;
    return record;
}

qint64 CountSelectedRows()
{
    const std::span<const picinfo> records = DisplayPictureListRecords();
    return std::count_if(
        records.begin(), records.end(), [](const picinfo& r) { return r.selected; });
}

int GetListSelectionType()
{
    const qint64 selected = CountSelectedRows();
    if (selected == 0)
        return kNoSelection;
    return selected == 1 ? kSingleSelection : kMultipleSelection;
}

bool IsMultipleSelection()
{
    return CountSelectedRows() > 1;
}

// Counts in the full list, so occurrences hidden by the display filters count too. The picture
// itself is one of them, hence more than 1.
bool PictureHasOccurrences(const QString& posixPath)
{
    const std::span<const picinfo> records = FullPictureListRecords();
    const auto occurrences = std::count_if(records.begin(), records.end(),
        [&posixPath](const picinfo& r) { return r.hasDiskFile && r.posixPath == posixPath; });
    return occurrences > 1;
}

ButtonStatus DecideButtonStatus(
    std::span<const picinfo> displayRecords, const PictureStatusProfile& profile)
{
    qint64 selectedCount = 0;
    bool anyNotOK = false;
    const picinfo* single = nullptr;
    for (const picinfo& r : displayRecords) {
        if (!r.selected)
            continue;
        ++selectedCount;
        // Holds the last selected record seen, which is the only one just when the count ends at
        // 1.
        single = &r;
        anyNotOK = anyNotOK || r.status != profile.ok;
    }
    if (selectedCount == 0)
        return { true, false, false };
    // For several pictures one that is not OK is enough, whereas a single picture must also not be
    // embedded and must have a disk file.
    if (selectedCount > 1)
        return { false, anyNotOK, false };
    const bool updatable
        = single->status != profile.ok && single->status != profile.embedded && single->hasDiskFile;
    return { false, updatable, true };
}

void UpdateButtonStatus()
{
    const ButtonStatus status
        = DecideButtonStatus(DisplayPictureListRecords(), gPictureStatusProfile);
    G_UPDATESELECTED_ON = status.updateSelectedOn;
    // The panel is touched only when nothing is selected; showing a selected picture is left to
    // callers such as RefreshLeftPanelAndButtons.
    if (status.clearInformationPanel)
        DisplaySelectedRowInLeftPlacard();
    UpdateSelectPopUp(status.selectSameEnabled);
}

void RefreshLeftPanelAndButtons()
{
    const BrowserActions& actions = InstalledBrowserActions();
    actions.tools.info.displaySelectedRowInLeftPlacard();
    UpdateButtonStatus();
    actions.tools.openExport.updateOpenWithPanel();
    actions.tools.search.updateFindButtons();
    actions.tools.links.updateLinkPanelControls();
    actions.list.setPictureCountAndSelectedTextField();
}

bool OperationHasBeenCanceled()
{
    return CheckEventQueueForUserCancel();
}

bool IsSubString(ConstStr255Param string, ConstStr255Param subString)
{
    const std::string_view haystack = PascalBytes(string);
    const std::string_view needle = PascalBytes(subString);
    // Bytes are compared, so letter case counts. An empty needle is ruled out first because find
    // would report it at position 0.
    return !needle.empty() && haystack.find(needle) != std::string_view::npos;
}

// True only for items directly in that volume's trash folder: something deeper has another dirID.
// The found ids are compared only after the lookup succeeds, and kDontCreateFolder keeps the
// question from creating a trash folder.
bool IsFileOnTrash(SInt16 vRefNum, SInt32 dirID)
{
    SInt16 trashVRefNum = 0;
    SInt32 trashDirID = 0;
    return FSFindFolder(vRefNum, kTrashFolderType, kDontCreateFolder, &trashVRefNum, &trashDirID)
        == noErr
        && trashVRefNum == vRefNum && trashDirID == dirID;
}

QString CopyMacHFSPathFromPosixPath(const QString& posixPath)
{
    if (posixPath.isEmpty())
        return {};
    // A path that cannot be converted gives an empty string, the same as an empty path.
    return HFSPathFromPOSIXPath(posixPath).value_or(QString());
}

QString CopyCFStringFromCString(const char* text)
{
    return text ? MacRomanToQString(text) : QString();
}

QString PascalToCFString(ConstStr255Param text)
{
    return text ? PascalToQString(text) : QString();
}

// Items 601 to 614 are columns 0 to 13. Any other item also gives 0, so the result alone does not
// tell a foreign item from the first column.
qint64 GetColumnIndexByColumnHeaderItemID(qint64 headerItemID)
{
    if (headerItemID < kFirstColumnHeaderItemID
        || headerItemID >= kFirstColumnHeaderItemID + kColumnCount)
        return 0;
    return headerItemID - kFirstColumnHeaderItemID;
}

qint64 GetColumnHeaderItemIDByColumnIndex(qint64 columnIndex)
{
    // An index out of range falls back to the first column, so the answer is always an item from
    // 601 to 614.
    const qint64 column = columnIndex >= 0 && columnIndex < kColumnCount ? columnIndex : 0;
    return kFirstColumnHeaderItemID + column;
}
