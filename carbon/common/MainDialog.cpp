/*
 * Runs the main dialog from the messages the host sends to Wap_Orvella. Opening goes through
 * creating the items, copying the dialog's part of the preferences and laying out the window; the
 * first show then builds, sorts and displays the records. After that, item actions, resizes and a
 * timer keep list, buttons and panels in step, with the flags below passing work from one message
 * to a later one. Closing copies the settings back, saves them and disposes of the records.
 */
#include "carbon/common/MainDialog.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/InfoPanelHooks.h"
#include "carbon/common/ListCellDrawing.h"
#include "carbon/common/ListColumnWidths.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogActions.h"
#include "carbon/common/MainDialogForm.h"
#include "carbon/common/MainDialogGeometry.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MainDialogWindow.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/OpenWithPanel.h"
#include "carbon/common/OptionsPanel.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/PanelHooks.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/RecordsAllocation.h"
#include "carbon/common/RenamePanel.h"
#include "carbon/common/RowSizes.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/Thumbnails.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "platform/carbon/KeyMap.h"

#include <algorithm>

namespace carbon {

// Null when no dialog is open; the resize loop tests it, since the dialog can close while the loop
// runs.
XTWindowRef g_dlgwptr = nullptr;
// Asks the next timer tick to update the buttons, the count text and the selected row's details.
// Several changes between two ticks cost one update.
std::uint8_t g_selectionchanged = 0;
std::int32_t g_timercounter = 0;
// Set once firstShow has begun, so that a repeated message does not build the records again.
std::uint8_t ginitfinish = 0;
// A one-time request for the first timer tick, made when the dialog's id becomes known.
std::uint8_t gInitialDialogRedraw = 0;
// Nonzero while the grip is dragged; the resize messages that arrive then leave the layout to the
// drag's end.
std::uint8_t G_STOPRESIZING = 0;
// Nonzero while a column width is being typed; the tick then leaves the width fields alone, or it
// would overwrite the typing.
std::uint8_t G_USERACTIONONCOLUMNWIDTHFIELD = 0;
std::int16_t G_sortedCol = 0;
std::int16_t G_sortOrder = 0;
std::uint8_t G_SHOWINDOCUMENT_ON = 0;
std::uint8_t G_REVEALINFINDER_ON = 0;
std::uint8_t G_OPENWITHCREATORENABLED = 0;
std::uint8_t G_UPDATESELECTED_ON = 0;

DialogRecords& Records()
{
    return Version().dialogRecords();
}

std::int64_t Setting(PrefItem item, std::size_t element)
{
    return DialogSettings().integer(item, element);
}

void SetSetting(PrefItem item, std::int64_t value, std::size_t element)
{
    DialogSettings().setInteger(item, value, element);
}

bool InListView()
{
    return VisibleListItem() == mainItem::List;
}

std::int16_t VisibleListItem()
{
    // Any stored value other than the grid's counts as the list, so an unset or odd preference
    // still shows a view.
    return Setting(PrefItem::listItem) == mainItem::Grid ? mainItem::Grid : mainItem::List;
}

namespace {

using xtkit::XTOp;

constexpr std::int16_t kMainDialog = 25300;
constexpr std::int16_t kSelectMenu = 25200;
constexpr std::int16_t kLogoPicture = 9000;
// Two ticks a second, so an update that waits for the tick can lag the user by up to half a
// second.
constexpr std::int32_t kTimerMilliseconds = 500;
constexpr std::int32_t kColumnWidthMost = 5000;

void createPicture(std::int16_t item, std::int32_t picture, const char* tip = nullptr)
{
    Host<XTOp::xdCreateItem>(item, std::int32_t(XD_PICTURE), picture, 0, 0);
    if (tip)
        SetControlToolTip(item, tip);
}

void createItems()
{
    // These globals outlive a closed dialog. Were ginitfinish left at 1, firstShow would return at
    // once on the second opening and the list would stay empty.
    g_selectionchanged = 0;
    g_timercounter = 0;
    Host<XTOp::xdSetMetalistDrawer>(kMetaListOwner, myxmlproccbcode);
    ginitfinish = 0;
    Host<XTOp::xdCreateItem>(mainItem::Progress, std::int32_t(XD_PROGRESSBAR), 0, 0, 0);
    Host<XTOp::xdCreateItem>(mainItem::InfoPanel, std::int32_t(XD_TAB), 0, 0, 0);
    Host<XTOp::xdCreateItem>(mainItem::List, std::int32_t(XD_LIST), kListColumnCount, 0, 0);
    Host<XTOp::xdCreateItem>(mainItem::Grid, std::int32_t(XD_LIST), 1, 0, 0);
    const MainDialogForm& form = MainForm();
    createPicture(mainItem::Logo, form.logoPicture ? form.logoPicture : kLogoPicture);
    createPicture(mainItem::ListViewButton, 25318, "List View");
    createPicture(mainItem::ThumbnailViewButton, 25315, "Thumbnail View");
    if (form.refreshButton)
        createPicture(mainItem::RefreshButton, 25701, "Refresh all picture status");
    Host<XTOp::xdCreateItem>(mainItem::SelectButton, std::int32_t(XD_PICTUREBUTTON), 25606, 0, 0);
    for (const PanelButton& button : form.panelButtons)
        createPicture(button.item, button.made);
    Host<XTOp::xdCreateItem>(kSelectPopUp, std::int32_t(XD_POPUP), 0, 0, 0);
    LoadMenuFromNib(kSelectPopUp, kSelectMenu, G_ResSpecRef);
    // Comes after the menu is loaded, because the row to disable is one of the menu's.
    Host<XTOp::xdSetRowEnabled>(
        kSelectPopUp, std::int32_t(form.selectRows.sameLabel), std::uint8_t(0));
    // A form with a picture for Done gets a picture button, any other a plain one. The item action
    // makes the same test before it swaps pictures, so the two must agree.
    if (form.done.normal)
        Host<XTOp::xdCreateItem>(
            mainItem::Done, std::int32_t(XD_PICTUREBUTTON), form.done.normal, XD_DEFAULT_BUTTON, 0);
    else
        Host<XTOp::xdCreateItem>(mainItem::Done, std::int32_t(XD_BUTTON), XD_DEFAULT_BUTTON, 0, 0);
    createPicture(mainItem::Grip, 0);
    createPicture(mainItem::BottomBar, 0);
    for (const std::int16_t item : form.decorations)
        createPicture(item, 0);
    Host<XTOp::xdCreateItem>(mainItem::PanelArea, std::int32_t(XD_TAB), 0, 0, 0);
    Host<XTOp::xdCreateItem>(mainItem::CountText, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    if (form.rowSizeSlider)
        Host<XTOp::xdCreateItem>(mainItem::RowSizeSlider, std::int32_t(XD_SLIDER), 18, 96, 8);
    if (form.createOwnItems)
        form.createOwnItems();
    Hide1Control(mainItem::Progress);
}

void SetMainDialogControlColors()
{
    // The host draws its buttons, texts and bars in its own style.
    for (const std::int16_t item : { std::int16_t(mainItem::Done), std::int16_t(mainItem::Grip),
             std::int16_t(mainItem::BottomBar), std::int16_t(mainItem::CountText) })
        Host<XTOp::xdDrawItem>(item);
}

} // namespace

// Reads every rectangle before it moves any, so the new places are all worked out from one layout.
// An item the host has no rectangle for is left out.
void RepositionControls()
{
    ItemRects items;
    for (const std::int16_t item : { 63, 106, 208, 209, 210, 211, 207, 1, 206, 200, 5, 17, 4 }) {
        xtrect rect {};
        if (Host<XTOp::xdItemRect>(item, &rect) == XT_NOERR)
            items[item] = rect;
    }
    // The size is the stored one, so a new window rectangle must be stored before this is called.
    const xtrect window = StoredMainDialogWindowRect();
    const ItemRects placed = RepositionedItems(items, std::int16_t(window.bottom - window.top),
        std::int16_t(window.right - window.left), IsPanelOpen());
    for (const auto& [item, rect] : placed)
        Host<XTOp::xdSetItemRect>(item, &rect, std::uint8_t(0));
}

namespace {

void repositionFormsControls()
{
    // A form's own procedure takes the place of the common layout and is not added to it.
    if (const auto own = MainForm().repositionControls)
        own();
    else
        RepositionControls();
}

// The layout of the dialog and its open panels for the window's size now.
void relayout()
{
    repositionFormsControls();
    RepositionOptionsPanelControls();
    RepositionOpenPanelControls();
    RepositionRenamePanelControls();
    RepositionPanelControls();
}

// The grip's live resize: the window follows the mouse while the button is held, laid out
// once it is released.
void HandleResizeDialogWindow()
{
    const auto window = WindowRef(g_dlgwptr);
    // Each step below changes the window's size; without the flag, resize messages would lay out
    // all the panels and refill the grid at each step.
    G_STOPRESIZING = 1;
    Point last;
    MyGetLocalMouse(&last, window);
    xtrect rect = StoredMainDialogWindowRect();
    while (StillDown() && g_dlgwptr) {
        Point now;
        MyGetLocalMouse(&now, window);
        if (now.h == last.h && now.v == last.v)
            continue;
        // The change is the mouse's way since the last step: from 500 to 512 across asks for 12
        // more in width, within what the form's window allows.
        const xtrect resized
            = ResizedWindowRect(rect, now.h - last.h, now.v - last.v, MainForm().window);
        // Moves on even when the size stays as it was, so the next step is measured from where the
        // mouse is now.
        last = now;
        if (resized.right == rect.right && resized.bottom == rect.bottom)
            continue;
        rect = resized;
        SetMainDialogWindowRect(rect);
        RedrawDialog(window);
    }
    G_STOPRESIZING = 0;
    if (!g_dlgwptr)
        return; // closed while the grip was held
    relayout();
    // The window's width decides how many thumbnails fit in a grid row, so the grid needs new
    // rows; the list's rows do not depend on it.
    if (!InListView())
        ForceRebuildOfWapList();
    RedrawDialog(window);
}

void openDialog()
{
    Host<XTOp::xdDialogWindow>(g_orvelladlgid, &g_dlgwptr);
    // The dialog's part of the preferences, from imageStart up to but not including imageEnd, is
    // copied out here and put back at the same place by closeDialog.
    G_CURDLGSETTINGS.assign(
        G_USERPREFS.begin() + std::ptrdiff_t(Version().preferenceLayout().imageStart),
        G_USERPREFS.begin() + std::ptrdiff_t(Version().preferenceLayout().imageEnd));
    Host<XTOp::xdTabAddPage>(mainItem::InfoPanel, gXtleftplacardwapcbcode);
    Host<XTOp::xdSetItemValue>(mainItem::InfoPanel, 0);
    const MainDialogForm& form = MainForm();
    for (const std::int32_t* procedure : form.panelProcedures)
        Host<XTOp::xdTabAddPage>(mainItem::PanelArea, *procedure);
    // Brings each panel page up once, in order, before the initial panel status is set and the
    // controls are placed.
    for (std::size_t page = 0; page < form.panelProcedures.size(); ++page)
        Host<XTOp::xdSetItemValue>(mainItem::PanelArea, std::int32_t(page));
    for (std::int16_t column = 0; column < kListColumnCount; ++column) {
        SetListColumnTitle(
            column, std::int16_t(Setting(PrefItem::columnOptions, std::size_t(column))));
        // Keeps a damaged or foreign preference within bounds: a stored -20 becomes 0 and 9000
        // becomes 5000. The widths are applied to the list further down, so they have to be
        // corrected by then.
        SetSetting(PrefItem::columnWidths,
            std::clamp<std::int64_t>(
                Setting(PrefItem::columnWidths, std::size_t(column)), 0, kColumnWidthMost),
            std::size_t(column));
    }
    if (form.setControlColors)
        form.setControlColors();
    else
        SetMainDialogControlColors();
    SetInitialPanelStatus();
    // The rectangle is checked and stored before the layout, which reads the stored one.
    const xtrect rect = CheckedWindowRect(StoredMainDialogWindowRect(), form.window);
    SetMainDialogWindowRect(rect);
    repositionFormsControls();
    SetListViewColumnWidths();
    SetRowSizeSliderValue();
    Host<XTOp::xdStartTimer>(kTimerMilliseconds);
}

void firstShow()
{
    if (ginitfinish)
        return;
    ginitfinish = 1;
    DialogRecords& records = Records();
    // ginitfinish is already set here, so after a failed allocation the lists stay unfilled and no
    // second attempt is made until the dialog is opened again.
    if (!AllocateDialogRecords(records)) {
        Hide1Control(mainItem::Progress);
        return;
    }
    const bool listView = InListView();
    ShowViewButtons(listView, mainItem::ListViewButton, mainItem::ThumbnailViewButton);
    Hide1Control(listView ? mainItem::Grid : mainItem::List);
    Enable1Control(VisibleListItem());
    // The full list comes first, as the display list is what the master page and duplicate
    // settings let through.
    records.buildFullList();
    records.buildDisplayList(SettingsBit(kShowMasterPagesBit), SettingsBit(kShowDuplicatesBit));
    Host<XTOp::xdSetSortIndicator>(mainItem::List, std::int16_t(Setting(PrefItem::sortColumn)),
        std::int16_t(Setting(PrefItem::sortOrder)));
    // Acts as a click on the stored sort column, which sorts the records and fills the visible
    // item; there is no separate first fill.
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
    SetPictureCountAndSelectedTextField();
}

void timerTick()
{
    // Cleared before the drawing, so the extra redraw happens on one tick per opening.
    if (gInitialDialogRedraw) {
        gInitialDialogRedraw = 0;
        for (const std::int16_t item : { 28, 39, 25, 27, 14, 15, 16, 26, 70, 208, 200 })
            Host<XTOp::xdDrawItem>(item);
        Host<XTOp::xdDrawItem>(VisibleListItem());
    }
    Host<XTOp::xdDrawItem>(mainItem::Grip);
    if (g_selectionchanged) {
        // Cleared before the updates, so a change that one of them raises is kept for the next
        // tick and not lost.
        g_selectionchanged = 0;
        UpdateButtonStatus();
        SetPictureCountAndSelectedTextField();
        if (LeftPlacardHooks().displaySelectedRow)
            LeftPlacardHooks().displaySelectedRow();
    }
    const MainDialogForm& form = MainForm();
    // The version decides from the tick counter when the pictures' status is checked again; a
    // version without the procedure has no check here.
    if (Version().recheckOnTick && Version().recheckOnTick(g_timercounter))
        Records().recheckStatus();
    // The user's widths are read back unless a width is being typed in the options panel.
    if (!G_USERACTIONONCOLUMNWIDTHFIELD) {
        ReadColumnWidths();
        // The options page's number added to the first panel bit gives the bit that is tested, so
        // the width fields are updated when that bit is set.
        if (SettingsBit(kFirstPanelBit + form.optionsPage))
            UpdateColumnWidthsFields();
    }
}

// The order matters: the window's rectangle is read while the window still exists, the settings
// are copied and saved next, and the records go after that. The id and window pointer are cleared
// last, which tells a running resize loop to stop.
void closeDialog()
{
    ReadMainDialogWindowRect();
    const PrefLayout& layout = Version().preferenceLayout();
    // Copies as many elements as the settings hold, so their number must still be the one
    // openDialog gave them, or what follows in the preferences would be overwritten.
    std::copy(G_CURDLGSETTINGS.begin(), G_CURDLGSETTINGS.end(),
        G_USERPREFS.begin() + std::ptrdiff_t(layout.imageStart));
    G_CURDLGSETTINGS.clear();
    SavePreferences();
    Records().dispose();
    DisposeThumbnails();
    g_orvelladlgid = 0;
    g_dlgwptr = nullptr;
    Host<XTOp::menuPostCommand>(std::int32_t(1));
}

} // namespace

XTError Wap_Orvella(void* cbparam)
{
    auto* record = static_cast<xdwapparamrec*>(cbparam);
    switch (record->message) {
    case XDM_DEFINE:
        Host<XTOp::xdSetDialogResource>(G_ResSpecRef, kMainDialog);
        record->result = 1;
        break;
    case XDM_DIALOGID:
        Host<XTOp::xdCurrentDialog>(&g_orvelladlgid);
        gInitialDialogRedraw = 1;
        break;
    case XDM_CREATEITEMS:
        createItems();
        record->result = 1;
        break;
    case XDM_OPEN:
        openDialog();
        record->result = 1;
        break;
    case XDM_FIRSTSHOW:
        firstShow();
        // Makes the first tick bring the buttons, the count and the selected row's details up to
        // date.
        g_selectionchanged = 1;
        break;
    case XDM_ITEMACTION:
        // Comes before the form's own handler and skips the updates at the end, as a new row size
        // alters neither selection nor panels.
        if (record->item == mainItem::RowSizeSlider) {
            RowSizeSliderAction();
            break;
        }
        // A form's handler that returns true has dealt with the action fully, and nothing below
        // runs. On false the common handling goes on.
        if (MainForm().ownItemAction && MainForm().ownItemAction(*record))
            break;
        if (record->item == mainItem::Done && MainForm().done.normal) {
            // Pressed while the mouse holds it; the host closes the dialog on its release.
            const bool pressed = record->data == XDE_CLICK || record->data == XDE_PRESS;
            SetOnePCBItemPictureMetalist(
                mainItem::Done, pressed ? MainForm().done.pressed : MainForm().done.normal);
            Host<XTOp::xdDrawItem>(mainItem::Done);
            break;
        }
        if (record->item == mainItem::Grip) {
            HandleResizeDialogWindow();
            break;
        }
        // An edit field gives up the focus before the action runs, so the action does not meet
        // text still being typed. Actions in the list leave the focus where it is.
        if (record->item != mainItem::List)
            ForceLoseFocusOnAnyEditField();
        HandleMainWapUserAction(*record);
        if (record->item == mainItem::Grid)
            Host<XTOp::xdSetItemValue>(mainItem::Grid, -1); // the grid draws its own selection
        // Done ends the dialog, so there is nothing left to update.
        if (record->item != mainItem::Done) {
            UpdateButtonStatus();
            RefreshPanelControls();
            SetPictureCountAndSelectedTextField();
        }
        break;
    case XDM_RESIZED:
        // The rectangle is stored during a grip drag as well; the layout alone is put off, and
        // HandleResizeDialogWindow does it once the button is released.
        ReadMainDialogWindowRect();
        if (!G_STOPRESIZING) {
            relayout();
            if (!InListView())
                ForceRebuildOfWapList();
        }
        record->result = 1;
        break;
    case XDM_TIMER:
        timerTick();
        record->result = 1;
        break;
    case XDM_CLOSING:
        closeDialog();
        break;
    default:
        break;
    }
    return XT_NOERR;
}

// Answers any message with no error and leaves the parameter record untouched.
XTError UnhandledWap(void*)
{
    return XT_NOERR;
}

} // namespace carbon
