/*
 * Runs the main dialog through one callback that the host calls with a message: items are created
 * from a table, settings are loaded on opening, the picture lists are built on the first show, and
 * actions and timer ticks are passed on until closing. While the dialog is open, a working image
 * copied from the preferences holds part of its settings, and closing writes that image back. A
 * changed selection raises g_selectionchanged, and the next tick refreshes the panel, buttons and
 * count. g_dlgwptr is null once the dialog has closed, which later steps test before they touch
 * its items.
 */
#include "carbon/v301/MainDialog.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/InfoPanelHooks.h"
#include "carbon/common/KeyboardShortcut.h"
#include "carbon/common/ListColumnWidths.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogActions.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/OptionsPanel.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/RecordsAllocation.h"
#include "carbon/common/SearchVolumes.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/Thumbnails.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v301/DialogChoices.h"
#include "carbon/v301/DialogLayout.h"
#include "carbon/v301/FindList.h"
#include "carbon/v301/MainDialogActions.h"
#include "carbon/v301/MainDialogItems.h"
#include "carbon/v301/MainDialogRules.h"
#include "carbon/v301/PopUpLists.h"
#include "platform/carbon/KeyMap.h"

#include <QWidget>

#include <algorithm>

namespace carbon::v301 {

std::int32_t G_ADDITIONALWINDOWHEIGHT = 0;

namespace {

using xtkit::XTOp;

constexpr std::int16_t kMainDialog = 25300;
constexpr std::int32_t kTimerMilliseconds = 500;
constexpr std::int32_t kLeastHeight = 649;
constexpr std::int16_t kColumns = 8;
constexpr std::int16_t kFirstCustomString = 80;
constexpr std::int16_t kCustomColumnRows = 10;
constexpr std::int16_t kCountBefore = 105;
constexpr std::int16_t kCountBetween = 106;
constexpr std::int16_t kCountAfter = 107;

// One row of the creation table. What value means depends on the kind: for the main list it is the
// number of columns.
struct ItemOfKind {
    std::int16_t id;
    std::int32_t kind;
    std::int32_t value = 0;
};

// Every item the procedure shows; the labels are static texts of the nib. The pop-up lists
// come first, so that their buttons lie over them and they show only their rows.
// clang-format off
constexpr ItemOfKind kItems[] = {
    { item::RevealPopUp, XD_POPUP },
    { item::UpdatePopUp, XD_POPUP },
    { item::LinkPopUp, XD_POPUP },
    { item::EditWithPopUp, XD_POPUP },
    { item::MovePopUp, XD_POPUP },
    { item::SelectPopUp, XD_POPUP },
    { item::FontsPopUp, XD_POPUP }, // under the list until a click moves them
    { item::ColorsPopUp, XD_POPUP },
    { item::PrintPopUp, XD_POPUP },
    { item::Done, XD_BUTTON, XD_DEFAULT_BUTTON },
    { item::RevealButton, XD_BUTTON },
    { item::Progress, XD_PROGRESSBAR },
    { item::List, XD_LIST, kColumns },
    { item::UpdateButton, XD_BUTTON },
    { item::LinkButton, XD_BUTTON },
    { item::About, XD_BUTTON },
    { item::Grid, XD_LIST, 1 },
    { item::CountText, XD_STATICTEXT },
    { item::SearchLine, XD_STATICTEXT },
    { item::EveryOccurrence, XD_CHECKBOX },
    { item::ListViewButton, XD_PICTUREBUTTON, 25318 },
    { item::EditWithButton, XD_BUTTON },
    { item::ThumbnailViewButton, XD_PICTUREBUTTON, 25315 },
    { item::MasterPages, XD_CHECKBOX },
    { item::InfoPanel, XD_TAB },
    { item::NameLabel, XD_STATICTEXT },
    { item::SearchName, XD_EDITTEXT },
    { item::Find, XD_BUTTON },
    { item::VolumeLabel, XD_STATICTEXT },
    { item::Volumes, XD_POPUP },
    { item::StopAfterLabel, XD_STATICTEXT },
    { item::StopAfter, XD_POPUP },
    { item::MatchesLabel, XD_STATICTEXT },
    { item::FoundList, XD_LIST, 4 },
    { item::Relink, XD_BUTTON },
    { item::RevealFound, XD_BUTTON },
    { item::OpenFound, XD_BUTTON },
    { item::SearchArrows, XD_USERITEM },
    { item::MoveButton, XD_BUTTON },
    { item::SelectButton, XD_BUTTON },
    { item::DoubleClickLabel, XD_STATICTEXT },
    { item::DoubleClick, XD_POPUP },
    { item::CustomColumnLabel, XD_STATICTEXT },
    { item::CustomColumn, XD_POPUP },
    { item::ShortcutLabel, XD_STATICTEXT },
    { item::FunctionKey, XD_POPUP },
    { item::Shift, XD_CHECKBOX },
    { item::Option, XD_CHECKBOX },
    { item::Control, XD_CHECKBOX },
    { item::Grip, XD_PICTURE }, // acts on the press, so the resize can follow the mouse
};
// clang-format on

// The pop-ups whose rows come from a menu of the resources.
constexpr std::pair<std::int16_t, std::int16_t> kMenus[] = {
    { item::SelectPopUp, 25200 },
    { item::FunctionKey, 25201 },
    { item::DoubleClick, 25202 },
    { item::StopAfter, 25203 },
    { item::RevealPopUp, 25204 },
    { item::UpdatePopUp, 25205 },
    { item::LinkPopUp, 25206 },
    { item::MovePopUp, 25207 },
};

constexpr std::int16_t kSelectSameLabelRow = 3;
constexpr std::int16_t kSeparatorRow = 1; // of the update, link and move menus
constexpr std::int16_t kSelectSeparatorRow = 2;

QWidget* dialogWindow()
{
    return QWidgetOfWindowRef(WindowRef(g_dlgwptr));
}

void setValue(std::int16_t id, std::int64_t value)
{
    Host<XTOp::xdSetItemValue>(id, std::int32_t(value));
}

// Clears ginitfinish so that firstShow does its work again for this opening. The menus are loaded
// before their separator and label rows are disabled, since the rows have to exist first.
void createItems()
{
    g_selectionchanged = 0;
    ginitfinish = 0;
    Host<XTOp::xdSetMetalistDrawer>(kMetaListOwner, myxmlproccbcode);
    for (const ItemOfKind& made : kItems)
        Host<XTOp::xdCreateItem>(made.id, made.kind, made.value, 0, 0);
    for (const auto& [popup, menu] : kMenus)
        LoadMenuFromNib(popup, menu, G_ResSpecRef);
    for (const std::int16_t popup : { item::UpdatePopUp, item::LinkPopUp, item::MovePopUp })
        Host<XTOp::xdSetRowEnabled>(popup, std::int32_t(kSeparatorRow), std::uint8_t(0));
    for (const std::int16_t row : { kSelectSeparatorRow, kSelectSameLabelRow })
        Host<XTOp::xdSetRowEnabled>(item::SelectPopUp, std::int32_t(row), std::uint8_t(0));
    SetControlToolTip(item::ListViewButton, "List View");
    SetControlToolTip(item::ThumbnailViewButton, "Thumbnail View");
    Hide1Control(item::Progress);
}

void setCustomColumnHeader(std::int64_t customColumn)
{
    xd_clst_setrowcoltext(item::List, -1, item::kCustomListColumn,
        LocalString::fromQString(
            GetStringText(CustomColumnHeaderString(std::int32_t(customColumn)))));
}

// Columns 0 to 7 first get the titles of their stored options. The custom column's option is then
// derived again from the customColumn setting and its header written over the title just set, so
// the loop has to run before.
void setColumns()
{
    for (std::int16_t column = 0; column < kColumns; ++column)
        SetListColumnTitle(
            column, std::int16_t(Setting(PrefItem::columnOptions, std::size_t(column))));
    const std::int64_t custom = Setting(PrefItem::customColumn);
    SetSetting(PrefItem::columnOptions, CustomColumnOption(std::int32_t(custom)),
        std::size_t(item::kCustomListColumn));
    setCustomColumnHeader(custom);
    SetListViewColumnWidths();
    SetListViewRowHeight();
}

void setOptions()
{
    setValue(item::StopAfter, UserPrefs().integer(PrefItem::stopAfterRow));
    setValue(item::MasterPages, SettingsBit(kShowMasterPagesBit));
    setValue(item::EveryOccurrence, SettingsBit(kShowDuplicatesBit));
    setValue(item::DoubleClick, UserPrefs().integer(PrefItem::doubleClickAction));
    const keyinforec shortcut = StoredShortcut();
    setValue(item::FunctionKey, ShortcutKeyRow(shortcut.virtualKey));
    const std::array<bool, 3> boxes = ShortcutModifierBoxes(shortcut.modifiers);
    // The order has to match the array from ShortcutModifierBoxes, which is walked with the same
    // index: box 0 is Shift, 1 Option, 2 Control.
    const std::int16_t boxItems[] = { item::Shift, item::Option, item::Control };
    for (std::size_t box = 0; box < boxes.size(); ++box)
        setValue(boxItems[box], boxes[box]);
}

void lengthenWindow(std::int32_t by)
{
    if (QWidget* window = dialogWindow())
        window->resize(window->width(), window->height() + by);
    RepositionControlsVertically(std::int16_t(by));
}

// The range from imageStart to imageEnd becomes the working image first, because the columns and
// options below are set from the settings. The window is fetched before lengthenWindow, which
// reaches it through g_dlgwptr, and the custom column's pop-up is filled before its row is chosen.
void openDialog()
{
    const PrefLayout& layout = Version().preferenceLayout();
    G_CURDLGSETTINGS.assign(G_USERPREFS.begin() + std::ptrdiff_t(layout.imageStart),
        G_USERPREFS.begin() + std::ptrdiff_t(layout.imageEnd));
    Host<XTOp::xdTabAddPage>(item::InfoPanel, gXtleftplacardwapcbcode);
    setValue(item::InfoPanel, 0);
    Host<XTOp::xdDialogWindow>(g_orvelladlgid, &g_dlgwptr);
    setColumns();
    LoadDialogItemsInfo();
    LoadCustomColumnPopUp();
    setValue(item::CustomColumn, Setting(PrefItem::customColumn));
    GetMountedVolumes();
    LoadVolumesPopUp();
    SetFindListColumns();
    UpdateFindButtons();
    Hide1Control(item::SearchArrows);
    setOptions();
    // The height the window was dragged to in an earlier opening comes back here: left at 749,
    // that is 100 over the least 649, and the controls are moved by 100 as well.
    if (G_ADDITIONALWINDOWHEIGHT > 0)
        lengthenWindow(G_ADDITIONALWINDOWHEIGHT);
    Host<XTOp::xdStartTimer>(kTimerMilliseconds);
    g_timercounter = 0;
}

// Does its work once per opening, guarded by ginitfinish. The flag is set before the records are
// allocated, so a failed allocation is not tried again on another show; the dialog then stays open
// with no lists built and the bar hidden.
void firstShow()
{
    if (ginitfinish)
        return;
    ginitfinish = 1;
    DialogRecords& records = Records();
    if (!AllocateDialogRecords(records)) {
        Hide1Control(item::Progress);
        SetPictureCountAndSelectedTextField();
        return;
    }
    records.buildFullList();
    records.buildDisplayList(SettingsBit(kShowMasterPagesBit), SettingsBit(kShowDuplicatesBit));
    ShowViewButtons(InListView(), item::ListViewButton, item::ThumbnailViewButton);
    Hide1Control(InListView() ? item::Grid : item::List);
    Enable1Control(VisibleListItem());
    Host<XTOp::xdSetSortIndicator>(item::List, std::int16_t(Setting(PrefItem::sortColumn)),
        std::int16_t(Setting(PrefItem::sortOrder)));
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
    SetPictureCountAndSelectedTextField();
}

// Runs every 500 milliseconds. Selection handlers raise g_selectionchanged, so many changes within
// one interval cost a single refresh here. The flag is lowered before the refresh, so a change
// raised during it is handled at the next tick.
void timerTick()
{
    Host<XTOp::xdDrawItem>(item::Grip);
    if (g_selectionchanged) {
        g_selectionchanged = 0;
        if (LeftPlacardHooks().displaySelectedRow)
            LeftPlacardHooks().displaySelectedRow();
        UpdateButtonStatus();
        SetPictureCountAndSelectedTextField();
    }
    if (TimerTickRechecks(g_timercounter))
        Records().recheckStatus();
}

// The order matters: the edit field gives up the focus and the column widths are read while the
// items still exist, then the working image goes back into the preferences before it is cleared
// and they are saved. The id and the window pointer are reset last, after the records and
// thumbnails are disposed of.
void closeDialog()
{
    ForceLoseFocusOnAnyEditField();
    ReadColumnWidths();
    const PrefLayout& layout = Version().preferenceLayout();
    std::copy(G_CURDLGSETTINGS.begin(), G_CURDLGSETTINGS.end(),
        G_USERPREFS.begin() + std::ptrdiff_t(layout.imageStart));
    G_CURDLGSETTINGS.clear();
    SavePreferences();
    if (G_UTILMENU)
        SetOneMenuShortcut(G_UTILMENU, MenuItemIndex(G_ORVELLAMENUPOSITION), StoredShortcut());
    Records().dispose();
    DisposeThumbnails();
    g_orvelladlgid = 0;
    g_dlgwptr = nullptr;
}

// Items the procedure handles itself; false for the others.
bool ownItemAction(const xdwapparamrec& record)
{
    const auto id = std::int16_t(record.item);
    switch (id) {
    case item::About:
        Host<XTOp::xdOpenDialog>(gXtaboutwapcbcode, 0, 0);
        return true;
    case item::EveryOccurrence:
    case item::MasterPages:
        ForceLoseFocusOnAnyEditField();
        HandleUserActionInCheckButton(id);
        return true;
    case item::StopAfter:
        if (record.data == XDE_ROWCHOSEN) {
            // The row is kept to show the pop-up again, the count it stands for as the limit of
            // the search.
            UserPrefs().setInteger(PrefItem::stopAfterRow, record.data2);
            UserPrefs().setInteger(PrefItem::stopAfterLimit, StopAfterCount(record.data2));
        }
        return true;
    case item::CustomColumn:
        if (record.data == XDE_ROWCHOSEN)
            HandleCustomColumnPopUpSelection(std::int16_t(record.data2));
        return true;
    case item::DoubleClick:
        if (record.data == XDE_ROWCHOSEN)
            UserPrefs().setInteger(PrefItem::doubleClickAction, record.data2);
        return true;
    case item::FunctionKey:
    case item::Shift:
    case item::Option:
    case item::Control:
        // A shortcut is the key and its three modifiers together, so a change in one of the four
        // controls hands over all four.
        HandleUserActionInShortcutControls(
            { item::FunctionKey, item::Shift, item::Option, item::Control });
        return true;
    case item::Grip:
        HandleResizeDialogWindow();
        return true;
    case item::SearchName:
    case item::Find:
    case item::Volumes:
    case item::FoundList:
    case item::RevealFound:
    case item::OpenFound:
        return HandleFindListItemAction(record);
    default:
        return false;
    }
}

void itemAction(xdwapparamrec& record)
{
    if (!ownItemAction(record)) {
        // Items that ownItemAction declines end here. A click in the list leaves the edit field's
        // focus alone, while the other items take it away before their action runs.
        if (record.item != item::List && record.item != item::FoundList)
            ForceLoseFocusOnAnyEditField();
        HandleMainWapUserAction(record);
        if (record.item == item::Grid)
            setValue(item::Grid, -1); // the grid draws its own selection
    }
    // Done, or an action that closed the dialog, leaves no items to update; closeDialog sets
    // g_dlgwptr to null.
    if (record.item != item::Done && g_dlgwptr) {
        UpdateButtonStatus();
        UpdateFindButtons();
        SetPictureCountAndSelectedTextField();
    }
}

GridGeometry gridGeometry(std::int32_t, std::int32_t, std::int32_t count, std::int32_t)
{
    return Orvella301GridGeometry(count);
}

std::optional<std::int32_t> gridColumnAt(const GridGeometry&, std::int32_t x)
{
    return GridColumnAt(x);
}

// No row fill, light grey squares, black names.
constexpr GridDrawing kGridDrawing { &Orvella301GridCell, 0, 0xE800, false };

// All 0, none 1, a separator, the "Select Same:" label, then attributes 0 to 19.
constexpr SelectPopUpRows kSelectRows { -1, kSelectSameLabelRow, 4, 23 };

// The numbers hang together: 699 - 50 gives 649, which is kLeastHeight, and 1140 - 100 gives 1040,
// the second value. A new least height has to be carried into the last group too.
constexpr WindowLimits kWindowLimits { 22, 1040, kLeastHeight, { 50, 100, 699, 1140 } };
constexpr std::int16_t kListCellInset = 3;
constexpr std::int16_t kGridRowHeight = 145;

// Filled by position, so the order has to follow the members of MainDialogForm exactly; a null or
// empty entry holds the place of something this dialog does not supply.
const MainDialogForm kForm {
    kWindowLimits,
    {},
    {},
    0,
    nullptr,
    nullptr,
    &gridGeometry,
    &gridColumnAt,
    kSelectRows,
    {},
    kListCellInset,
    kGridRowHeight,
    false,
    false,
    {},
    nullptr,
    nullptr,
    nullptr,
    &kGridDrawing,
};

} // namespace

const MainDialogForm& Orvella301MainDialogForm()
{
    return kForm;
}

// Reads the rectangles of all items in the creation table first, lets RepositionedVertically work
// out the moves from that one snapshot, and writes back only those whose top or bottom changed. An
// item whose rectangle the host does not give is left out of the snapshot.
void RepositionControlsVertically(std::int16_t offset)
{
    ItemRects items;
    for (const ItemOfKind& made : kItems) {
        xtrect rect {};
        if (Host<XTOp::xdItemRect>(made.id, &rect) == XT_NOERR)
            items[made.id] = rect;
    }
    const ItemRects moved = RepositionedVertically(items, offset);
    for (const auto& [id, rect] : moved) {
        const xtrect& was = items[id];
        if (rect.top != was.top || rect.bottom != was.bottom)
            Host<XTOp::xdSetItemRect>(id, &rect, std::uint8_t(0));
    }
    if (!InListView())
        ForceRebuildOfWapList();
}

// Stays in its loop from the press until the button is released, measuring each step from the last
// mouse position. From v 640 to 655 dv is 15: a window 700 high becomes 715 and the controls are
// moved by 15. A step without vertical movement, or one whose height is refused, changes nothing.
void HandleResizeDialogWindow()
{
    const auto window = WindowRef(g_dlgwptr);
    QWidget* widget = dialogWindow();
    if (!widget)
        return;
    Point last;
    MyGetLocalMouse(&last, window);
    while (StillDown() && g_dlgwptr) {
        Point now;
        MyGetLocalMouse(&now, window);
        const std::int32_t dv = now.v - last.v;
        if (dv == 0)
            continue;
        last = now;
        const std::optional<std::int32_t> height = ResizedDialogHeight(widget->height(), dv);
        if (!height)
            continue;
        // XDM_WINDOW has fixed the window's size, which would hold back a plain resize; setting
        // the fixed height moves both limits with it.
        widget->setFixedHeight(*height);
        RepositionControlsVertically(std::int16_t(dv));
        RedrawDialog(window);
    }
    if (g_dlgwptr)
        G_ADDITIONALWINDOWHEIGHT = AdditionalWindowHeight(widget->height());
}

void LoadDialogItemsInfo()
{
    xtrect rect {};
    Host<XTOp::xdItemRect>(VisibleListItem(), &rect);
    const std::int16_t sides[] = { rect.top, rect.left, rect.bottom, rect.right };
    for (std::size_t side = 0; side < std::size(sides); ++side)
        SetSetting(PrefItem::windowRect, sides[side], side);
    ReadColumnWidths();
}

void LoadCustomColumnPopUp()
{
    QStringList rows;
    // Row n has to stay string 80 + n, up to 89 for row 9, because the chosen row number itself is
    // stored as the customColumn setting.
    for (std::int16_t row = 0; row < kCustomColumnRows; ++row)
        rows << GetStringText(std::int16_t(kFirstCustomString + row));
    FillPopUpList(item::CustomColumn, rows);
}

// Both settings are stored before the list is sorted, since the stored sort column can be the
// custom column itself and the sort should see its new attribute.
void HandleCustomColumnPopUpSelection(std::int16_t row)
{
    SetSetting(PrefItem::customColumn, row);
    SetSetting(
        PrefItem::columnOptions, CustomColumnOption(row), std::size_t(item::kCustomListColumn));
    setCustomColumnHeader(row);
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
}

// The bit is stored first, because the rebuilt display list depends on it. Rows are deselected
// before that rebuild, as a row number can belong to another picture afterwards. An id other than
// EveryOccurrence sets the master pages bit.
void HandleUserActionInCheckButton(std::int16_t checkBox)
{
    SetSettingsBit(checkBox == item::EveryOccurrence ? kShowDuplicatesBit : kShowMasterPagesBit,
        MyIsBtnChecked(checkBox));
    DeselectAllListRows();
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
    ForceWapListRedraw();
    SetPictureCountAndSelectedTextField();
}

void SetPictureCountAndSelectedTextField()
{
    SetStaticControlText(item::CountText,
        PictureCountText(GetStringText(kCountBefore), Records().displayCount(),
            GetStringText(kCountBetween), CountSelectedRows(), GetStringText(kCountAfter)));
}

// Dispatches the host's messages; cbparam has to point to an xdwapparamrec, whose result field
// carries the answer. Messages without a case are ignored. The return value is XT_NOERR on every
// path, so a failure inside a handler does not reach the host through it.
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
        break;
    case XDM_CREATEITEMS:
        createItems();
        record->result = 1;
        break;
    case XDM_OPEN:
        openDialog();
        record->result = 1;
        break;
    case XDM_WINDOW:
        // The grip resizes the window, and only its height.
        if (QWidget* window = dialogWindow())
            window->setFixedSize(window->size());
        break;
    case XDM_FIRSTSHOW:
        firstShow();
        UpdateButtonStatus(); // the menus' rows before the first tick
        // Raised so that the first tick fills the information panel even when nothing has been
        // clicked yet.
        g_selectionchanged = 1;
        break;
    case XDM_ITEMACTION:
        itemAction(*record);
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

} // namespace carbon::v301
