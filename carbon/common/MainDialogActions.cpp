/*
 * Carries out what the user does on the main dialog's items. HandleMainWapUserAction picks the
 * handler by item number and, for the lists and the pop-up, by the kind of action in record.data.
 * UpdateButtonStatus turns the selection into four global switches, and the double click has them
 * computed afresh before it reads them. Handlers that change the selection here raise
 * g_selectionchanged instead of updating the switches themselves. View, sort column and sort order
 * are kept in the settings, so they outlast a single action.
 */
#include "carbon/common/MainDialogActions.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/InfoPanelHooks.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogForm.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/OpenWithPanel.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/RowSizes.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/Thumbnails.h"
#include "carbon/common/XDItemStates.h"
#include "platform/appkit/AlertService.h"
#include "platform/carbon/KeyMap.h"

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kListOnPicture = 25318;
constexpr std::int16_t kListOffPicture = 25314;
constexpr std::int16_t kThumbnailsOnPicture = 25319;
constexpr std::int16_t kThumbnailsOffPicture = 25315;
constexpr std::int16_t kSelectPicture = 25606;
constexpr std::int16_t kSelectPressedPicture = 25607;
constexpr std::int16_t kRefreshPicture = 25701;
constexpr std::int16_t kRefreshPressedPicture = 25702;
constexpr UInt8 kCommandKey = 0x37; // virtual key codes
constexpr UInt8 kShiftKey = 0x38;

// Values of the stored double-click preference. With any other value a double click only brings
// the switches up to date.
enum DoubleClickAction : std::int64_t {
    kShowInDocument = 2,
    kRevealInFolder = 3,
    kOpenWith = 4,
    kUpdateLinks = 5,
};

// Everything starts off, so a selection type without a case of its own disables all four actions.
struct Switches {
    bool showInDocument = false;
    bool reveal = false;
    bool openWith = false;
    bool update = false;
};

Switches switchesOfOne(const DisplayRowFacts& row)
{
    Switches on;
    on.showInDocument = true;
    // A missing picture offers only the update, an OK one everything but the update, and any other
    // status all of them. Reveal, open with and update also need a file, so a row without one can
    // only be shown in the document.
    switch (row.linkStatus) {
    case XT_CARBON_MISSING:
        on.update = row.hasFile;
        break;
    case XT_CARBON_OK:
        on.reveal = row.hasFile;
        on.openWith = row.applicationValid && row.hasFile;
        break;
    default:
        on.reveal = row.hasFile;
        on.openWith = row.applicationValid && row.hasFile;
        on.update = row.hasFile;
        break;
    }
    return on;
}

// With several rows, showing in the document and revealing stay off. The other two need just one
// fitting row: statuses OK, OK and missing turn the update on.
Switches switchesOfSeveral()
{
    Switches on;
    const DialogRecords& records = Records();
    // A negative row ends the walk, so an empty selection leaves every switch off.
    for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
         row = GetListNextSelectionExtended(row)) {
        const DisplayRowFacts facts = records.facts(row);
        on.openWith = on.openWith || facts.applicationFound;
        on.update = on.update || facts.linkStatus != XT_CARBON_OK;
    }
    return on;
}

void setAttributeRowsEnabled(bool enabled)
{
    // The range comes from the active form and includes both ends: version 5's rows 5 to 24 make
    // 20 calls.
    const SelectPopUpRows& rows = MainForm().selectRows;
    for (std::int16_t row = rows.firstSameAttribute; row <= rows.lastSameAttribute; ++row)
        Host<XTOp::xdSetRowEnabled>(kSelectPopUp, std::int32_t(row), std::uint8_t(enabled));
}

} // namespace

ClickModifiers HeldClickModifiers()
{
    // Command is tested first, so it wins when both keys are down.
    if (IsThisKeyPhysicallyPressed(kCommandKey))
        return ClickModifiers::command;
    return IsThisKeyPhysicallyPressed(kShiftKey) ? ClickModifiers::shift : ClickModifiers::none;
}

void HandleListHeaderClick(std::int32_t data)
{
    // The column is in the low 16 bits and the order above them: 0x00010003 means column 3, order
    // 1. Both globals are written before the comparison, so they hold the clicked values even when
    // the function returns early.
    G_sortedCol = std::int16_t(data & 0xFFFF);
    G_sortOrder = std::int16_t(data >> 16);
    if (G_sortedCol == Setting(PrefItem::sortColumn) && G_sortOrder == Setting(PrefItem::sortOrder))
        return;
    SetSetting(PrefItem::sortColumn, G_sortedCol);
    SetSetting(PrefItem::sortOrder, G_sortOrder);
    // The handler takes a header item's ID, not a column number, so the index is translated first.
    HandleClickOnColumnHeader(GetColumnHeaderItemIDByColumnIndex(G_sortedCol));
}

RefreshClock& RefreshButtonClock()
{
    // Built on the first call and kept for the process. The reference is not const, so assigning
    // to it changes the clock that later presses wait on.
    static RefreshClock clock = SystemRefreshClock();
    return clock;
}

void UpdateButtonStatus()
{
    Switches on;
    const std::int16_t selection = GetListSelectionType();
    switch (selection) {
    // Type 2 is judged by the first selected row alone, type 1 by walking all selected rows. Only
    // type 2 enables the rows that select by same attribute.
    case 2:
        on = switchesOfOne(Records().facts(GetListFirstSelectionExtended()));
        setAttributeRowsEnabled(true);
        break;
    case 1:
        on = switchesOfSeveral();
        setAttributeRowsEnabled(false);
        break;
    default:
        setAttributeRowsEnabled(false);
        break;
    }
    G_SHOWINDOCUMENT_ON = on.showInDocument;
    G_REVEALINFINDER_ON = on.reveal;
    G_OPENWITHCREATORENABLED = on.openWith;
    G_UPDATESELECTED_ON = on.update;
    // Pop-up rows count from 0, so -1 leaves none of them chosen.
    Host<XTOp::xdSetItemValue>(kSelectPopUp, -1);
    UpdateOpenWithPanel(selection);
}

void HandleSelectPopUpMenuSelection(std::int16_t row)
{
    // In the list view the list's hilites are saved first, so that the bytes read next match what
    // the user sees.
    if (InListView())
        SaveListViewHilites();
    RowSelectionBytes selected = SelectedBytes();
    const DialogRecords& records = Records();
    const auto textOf = [&records](std::int32_t r, std::int16_t attribute) {
        return records.attributeText(r, attribute);
    };
    // The row is applied to the local bytes. When it changes nothing to keep, the function ends
    // with no store, no redraw and no g_selectionchanged.
    if (!ApplySelectPopUpRow(selected, row, textOf, MainForm().selectRows))
        return;
    // Stored before the list is hilited or redrawn, so the display follows the new selection.
    StoreSelectedBytes(selected);
    if (InListView())
        SetListViewRowHilites();
    else
        ForceWapListRedraw();
    g_selectionchanged = 1;
}

void HandleClickOnViewButton(std::int16_t item)
{
    // Any item but the list button counts as the grid button. A click on the view already shown
    // ends here, without a rebuild.
    const bool toList = item == mainItem::ListViewButton;
    if (toList == InListView())
        return;
    ShowViewButtons(toList, mainItem::ListViewButton, mainItem::ThumbnailViewButton);
    SetSettingsBit(kListViewBit, toList);
    if (toList) {
        SetSetting(PrefItem::listItem, mainItem::List);
        Hide1Control(mainItem::Grid);
    } else {
        // The hilites are saved before the list is hidden, so the selection carries over into the
        // grid.
        SaveListViewHilites();
        SetSetting(PrefItem::listItem, mainItem::Grid);
        Hide1Control(mainItem::List);
    }
    Enable1Control(VisibleListItem());
    ForceRebuildOfWapList();
    if (toList) {
        // Hilites are set after the rebuild, on the rows it produced.
        SetListViewRowHilites();
        g_selectionchanged = 1;
    }
    // List and grid have separate row heights, so the slider is set again for the view now shown.
    SetRowSizeSliderValue();
}

void HandleListDoubleClick()
{
    // A selection click only raises g_selectionchanged, so the switches may still describe the
    // earlier selection. They are computed here before the cases below read them.
    UpdateButtonStatus();
    // The action lies past the settings image: the preference record holds it.
    const std::int64_t action = UserPrefs().integer(PrefItem::doubleClickAction);
    switch (action) {
    case kShowInDocument:
    case kRevealInFolder:
        // One hook is chosen by the action. A version may leave it null, and then the double click
        // does nothing.
        if (void (*run)() = action == kShowInDocument ? LeftPlacardHooks().showInDocument
                                                      : LeftPlacardHooks().reveal)
            run();
        break;
    case kOpenWith:
        // The double click obeys the same switch as the panel: while it is off, the user hears a
        // beep instead.
        if (G_OPENWITHCREATORENABLED)
            HandleOpenWithOpenAction();
        else
            appkit::alertService().beep();
        break;
    case kUpdateLinks:
        // A switched-off update beeps, while a version without an update function stays silent.
        if (!G_UPDATESELECTED_ON)
            appkit::alertService().beep();
        else if (action == kUpdateLinks && Version().updateSelectedLinks)
            Version().updateSelectedLinks();
        break;
    default:
        break;
    }
}

void HandleRefreshButton(const RefreshClock& clock)
{
    // The time is taken before the work, so the work counts towards the wait. Pressed at second
    // 100, a check that ends within that second keeps the pressed picture until 101, and one that
    // ends at 102 adds no wait.
    const std::int64_t noted = clock.seconds();
    SetOnePCBItemPictureMetalist(mainItem::RefreshButton, kRefreshPressedPicture);
    Records().recheckStatus();
    DisposeThumbnails(); // drawn again from the files as they are now
    WaitPastSecond(noted, clock);
    SetOnePCBItemPictureMetalist(mainItem::RefreshButton, kRefreshPicture);
}

void HandleMainWapUserAction(xdwapparamrec& record)
{
    const auto item = std::int16_t(record.item);
    switch (item) {
    case mainItem::List:
        if (record.data == XDE_HEADERCLICK) {
            HandleListHeaderClick(record.data2);
        } else if (record.data == XDE_DOUBLECLICK) {
            HandleListDoubleClick();
            // The result becomes 1 for double clicks and grid clicks. Header clicks and selection
            // changes leave it as the host passed it.
            record.result = 1;
        } else if (record.data == XDE_SELECTION) {
            g_selectionchanged = 1;
        }
        break;
    case mainItem::Grid:
        // The two halves of data2 are passed on separately: 0x00020001 becomes 1 and 2. The sign
        // of the whole value is that of the upper half, so a -1 there fails the test and the click
        // is dropped.
        if (record.data == XDE_GRIDCLICK) {
            // Below the last row the host tells row -1.
            if (record.data2 >= 0)
                HandleClickOnGridViewList(
                    record.data2 & 0xFFFF, record.data2 >> 16, HeldClickModifiers());
            record.result = 1;
        } else if (record.data == XDE_DOUBLECLICK) {
            HandleListDoubleClick();
            record.result = 1;
        }
        break;
    case mainItem::OptionsButton:
    case mainItem::LinkButton:
    case mainItem::RenameButton:
    case mainItem::OpenWithButton:
    case mainItem::SearchButton:
        // A negative page means the button opens no panel, and the click is ignored.
        if (const int page = PanelPageOfButton(item); page >= 0)
            HandleClickOnPanelButton(page);
        break;
    case mainItem::ListViewButton:
    case mainItem::ThumbnailViewButton:
        HandleClickOnViewButton(item);
        break;
    case mainItem::SelectButton:
        // Only the press counts. The pressed picture stays for as long as the call that gives the
        // pop-up the focus takes.
        if (record.data == XDE_PRESS) {
            SetOnePCBItemPictureMetalist(mainItem::SelectButton, kSelectPressedPicture);
            Host<XTOp::xdSetFocus>(kSelectPopUp);
            SetOnePCBItemPictureMetalist(mainItem::SelectButton, kSelectPicture);
        }
        break;
    case kSelectPopUp:
        if (record.data == XDE_ROWCHOSEN)
            HandleSelectPopUpMenuSelection(std::int16_t(record.data2));
        break;
    case mainItem::RefreshButton:
        HandleRefreshButton(RefreshButtonClock());
        break;
    default:
        break;
    }
}

void ShowViewButtons(bool listView, std::int16_t listButton, std::int16_t gridButton)
{
    // Exactly one button gets its "on" picture: the list view gives 25318 and 25315, the grid
    // 25314 and 25319.
    SetOnePCBItemPictureMetalist(listButton, listView ? kListOnPicture : kListOffPicture);
    SetOnePCBItemPictureMetalist(
        gridButton, listView ? kThumbnailsOffPicture : kThumbnailsOnPicture);
    Host<XTOp::xdDrawItem>(listButton);
    Host<XTOp::xdDrawItem>(gridButton);
}

} // namespace carbon
