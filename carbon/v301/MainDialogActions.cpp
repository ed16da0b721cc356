/*
 * Turns events from the lists, buttons and pop-ups of the main dialog into actions on the selected
 * pictures. HandleMainWapUserAction sorts the events by item; a menu button only opens its pop-up,
 * and the row chosen there comes back as a second event that HandlePopUpMenuChoice carries out. A
 * double click takes the same path, with its row picked from gStates, which UpdateButtonStatus
 * works out from the selection. After update, link and move choices the marked rows are read again
 * and the list is sorted.
 */
#include "carbon/v301/MainDialogActions.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogActions.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/files/FinderLaunch.h"
#include "carbon/v301/CustomColumnClick.h"
#include "carbon/v301/DialogChoices.h"
#include "carbon/v301/EditWithPopUp.h"
#include "carbon/v301/FolderActions.h"
#include "carbon/v301/FoundFileSelection.h"
#include "carbon/v301/LinkActions.h"
#include "carbon/v301/MainDialogItems.h"
#include "carbon/v301/MainDialogRules.h"
#include "carbon/v301/PopUpLists.h"
#include "carbon/v301/RelinkDialogs.h"
#include "carbon/v301/UnlinkActions.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/StatusRecheck.h"
#include "platform/appkit/AlertService.h"
#include "platform/filemanager/HFSPath.h"

#include <vector>

namespace carbon::v301 {

namespace {

using xtkit::XTOp;

// The rows of the menus that act.
namespace row {
// The numbers are positions in a menu, so the same value means different things in different
// menus. The gap at 1 in the update and link menus is their separator row.
enum : std::int16_t {
    ShowInDocument = 0, // reveal menu
    RevealFile = 1,
    UpdateSelected = 0, // update menu
    UpdateAllModified = 2,
    Replace = 0, // link menu
    Unlink = 2,
    LinkToFolder = 3,
};
} // namespace row

constexpr std::int16_t kFirstSelectAttributeRow = 4;
constexpr std::int16_t kLastSelectAttributeRow = 23;

// The states of the last UpdateButtonStatus, which the double click reads.
ButtonStates gStates;

// Collects the rows before anything acts on them, so an action that changes the selection does not
// disturb the walk; a negative row ends it.
QList<std::int32_t> selectedRows()
{
    QList<std::int32_t> rows;
    for (std::int32_t r = GetListFirstSelectionExtended(); r >= 0;
         r = GetListNextSelectionExtended(r))
        rows << r;
    return rows;
}

void beep()
{
    appkit::alertService().beep();
}

void setRowEnabled(std::int16_t popup, std::int16_t menuRow, bool enabled)
{
    Host<XTOp::xdSetRowEnabled>(popup, std::int32_t(menuRow), std::uint8_t(enabled));
}

std::int16_t popUpOfButton(std::int16_t button)
{
    switch (button) {
    case item::RevealButton:
        return item::RevealPopUp;
    case item::UpdateButton:
        return item::UpdatePopUp;
    case item::LinkButton:
        return item::LinkPopUp;
    case item::EditWithButton:
        return item::EditWithPopUp;
    case item::MoveButton:
        return item::MovePopUp;
    default:
        return item::SelectPopUp;
    }
}

v5::picinfo pictureOfRow(std::int32_t displayRow)
{
    v5::picinfo picture;
    GetPictureRowDataFromDisplayList(displayRow, picture);
    return picture;
}

// The box shown in its page (or master page) and selected.
void showInDocument(std::int32_t displayRow)
{
    const v5::picinfo picture = pictureOfRow(displayRow);
    std::int16_t doc = -1;
    if (Host<XTOp::docCurrentID16>(&doc) != XT_NOERR || doc < 0) {
        beep();
        return;
    }
    const std::int16_t master = picture.header.masterSpread;
    // A masterSpread of 1 or more is passed less 2, so 3 gives 1 and 1 gives -1; anything below 1
    // gives 0. The view is switched before the box is shown in it.
    Host<XTOp::masterShow16>(doc, std::int16_t(master >= 1 ? master - 2 : 0));
    const boxid32 box = picture.header.boxID;
    if (Host<XTOp::boxShow32>(box) != XT_NOERR || Host<XTOp::boxMakeCurrent32>(box) != XT_NOERR)
        beep();
}

void revealFile(std::int32_t displayRow)
{
    const v5::picinfo picture = pictureOfRow(displayRow);
    const std::optional<QString> path = POSIXPathFromHFSPath(picture.pathReference.text());
    if (!path || !MyRevealFolder(*path))
        beep();
}

// What the marked rows read now, sorted again by the stored column.
void refreshMarkedRows()
{
    // The full list is refreshed before the sort, which would otherwise order the rows by old
    // values.
    v5::RefreshMarkedRowsDataInFullList();
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
}

void handleRevealChoice(std::int16_t menuRow)
{
    for (const std::int32_t r : selectedRows()) {
        if (menuRow == row::ShowInDocument)
            showInDocument(r);
        else if (menuRow == row::RevealFile)
            revealFile(r);
    }
}

void handleUpdateChoice(std::int16_t menuRow)
{
    if (menuRow == row::UpdateAllModified)
        HandleUpdateAllModified();
    else if (menuRow == row::UpdateSelected)
        HandleUpdateSelected(selectedRows());
}

void handleLinkChoice(std::int16_t menuRow)
{
    const QList<std::int32_t> rows = selectedRows();
    // Replace takes its one picture with front(), which needs a list that is not empty.
    if (rows.isEmpty())
        return;
    switch (menuRow) {
    case row::Replace:
        HandleReplacePicture(rows.front());
        break;
    case row::Unlink:
        // Answer 0 leaves the links as they are.
        if (const std::int16_t answer = RunUnlinkDialog(); answer != 0)
            UnlinkPictures(rows, answer);
        break;
    case row::LinkToFolder:
        HandleLinkToFolder(rows);
        break;
    default:
        break;
    }
}

// MoveMode's values are the menu's row numbers, 0, 2 and 3, so the row is cast directly; row 1,
// the separator, and any other number are turned away before the selection is read.
void handleMoveChoice(std::int16_t menuRow)
{
    const auto mode = MoveMode(menuRow);
    if (mode != MoveMode::move && mode != MoveMode::copyAndRelink && mode != MoveMode::copyOnly)
        return;
    const QList<std::int32_t> rows = selectedRows();
    if (rows.isEmpty())
        return;
    HandleMoveToFolder(rows, mode);
}

// Needs both a selected picture and a selected found file, else it beeps. The button does not pass
// through HandlePopUpMenuChoice, so it refreshes the marked rows itself.
void handleRelinkButton()
{
    const std::int32_t r = GetListFirstSelectionExtended();
    const std::optional<QString> found = SelectedFoundFile();
    if (r < 0 || !found) {
        beep();
        return;
    }
    RunRelinkDialog(r, *found);
    refreshMarkedRows();
}

// A click on the view already shown does nothing. Leaving the list saves its highlighted rows
// before the switch, and coming back restores them after the rebuild. The settings bit and the
// list item are stored before VisibleListItem is asked which one to enable.
void handleViewButton(std::int16_t button)
{
    const bool toList = button == item::ListViewButton;
    if (toList == InListView())
        return;
    if (!toList)
        SaveListViewHilites();
    ShowViewButtons(toList, item::ListViewButton, item::ThumbnailViewButton);
    SetSettingsBit(kListViewBit, toList);
    SetSetting(PrefItem::listItem, toList ? item::List : item::Grid);
    Hide1Control(toList ? item::Grid : item::List);
    Enable1Control(VisibleListItem());
    ForceRebuildOfWapList();
    if (toList) {
        SetListViewRowHilites();
        g_selectionchanged = 1;
    }
}

void handleList(xdwapparamrec& record)
{
    switch (record.data) {
    case XDE_HEADERCLICK:
        HandleListHeaderClick(record.data2);
        break;
    case XDE_DOUBLECLICK:
        HandleListDoubleClick();
        record.result = 1;
        break;
    case XDE_SELECTION:
        g_selectionchanged = 1;
        break;
    case XDE_GRIDCLICK:
        // data2 packs two 16-bit numbers: 0x00030006 gives 6 from the low half and 3 from the high
        // half. The sign test comes first, because masking would turn -1 into 65535.
        if (record.data2 >= 0) // below the last row the host tells row -1
            HandleClickOnCustomColumn(record.data2 & 0xFFFF, record.data2 >> 16);
        break;
    default:
        break;
    }
}

void handleGrid(xdwapparamrec& record)
{
    if (record.data == XDE_GRIDCLICK) {
        if (record.data2 >= 0) // below the last row the host tells row -1
            HandleClickOnGridViewList(
                record.data2 & 0xFFFF, record.data2 >> 16, HeldClickModifiers());
        // Raised even for a click below the last row; the next timer tick does the refresh.
        g_selectionchanged = 1;
        record.result = 1;
    } else if (record.data == XDE_DOUBLECLICK) {
        HandleListDoubleClick();
        record.result = 1;
    }
}

} // namespace

// Collects the facts of each selected row, lets the overload taking that list decide, and puts the
// answer into the menus' rows, the globals and gStates. With nothing selected the overload gets an
// empty list.
void UpdateButtonStatus()
{
    std::vector<SelectedPicture> selected;
    const DialogRecords& records = Records();
    for (const std::int32_t r : selectedRows()) {
        const DisplayRowFacts facts = records.facts(r);
        // Missing and OK are passed apart, since a link can be neither, such as that of a modified
        // picture.
        selected.push_back({ facts.hasFile, facts.linkStatus == XT_CARBON_MISSING,
            facts.linkStatus == XT_CARBON_OK, facts.applicationFound });
    }
    gStates = UpdateButtonStatus(selected);
    setRowEnabled(item::RevealPopUp, row::ShowInDocument, gStates.showInDocument);
    setRowEnabled(item::RevealPopUp, row::RevealFile, gStates.revealFile);
    setRowEnabled(item::LinkPopUp, row::Replace, gStates.replace);
    setRowEnabled(item::LinkPopUp, row::Unlink, gStates.unlinkAndLinkToFolder);
    setRowEnabled(item::LinkPopUp, row::LinkToFolder, gStates.unlinkAndLinkToFolder);
    setRowEnabled(item::UpdatePopUp, row::UpdateSelected, gStates.updateSelected);
    // These are the MoveMode rows; row 1 is the separator and stays disabled.
    for (const std::int16_t moveRow : { 0, 2, 3 })
        setRowEnabled(item::MovePopUp, moveRow, gStates.move);
    for (std::int16_t r = kFirstSelectAttributeRow; r <= kLastSelectAttributeRow; ++r)
        setRowEnabled(item::SelectPopUp, r, gStates.selectRows);
    G_SHOWINDOCUMENT_ON = gStates.showInDocument;
    G_REVEALINFINDER_ON = gStates.revealFile;
    G_OPENWITHCREATORENABLED = gStates.openWithApplication;
    G_UPDATESELECTED_ON = gStates.updateSelected;
    Host<XTOp::xdSetItemValue>(item::SelectPopUp, -1);
}

void HandleListDoubleClick()
{
    // The timer refreshes the states only every 500 milliseconds, and a double click can come
    // sooner after its selection, so they are worked out again first.
    UpdateButtonStatus();
    const DoubleClickOutcome outcome = DoubleClickAction(
        std::int32_t(UserPrefs().integer(PrefItem::doubleClickAction)), gStates);
    if (outcome.beep)
        beep();
    if (!outcome.choice)
        return;
    switch (outcome.choice->menu) {
    case PopUpMenu::reveal:
        HandlePopUpMenuChoice(item::RevealPopUp, outcome.choice->row);
        break;
    case PopUpMenu::update:
        HandlePopUpMenuChoice(item::UpdatePopUp, outcome.choice->row);
        break;
    case PopUpMenu::editWith:
        HandlePopUpMenuChoice(item::EditWithPopUp, outcome.choice->row);
        break;
    }
}

// Select, reveal and edit choices return at once; update, link and move choices can change what
// the rows read, so they break out to the refresh at the end. That refresh also follows a dialog
// that was cancelled.
void HandlePopUpMenuChoice(std::int16_t popup, std::int16_t menuRow)
{
    switch (popup) {
    case item::SelectPopUp:
        HandleSelectPopUpMenuSelection(menuRow);
        return;
    case item::RevealPopUp:
        handleRevealChoice(menuRow);
        return;
    case item::EditWithPopUp:
        HandleEditWithPopUpSelection(menuRow);
        return;
    case item::UpdatePopUp:
        handleUpdateChoice(menuRow);
        break;
    case item::LinkPopUp:
        handleLinkChoice(menuRow);
        break;
    case item::MovePopUp:
        handleMoveChoice(menuRow);
        break;
    default:
        return;
    }
    refreshMarkedRows();
}

void HandleMainWapUserAction(xdwapparamrec& record)
{
    const auto id = std::int16_t(record.item);
    switch (id) {
    case item::List:
        handleList(record);
        break;
    case item::Grid:
        handleGrid(record);
        break;
    case item::ListViewButton:
    case item::ThumbnailViewButton:
        handleViewButton(id);
        break;
    case item::RevealButton:
    case item::UpdateButton:
    case item::LinkButton:
    case item::EditWithButton:
    case item::MoveButton:
    case item::SelectButton:
        // The list of applications is loaded again on each click, and before the pop-up opens, so
        // that it shows the new rows.
        if (id == item::EditWithButton)
            LoadEditWithApplicationListPopUp();
        ShowPopUpList(popUpOfButton(id));
        break;
    case item::Relink:
        handleRelinkButton();
        break;
    case item::RevealPopUp:
    case item::UpdatePopUp:
    case item::LinkPopUp:
    case item::EditWithPopUp:
    case item::MovePopUp:
    case item::SelectPopUp:
        // Only a chosen row counts; other events of the pop-up and negative rows are ignored.
        if (record.data == XDE_ROWCHOSEN && record.data2 >= 0)
            HandlePopUpMenuChoice(id, std::int16_t(record.data2));
        break;
    case item::FontsPopUp:
    case item::ColorsPopUp:
    case item::PrintPopUp:
        if (record.data == XDE_ROWCHOSEN && record.data2 >= 0)
            HandleCustomColumnPopUpChoice(id, std::int16_t(record.data2));
        break;
    default:
        break;
    }
}

} // namespace carbon::v301
