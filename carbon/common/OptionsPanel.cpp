/*
 * Builds, fills and serves the options panel. OptionsWap hands its callbacks to
 * RunPanelDialogProc: createItems makes the items, openPanel loads them from the stored settings,
 * itemAction answers clicks and widthEditDone takes a finished width. A change that affects the
 * list is stored first; only then is the main dialog made current and its list updated. A form
 * with optionsChooseRowHeight set gets a row-height pop-up, while other forms get the EPS check
 * box and the About and user guide buttons.
 */
#include "carbon/common/OptionsPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/KeyboardShortcut.h"
#include "carbon/common/Launchers.h"
#include "carbon/common/ListColumnWidths.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogForm.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MainDialogWindow.h"
#include "carbon/common/OptionsRules.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/PanelDialogProc.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/RecordsAllocation.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "platform/carbon/MacVirtualKeys.h"

namespace carbon {

std::int32_t G_OPTIONSDIALOGID = 0;
// Filled together with G_OPTIONSDIALOGID by RunPanelDialogProc, and null again once the panel
// closes.
XTWindowRef G_OPTIONSWINDOWPTR = nullptr;

namespace {

using xtkit::XTOp;

constexpr std::int16_t kOptionsDialog = 25213;
constexpr std::int16_t kDoubleClickMenu = 25202;
constexpr std::int16_t kFunctionKeyMenu = 25201;
constexpr std::int16_t kColumnOptionMenu = 25209;
constexpr std::int16_t kRowHeightMenu = 25210;
constexpr std::int16_t kClosePicture = 25620;

namespace item {
// The column items form two unbroken blocks of 14, so a column's items are found by adding its
// index: column 3 has pop-up 14 and width field 28. Loops over kListColumnCount and the range
// checks rely on this, so a new item must not be put inside a block.
enum : std::int16_t {
    DoubleClick = 3,
    ShowDuplicates = 4,
    ShowMasterPages = 5,
    FunctionKey = 7,
    Shift = 8,
    Option = 9,
    Control = 10,
    FirstColumnOption = 11,
    LastColumnOption = 24,
    FirstColumnWidth = 25,
    LastColumnWidth = 38,
    RowHeight = 39,
    ResetWindow = 40,
    ReadEPSInfo = 41,
    Close = 42,
    About = 45,
    UserGuide = 46,
};
} // namespace item

// Static texts that are created and then left alone, which is why they have no names in the enum.
constexpr std::int16_t kLabels[] = { 2, 6, 43, 50, 51 };

std::int16_t widthField(std::int16_t column)
{
    return std::int16_t(item::FirstColumnWidth + column);
}

// The bool parameter turns any nonzero mask into true, so callers can pass a masked modifier word:
// shiftKey, 512, sets the box to 1.
void setChecked(std::int16_t box, bool on)
{
    Host<XTOp::xdSetItemValue>(box, std::int32_t(on ? 1 : 0));
}

void createItems()
{
    for (const std::int16_t label : kLabels)
        Host<XTOp::xdCreateItem>(label, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    for (const std::int16_t popup :
        { std::int16_t(item::DoubleClick), std::int16_t(item::FunctionKey) })
        Host<XTOp::xdCreateItem>(popup, std::int32_t(XD_POPUP), 0, 0, 0);
    for (const std::int16_t box :
        { item::ShowDuplicates, item::ShowMasterPages, item::Shift, item::Option, item::Control })
        Host<XTOp::xdCreateItem>(box, std::int32_t(XD_CHECKBOX), 0, 0, 0);
    // Item 39 or item 41 is made, never both. openPanel tests the same flag, so it fills only the
    // one that exists.
    const bool rowHeights = MainForm().optionsChooseRowHeight;
    if (rowHeights)
        Host<XTOp::xdCreateItem>(item::RowHeight, std::int32_t(XD_POPUP), 0, 0, 0);
    else
        Host<XTOp::xdCreateItem>(item::ReadEPSInfo, std::int32_t(XD_CHECKBOX), 0, 0, 0);
    for (std::int16_t column = 0; column < kListColumnCount; ++column) {
        Host<XTOp::xdCreateItem>(
            std::int16_t(item::FirstColumnOption + column), std::int32_t(XD_POPUP), 0, 0, 0);
        Host<XTOp::xdCreateItem>(widthField(column), std::int32_t(XD_EDITTEXT), 0, 0, 0);
        // The same upper limit to which ColumnWidthOfText bounds a typed number.
        Host<XTOp::xdSetItemMaximum>(widthField(column), std::int32_t(kColumnWidthMost));
    }
    Host<XTOp::xdCreateItem>(item::ResetWindow, std::int32_t(XD_BUTTON), 0, 0, 0);
    for (const std::int16_t button : { item::About, item::UserGuide }) {
        if (!rowHeights)
            Host<XTOp::xdCreateItem>(button, std::int32_t(XD_BUTTON), 0, 0, 0);
    }
    Host<XTOp::xdCreateItem>(item::Close, std::int32_t(XD_PICTURE), kClosePicture, 0, 0);
    SetControlToolTip(item::Close, "Close the options");
}

void openPanel()
{
    setChecked(item::ShowMasterPages, SettingsBit(kShowMasterPagesBit));
    setChecked(item::ShowDuplicates, SettingsBit(kShowDuplicatesBit));
    if (MainForm().optionsChooseRowHeight) {
        LoadMenuFromNib(item::RowHeight, kRowHeightMenu, G_ResSpecRef);
        Host<XTOp::xdSetItemValue>(
            item::RowHeight, std::int32_t(Setting(PrefItem::listRowHeightChoice)));
    } else {
        setChecked(item::ReadEPSInfo, SettingsBit(kReadAdditionalEPSInfoBit));
    }
    LoadMenuFromNib(item::DoubleClick, kDoubleClickMenu, G_ResSpecRef);
    Host<XTOp::xdSetItemValue>(
        item::DoubleClick, std::int32_t(UserPrefs().integer(PrefItem::doubleClickAction)));
    const keyinforec key = StoredShortcut();
    LoadMenuFromNib(item::FunctionKey, kFunctionKeyMenu, G_ResSpecRef);
    // A negative key number is raised to 0, so the pop-up is never given a negative value.
    Host<XTOp::xdSetItemValue>(
        item::FunctionKey, std::max<std::int32_t>(FunctionKeyNumber(key.virtualKey), 0));
    setChecked(item::Shift, key.modifiers & shiftKey);
    setChecked(item::Option, key.modifiers & optionKey);
    setChecked(item::Control, key.modifiers & controlKey);
    for (std::int16_t column = 0; column < kListColumnCount; ++column) {
        const auto popup = std::int16_t(item::FirstColumnOption + column);
        LoadMenuFromNib(popup, kColumnOptionMenu, G_ResSpecRef);
        const std::int64_t option = Setting(PrefItem::columnOptions, std::size_t(column));
        Host<XTOp::xdSetItemValue>(popup, std::int32_t(option));
        // Option 0 hides the column, so its width cannot be edited until
        // HandleColumnOptionsPopUpSelection enables the field again.
        if (option == 0)
            Disable1Control(widthField(column));
    }
    // Needs G_OPTIONSDIALOGID to be set already, since the call returns at once while it is 0.
    UpdateColumnWidthsFields();
}

void widthEditDone(std::int16_t field)
{
    // Cleared before the range check, so the end of an edit in any field resets what itemAction
    // set.
    G_USERACTIONONCOLUMNWIDTHFIELD = 0;
    if (field < item::FirstColumnWidth || field > item::LastColumnWidth)
        return;
    LocalString text;
    xd_edt_get(field, &text, 0, 0);
    // Text that is no number leaves the stored width as it was. For example, "80.5" in field 27
    // stores 81 for column 2.
    if (const std::optional<std::int16_t> width = ColumnWidthOfText(text.toQString()))
        SetSetting(PrefItem::columnWidths, *width, std::size_t(field - item::FirstColumnWidth));
    // The switch comes after the text has been read, because the field belongs to the panel and
    // the list to the main dialog.
    const CurrentDialog main(g_orvelladlgid);
    SetListViewColumnWidths();
}

// The display list of the stored filters, sorted, shown and counted.
void showRebuiltList()
{
    // The setting holds a column index, while the header click wants an item ID, hence the
    // conversion.
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
    ForceWapListRedraw();
    SetPictureCountAndSelectedTextField();
}

// Shared by both filter boxes. It is told nothing about the filter, so the settings bit must be
// stored before the call, as itemAction does. Editing ends and the selection is dropped before the
// rows change under them.
void filterChanged()
{
    ForceLoseFocusOnAnyEditField();
    DeselectAllListRows();
    showRebuiltList();
}

void itemAction(std::int16_t it)
{
    switch (it) {
    case item::DoubleClick:
        UserPrefs().setInteger(PrefItem::doubleClickAction, ItemValue(item::DoubleClick, 0));
        return;
    case item::ShowDuplicates:
    case item::ShowMasterPages:
    case item::ReadEPSInfo: {
        const int bit = it == item::ShowDuplicates ? kShowDuplicatesBit
            : it == item::ShowMasterPages          ? kShowMasterPagesBit
                                                   : kReadAdditionalEPSInfoBit;
        // The box is read while the panel is still current; after the next statement item numbers
        // refer to the main dialog. The filters only rebuild the display list, but the EPS option
        // changes what is read from the document and so needs the records made anew.
        SetSettingsBit(bit, MyIsBtnChecked(it));
        const CurrentDialog main(g_orvelladlgid);
        if (it == item::ReadEPSInfo)
            HandleClickOnReadAdditionalEPSInfo(Records());
        else if (it == item::ShowDuplicates)
            HandleClickOnShowDuplicates();
        else
            HandleClickOnShowMasterPagePictures();
        return;
    }
    case item::FunctionKey:
    case item::Shift:
    case item::Option:
    case item::Control:
        HandleUserActionInShortcutControls();
        return;
    case item::RowHeight: {
        // Stored ahead of SetListViewRowHeight, which is passed no height. The list is filled
        // again afterwards for the new rows.
        SetSetting(PrefItem::listRowHeightChoice, ItemValue(item::RowHeight, 0));
        const CurrentDialog main(g_orvelladlgid);
        SetListViewRowHeight();
        FillWapList();
        return;
    }
    case item::ResetWindow: {
        const CurrentDialog main(g_orvelladlgid);
        SetMainDialogWindowRect(MainForm().window.defaultRect);
        return;
    }
    case item::Close: {
        const CurrentDialog main(g_orvelladlgid);
        // Works as a toggle: this panel's bit is set while it is open, so a click for its own page
        // closes it.
        HandleClickOnPanelButton(MainForm().optionsPage);
        return;
    }
    case item::About:
        Host<XTOp::xdOpenDialog>(gXtaboutwapcbcode, 0, 0);
        return;
    case item::UserGuide:
        LaunchUserGuide();
        return;
    default:
        break;
    }
    // The column items are told apart by range. Item 13 is the pop-up of column 2, while item 27
    // is its width field and only marks an edit as under way; the width is stored later, in
    // widthEditDone.
    if (it >= item::FirstColumnOption && it <= item::LastColumnOption) {
        HandleColumnOptionsPopUpSelection(it);
    } else if (it >= item::FirstColumnWidth && it <= item::LastColumnWidth) {
        // The host ends the edit on Return and Enter itself.
        G_USERACTIONONCOLUMNWIDTHFIELD = 1;
    }
}

} // namespace

XTError OptionsWap(void* cbparam)
{
    // Static because it never changes between messages. It holds the addresses of the two globals,
    // so the shared procedure can set them when the dialog gets its ID and reset them on closing.
    static const PanelDialogProc proc { kOptionsDialog, &G_OPTIONSDIALOGID, &G_OPTIONSWINDOWPTR,
        createItems, openPanel,
        [](const xdwapparamrec& record) { itemAction(std::int16_t(record.item)); }, widthEditDone };
    return RunPanelDialogProc(proc, cbparam);
}

void HandleClickOnShowMasterPagePictures()
{
    filterChanged();
}

void HandleClickOnShowDuplicates()
{
    filterChanged();
}

void HandleClickOnReadAdditionalEPSInfo(DialogRecords& records)
{
    ForceLoseFocusOnAnyEditField();
    DeselectAllListRows();
    // The visible list is emptied before the records are disposed of, so that no row is left
    // standing for a record that is gone.
    EmptyList(VisibleListItem());
    records.dispose();
    // On failure the visible list stays empty, and only the count text is brought into line with
    // it.
    if (!AllocateDialogRecords(records)) {
        SetPictureCountAndSelectedTextField();
        return;
    }
    // The full list must exist before the display list is drawn from it and sorted.
    records.buildFullList();
    showRebuiltList();
}

void HandleUserActionInShortcutControls()
{
    HandleUserActionInShortcutControls(
        { item::FunctionKey, item::Shift, item::Option, item::Control });
}

void HandleUserActionInShortcutControls(const ShortcutControls& controls)
{
    // Starts from the stored shortcut, so the parts without a control survive. The item numbers
    // are looked up in the current dialog, which must be the one that owns these controls.
    SetStoredShortcut(ShortcutOfControls(StoredShortcut(), ItemValue(controls.functionKey, 0),
        MyIsBtnChecked(controls.shift), MyIsBtnChecked(controls.option),
        MyIsBtnChecked(controls.control)));
}

void HandleColumnOptionsPopUpSelection(std::int16_t popup)
{
    const auto column = std::int16_t(popup - item::FirstColumnOption);
    const auto element = std::size_t(column);
    const auto option = std::int16_t(ItemValue(popup, 0));
    // Compares with the option still stored from before. Going from 0 to 3 gives width 70 and an
    // enabled field; from 3 to 0, width 0 and a disabled one; from 3 to 5 at width 120, the width
    // stays 120 and the field is not touched.
    const ColumnOptionChange change
        = ChangeOfColumnOption(std::int16_t(Setting(PrefItem::columnOptions, element)), option,
            std::int16_t(Setting(PrefItem::columnWidths, element)));
    SetSetting(PrefItem::columnWidths, change.width, element);
    // Tests whether there is a new state at all; the state itself is the dereferenced value below.
    if (change.fieldEnabled) {
        SetEditControlText(widthField(column), QString::number(change.width));
        if (*change.fieldEnabled)
            Enable1Control(widthField(column));
        else
            Disable1Control(widthField(column));
    }
    // Written only now, since the change above had to be worked out from the old option.
    SetSetting(PrefItem::columnOptions, option, element);
    // From here on the main dialog's items are meant, so the panel's width field had to be updated
    // earlier.
    const CurrentDialog main(g_orvelladlgid);
    SetListColumnTitle(column, option);
    SetListViewColumnWidths();
    // The sort column now shows something else, so the present order no longer fits it. A change
    // to another column leaves the order valid.
    if (column == Setting(PrefItem::sortColumn))
        HandleClickOnColumnHeader(GetColumnHeaderItemIDByColumnIndex(column));
}

void UpdateColumnWidthsFields()
{
    if (!G_OPTIONSDIALOGID)
        return;
    // Makes the panel current itself, so it can be called while the main dialog is.
    const CurrentDialog options(G_OPTIONSDIALOGID);
    for (std::int16_t column = 0; column < kListColumnCount; ++column)
        SetEditControlText(widthField(column),
            QString::number(Setting(PrefItem::columnWidths, std::size_t(column))));
}

void RepositionOptionsPanelControls()
{
    // A closed panel passes dialog 0, for which the helper does nothing.
    RepositionPanelCloseItem(G_OPTIONSDIALOGID, MainForm().optionsPage, item::Close);
}

} // namespace carbon
