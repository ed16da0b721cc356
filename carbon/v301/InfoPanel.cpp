/*
 * Shows the one picture selected in the main dialog's list in a separate panel and takes changes
 * to its name and print status back. LeftPlacardWap passes the dialog messages to a
 * PanelDialogProc, whose callbacks create the items, open the panel and act on them. Changes of
 * name, unit, print status and editing setting end in DisplaySelectedRowInLeftPlacard, which reads
 * the selection again and refills the panel. Host calls work on the current dialog, so
 * CurrentDialog scopes switch between the two dialogs. An empty selection and several pictures
 * both give the empty panel.
 */
#include "carbon/v301/InfoPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/DialogRecords.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/InfoPanelHooks.h"
#include "carbon/common/InfoPanelRules.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/PanelDialogProc.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/common/files/FinderReveal.h"
#include "carbon/common/files/FolderDate.h"
#include "carbon/v301/InfoPanelState.h"
#include "carbon/v5/InPlaceRename.h"
#include "carbon/v5/InfoPanel.h"
#include "carbon/v5/InfoPanelLists.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/RenamePictures.h"
#include "carbon/v5/SearchPanelViews.h"
#include "platform/appkit/AlertService.h"
#include "platform/carbon/ControlManager.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/HFSPath.h"

#include <QWidget>

#include <span>

namespace carbon::v301 {

// Filled in through the address given to PanelDialogProc. While it is zero,
// DisplaySelectedRowInLeftPlacard returns at once.
std::int32_t G_LEFTPLACARDDIALOGID = 0;

namespace {

using namespace v5;
using xtkit::XTOp;

constexpr std::int16_t kInfoDialog = 25301;
constexpr std::int16_t kUnitMenu = 25208;
constexpr std::int16_t kPrintString = 91;
constexpr std::int16_t kSuppressString = 92;
constexpr std::int16_t kSuppressedString = 101;
constexpr std::int16_t kButtonUsable = 25316;
constexpr std::int16_t kButtonUnusable = 25317;
constexpr std::int16_t kStatusOK = 25304;
constexpr std::int16_t kStatusMissing = 25305;
constexpr std::int16_t kStatusOther = 25303;
constexpr std::uint64_t kNameEditingBit = 0x1;
constexpr std::int32_t kReturnKey = 36;
constexpr std::int32_t kEnterKey = 76;
constexpr std::int16_t kPreviewInset = 3;
// The main dialog's search field, which takes a missing picture's name.
constexpr std::int16_t kSearchField = 28;

namespace item {
// The numbers are also part of the widget names, such as "item54", which panelPage and
// SetControlStyleWithOSCalls look up.
enum : std::int16_t {
    Preview = 1,
    NameField = 3,
    Path = 5,
    PrintText = 29,
    PrintButton = 30,
    FontsButton = 33,
    ColorsButton = 36,
    StatusIcon = 38,
    NameEditing = 52,
    UnitButton = 53,
    NameText = 54,
    // The width of this label sets which items are styled as labels.
    LabelWidth = 20,
    // The menus, shown beside their buttons.
    FontsPopUp = 901,
    ColorsPopUp = 902,
    PrintPopUp = 903,
    UnitPopUp = 904,
};
} // namespace item

// Pairs a static text item with the attribute whose text it shows. The table kFields is walked
// when the items are created, when a picture is shown and when the panel is emptied, so a pair
// added there takes part in all three.
struct AttributeField {
    std::int16_t item;
    std::int16_t attribute;
};

constexpr AttributeField kFields[] = {
    { 7, kPage },
    { 9, kFileSize },
    { 11, kDimensions },
    { 13, kAngle },
    { 15, kScaling },
    { 17, kModified },
    { 19, kFormat },
    { 21, kColorModel },
    { 23, kResolution },
    { 25, kEffectiveResolution },
    { 27, kApplication },
    { 32, kHostEPSFonts },
    { 35, kEPSColors },
    { 39, kLinkStatus },
    { 41, kProfile },
    { 43, kComment },
    { 45, kCameraModel },
    { 47, kFocalLength },
    { 49, kISOSpeed },
    { 51, kExposure },
};

constexpr std::int16_t kLabels[]
    = { 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 31, 34, 37, 40, 42, 44, 46, 48, 50 };

constexpr std::int16_t kPictureButtons[]
    = { item::PrintButton, item::FontsButton, item::ColorsButton, item::UnitButton };

constexpr std::int16_t kPopUps[]
    = { item::Path, item::FontsPopUp, item::ColorsPopUp, item::PrintPopUp, item::UnitPopUp };

void beep()
{
    appkit::alertService().beep();
}

bool nameEditing()
{
    return UserPrefs().integer(PrefItem::flags) & kNameEditingBit;
}

// The main dialog's selection: 0 none, 1 several, 2 one, with its first row.
struct Selection {
    std::int16_t type = 0;
    std::int32_t row = -1;
};

Selection selection()
{
    // The list calls work on the current dialog, so the main dialog is made current here. The
    // result is built before the guard is destroyed at the end of the scope.
    const CurrentDialog main(g_orvelladlgid);
    return { GetListSelectionType(), GetListFirstSelectionExtended() };
}

// Null unless exactly one picture is selected. The pointer leads into the display list, so it
// holds only until the rows are read again.
const picinfo* onePicture(const Selection& selected)
{
    return selected.type == 2 && selected.row >= 0 ? &PicLists<picinfo>().display[selected.row]
                                                   : nullptr;
}

QString attributeText(std::int32_t row, std::int16_t attribute)
{
    return Records().attributeText(row, attribute).toQString();
}

bool isMissing(const picinfo& picture)
{
    return picture[kLinkStatus].value[0] == XT_CARBON_MISSING;
}

bool hasDiskFile(const picinfo& picture)
{
    return picture[kDiskFile].value[0] != kNoDiskFile;
}

void setEnabled(std::int16_t id, bool enabled)
{
    if (enabled)
        Enable1Control(id);
    else
        Disable1Control(id);
}

// Changes the button's picture together with its enabled state, so that the two cannot disagree.
void setPictureButton(std::int16_t button, bool usable)
{
    SetOnePCBItemPictureMetalist(button, usable ? kButtonUsable : kButtonUnusable);
    setEnabled(button, usable);
}

// The panel's page: the tab page holding its name items, whichever tab item embeds it.
QWidget* panelPage()
{
    XTWindowRef window = nullptr;
    if (!G_LEFTPLACARDDIALOGID
        || Host<XTOp::xdDialogWindow>(G_LEFTPLACARDDIALOGID, &window) != XT_NOERR || !window)
        return nullptr;
    QWidget* root = QWidgetOfControlRef(GetRootControl(window));
    if (!root)
        return nullptr;
    // Item 54 is the name text and item 52 the name-editing check box. A page is accepted when
    // both are its direct children, which tells it apart from other pages with an item 54.
    for (QWidget* name : root->findChildren<QWidget*>(QStringLiteral("item54"))) {
        QWidget* page = name->parentWidget();
        if (page && page->objectName().startsWith(QLatin1String("page"))
            && page->findChild<QWidget*>(QStringLiteral("item52"), Qt::FindDirectChildrenOnly))
            return page;
    }
    return nullptr;
}

// Styled once its window shows it.
bool g_styled = false;

// Labels (the items as wide as item 20) 9-point bold and right-aligned, the rest 10-point.
void SetControlStyleWithOSCalls()
{
    // A page that is not there yet leaves g_styled false, so the next display tries again. Once
    // the styling is done, this returns early until openPanel clears the flag.
    QWidget* page = g_styled ? nullptr : panelPage();
    if (!page)
        return;
    g_styled = true;
    const QWidget* label
        = page->findChild<QWidget*>(QStringLiteral("item%1").arg(item::LabelWidth));
    // Without item 20 the width is -1, which no widget has, so each item gets the plain 10-point
    // style.
    const int labelWidth = label ? label->width() : -1;
    for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->objectName().startsWith(QLatin1String("item")))
            continue;
        const bool isLabel = child->width() == labelWidth;
        ControlFontStyleRec style;
        // The justification bit is set for labels alone; for the other items style.just is filled
        // in but not applied.
        style.flags = SInt16(
            kControlUseSizeMask | kControlUseFaceMask | (isLabel ? kControlUseJustMask : 0));
        style.size = isLabel ? 9 : 10;
        style.style = isLabel ? bold : normal;
        style.just = isLabel ? teFlushRight : teFlushDefault;
        SetControlFontStyle(ControlRefOfQWidget(child), style);
    }
}

// Uses the same kFields and kLabels tables that showOne and showNone walk, so the items created
// and the items updated stay in step.
void createItems()
{
    Host<XTOp::xdCreateItem>(item::Preview, std::int32_t(XD_USERITEM), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::NameField, std::int32_t(XD_EDITTEXT), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::NameText, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::NameEditing, std::int32_t(XD_CHECKBOX), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::PrintText, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    for (const AttributeField& field : kFields)
        Host<XTOp::xdCreateItem>(field.item, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    for (const std::int16_t label : kLabels)
        Host<XTOp::xdCreateItem>(label, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    // The buttons start with the unusable picture; the first display in openPanel sets them for
    // the selection.
    for (const std::int16_t button : kPictureButtons)
        Host<XTOp::xdCreateItem>(button, std::int32_t(XD_PICTUREBUTTON), kButtonUnusable, 0, 0);
    Host<XTOp::xdCreateItem>(item::StatusIcon, std::int32_t(XD_PICTURE), kStatusOther, 0, 0);
    for (const std::int16_t popup : kPopUps)
        Host<XTOp::xdCreateItem>(popup, std::int32_t(XD_POPUP), 0, 0, 0);
}

void openPanel()
{
    SetSetting(PrefItem::infoPanelDialog, G_LEFTPLACARDDIALOGID);
    LoadMenuFromNib(item::UnitPopUp, kUnitMenu, G_ResSpecRef);
    Host<XTOp::xdSetItemValue>(item::NameEditing, nameEditing() ? 1 : 0);
    if (!nameEditing())
        Hide1Control(item::NameField);
    // Through these hooks other code can refresh the panel or use its reveal and show actions
    // without knowing this version. LeftPlacardWap empties them when the panel closes.
    LeftPlacardHooks() = { DisplaySelectedRowInLeftPlacard, HandleClickOnRevealInFoldertButton,
        HandleClickOnShowInDocumentButton };
    // A panel opened again has to be styled again, so the flag is cleared before the display that
    // does it.
    g_styled = false;
    DisplaySelectedRowInLeftPlacard();
}

void handlePathChoice(std::int32_t row)
{
    const Selection selected = selection();
    const picinfo* picture = onePicture(selected);
    const QString path = picture ? picture->path.toQString() : QString();
    // The chosen row becomes a partial HFS path, then a POSIX path, then an FSSpec to reveal. A
    // failure at any step skips the rest and ends in one beep; without a single selected picture
    // the path starts out empty.
    const std::optional<QString> partial = PathOfFileFirstRow(path, row);
    const std::optional<QString> posix = partial ? POSIXPathFromHFSPath(*partial) : std::nullopt;
    FSSpec folder;
    if (!posix || FSSpecForPath(*posix, &folder) != noErr || !MyRevealFolder(folder))
        beep();
    // Whatever the outcome, the pop-up goes back to its last row, the one fillPathPopUp selects.
    // With five rows that is value 4.
    std::int32_t rows = 0;
    Host<XTOp::xdRowCount>(item::Path, &rows);
    Host<XTOp::xdSetItemValue>(item::Path, rows - 1);
}

// The print statuses, the one every selected picture has checked.
void showPrintPopUp()
{
    std::int32_t printing = 0;
    std::int32_t suppressed = 0;
    {
        // Counting needs the main dialog current, while the pop-up filled below belongs to the
        // panel, so the guard ends with this block.
        const CurrentDialog main(g_orvelladlgid);
        for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
             row = GetListNextSelectionExtended(row))
            ++(Records().facts(row).printSuppressed ? suppressed : printing);
    }
    // With nothing selected there is no status to show, and the pop-up stays closed.
    if (printing + suppressed == 0)
        return;
    FillPanelPopUp(
        item::PrintPopUp, { GetStringText(kPrintString), GetStringText(kSuppressString) });
    Host<XTOp::xdSetItemValue>(item::PrintPopUp, CheckedPrintStatusRow(printing, suppressed));
    Host<XTOp::xdSetFocus>(item::PrintPopUp);
}

void showEPSPopUp(std::int16_t popup, std::int16_t attribute, EPSList list)
{
    const picinfo* picture = onePicture(selection());
    // The same test as counted in showOne, which decides whether the button is usable: the cell
    // has to be valid and its count above zero.
    if (!picture || (*picture)[attribute].state != kCellValid
        || (*picture)[attribute].value[0] <= 0)
        return;
    FillPanelPopUp(popup, HostEPSNames(picture->header.boxID, list));
    Host<XTOp::xdSetFocus>(popup);
}

void handleUnitChoice(std::int32_t row)
{
    // The menu row itself is stored as the unit, and the unit button selects that row again from
    // the preference. Reordering the menu would change what stored values mean.
    UserPrefs().setInteger(PrefItem::dimensionsUnit, row);
    DisplaySelectedRowInLeftPlacard();
    // The list belongs to the main dialog, so that dialog has to be current for the redraw.
    const CurrentDialog main(g_orvelladlgid);
    ForceWapListRedraw();
}

void itemAction(const xdwapparamrec& record)
{
    // Pop-up items also send other events; their data2 is used as a row only when this is true.
    const bool chosen = record.data == XDE_ROWCHOSEN;
    switch (record.item) {
    case item::NameField:
        if (record.data == kReturnKey || record.data == kEnterKey) {
            // The focus leaves the field before the name is taken over. If that already ran the
            // lost-focus callback, the field has been reset to the picture's name and the second
            // call finds nothing to rename.
            Host<XTOp::xdSetFocus>(std::int16_t(-1));
            HandlePicNameEditFieldLostFocus();
        }
        break;
    case item::Path:
        if (chosen)
            handlePathChoice(record.data2);
        break;
    case item::PrintButton:
        showPrintPopUp();
        break;
    case item::FontsButton:
        showEPSPopUp(item::FontsPopUp, kHostEPSFonts, EPSList::fonts);
        break;
    case item::ColorsButton:
        showEPSPopUp(item::ColorsPopUp, kEPSColors, EPSList::colours);
        break;
    case item::NameEditing: {
        const auto flags = std::uint64_t(UserPrefs().integer(PrefItem::flags));
        const std::uint64_t on = MyIsBtnChecked(item::NameEditing) ? kNameEditingBit : 0;
        // Replaces the one bit and keeps the others: flags 0x6 become 0x7 when the box is checked,
        // and 0x7 becomes 0x6 when it is not.
        UserPrefs().setInteger(PrefItem::flags, std::int64_t((flags & ~kNameEditingBit) | on));
        DisplaySelectedRowInLeftPlacard();
        break;
    }
    case item::UnitButton:
        // Selects the stored unit before the pop-up is shown, so it opens on the one in use.
        Host<XTOp::xdSetItemValue>(
            item::UnitPopUp, std::int32_t(UserPrefs().integer(PrefItem::dimensionsUnit)));
        Host<XTOp::xdSetFocus>(item::UnitPopUp);
        break;
    case item::PrintPopUp:
        if (chosen) {
            HandlePrintStatusPopUpSelection(record.data2);
            DisplaySelectedRowInLeftPlacard();
        }
        break;
    case item::UnitPopUp:
        if (chosen)
            handleUnitChoice(record.data2);
        break;
    default:
        break;
    }
}

void drawPreview(const picinfo* picture)
{
    const boxid32 box = picture ? picture->header.boxID : 0;
    if (!picture) {
        // A null image clears the preview of the picture shown before.
        Host<XTOp::xdDrawItemImage>(item::Preview, XTImageRef(nullptr), nullptr);
        return;
    }
    // When the box has no preview to draw, the host is asked to rebuild it and the drawing is
    // tried one more time. There is no further attempt, so a box without a preview cannot cause a
    // loop.
    if (!DrawBoxPreviewInItem(item::Preview, box, kPreviewInset)) {
        Host<XTOp::pictureCarbonRebuildPreview>(box);
        DrawBoxPreviewInItem(item::Preview, box, kPreviewInset);
    }
}

// Selects the last row: value 3 for four rows, and -1 when there are none.
void fillPathPopUp(const PanelNameState& state)
{
    FillPanelPopUp(item::Path, state.pathRows, state.pathRowsEnabled);
    Host<XTOp::xdSetItemValue>(item::Path, std::int32_t(state.pathRows.size()) - 1);
}

// Every item enabled, the texts and pictures of the one picture; its name for the main
// dialog's search field when it is missing.
std::optional<QString> showOne(std::int32_t row, const picinfo& picture)
{
    const QString name = attributeText(row, kName);
    const PanelNameState state = PanelNameStateOf(
        { name, picture.path.toQString(), hasDiskFile(picture), isMissing(picture) },
        nameEditing());
    // The edit field and the static text stand in for each other. One of them is hidden here,
    // while both get the name below, so neither keeps the text of an earlier picture.
    if (state.editFieldShown) {
        Hide1Control(item::NameText);
        setEnabled(item::NameField, state.editFieldEnabled);
    } else {
        Hide1Control(item::NameField);
        Enable1Control(item::NameText);
    }
    SetEditControlText(item::NameField, name);
    SetStaticControlText(item::NameText, name);
    fillPathPopUp(state);
    for (const AttributeField& field : kFields)
        SetStaticControlText(field.item, attributeText(row, field.attribute));
    // Any nonzero status counts as suppressed. The wording is kSuppressedString, for the state,
    // where the pop-up offers kSuppressString as the choice.
    SetStaticControlText(item::PrintText,
        GetStringText(picture[kPrintStatus].value[0] ? kSuppressedString : kPrintString));
    for (const std::int16_t label : kLabels)
        Enable1Control(label);
    // The state is tested before the value, because the number in a cell that is not valid says
    // nothing about fonts or colors.
    const auto counted = [&picture](std::int16_t attribute) {
        return picture[attribute].state == kCellValid && picture[attribute].value[0] > 0;
    };
    setPictureButton(item::PrintButton, true);
    setPictureButton(item::UnitButton, true);
    setPictureButton(item::FontsButton, counted(kHostEPSFonts));
    setPictureButton(item::ColorsButton, counted(kEPSColors));
    const std::int32_t status = picture[kLinkStatus].value[0];
    // Any status besides OK and missing gets the third icon.
    SetOneSSIItemPictureMetalist(item::StatusIcon,
        status == XT_CARBON_OK            ? kStatusOK
            : status == XT_CARBON_MISSING ? kStatusMissing
                                          : kStatusOther);
    Enable1Control(item::StatusIcon);
    Enable1Control(item::NameEditing);
    // Returned and not set here, because the panel is the current dialog and the search field
    // belongs to the main dialog.
    return state.searchText;
}

// The counterpart of showOne for no picture or several. An item that showOne fills or enables has
// to be cleared or disabled here too, or it would keep showing the last picture.
void showNone()
{
    SetEditControlText(item::NameField, {});
    SetStaticControlText(item::NameText, {});
    SetStaticControlText(item::PrintText, {});
    for (const AttributeField& field : kFields)
        SetStaticControlText(field.item, {});
    MyEmptyPopUp(item::Path);
    // Follows the name-editing setting as showOne does, so the panel keeps the same kind of name
    // item when the selection becomes empty.
    if (nameEditing()) {
        Hide1Control(item::NameText);
        Disable1Control(item::NameField);
    } else {
        Hide1Control(item::NameField);
        Disable1Control(item::NameText);
    }
    for (const std::int16_t label : kLabels)
        Disable1Control(label);
    for (const std::int16_t button : kPictureButtons)
        setPictureButton(button, false);
    Disable1Control(item::Path);
    Disable1Control(item::NameEditing);
    Hide1Control(item::StatusIcon);
}

} // namespace

XTError LeftPlacardWap(void* cbparam)
{
    // Static, so it is built on the first message and serves all later ones. The last callback
    // gets the number of an item, and only the name field has something to save.
    static const PanelDialogProc proc { kInfoDialog, &G_LEFTPLACARDDIALOGID, nullptr, createItems,
        openPanel, itemAction, [](std::int16_t id) {
            if (id == item::NameField)
                HandlePicNameEditFieldLostFocus();
        } };
    // Emptied before the closing message is processed, so that nothing calls into the panel while
    // it goes away.
    if (static_cast<xdwapparamrec*>(cbparam)->message == XDM_CLOSING)
        LeftPlacardHooks() = {};
    return RunPanelDialogProc(proc, cbparam);
}

void DisplaySelectedRowInLeftPlacard()
{
    if (!G_LEFTPLACARDDIALOGID)
        return;
    // Tried on each display because the page may not exist yet when the panel opens.
    SetControlStyleWithOSCalls();
    const Selection selected = selection();
    const picinfo* picture = onePicture(selected);
    std::optional<QString> searchText;
    {
        // The guard ends with this block, before the main dialog is made current for the search
        // field.
        const CurrentDialog panel(G_LEFTPLACARDDIALOGID);
        drawPreview(picture);
        if (picture) {
            Enable1Control(item::Path);
            searchText = showOne(selected.row, *picture);
        } else {
            showNone();
        }
    }
    // Without a text the search field is left alone, so what the user typed there survives
    // selecting a picture that is not missing.
    if (searchText) {
        const CurrentDialog main(g_orvelladlgid);
        SetEditControlText(kSearchField, *searchText);
    }
}

void HandlePicNameEditFieldLostFocus()
{
    const Selection selected = selection();
    const picinfo* picture = onePicture(selected);
    // With no picture or several there is no single record the typed name could belong to.
    if (!picture)
        return;
    // The name field read and reset below is the panel's, whichever dialog was current when the
    // focus was lost.
    const CurrentDialog panel(G_LEFTPLACARDDIALOGID);
    const QString current = attributeText(selected.row, kName);
    LocalString typed;
    xd_edt_get(item::NameField, &typed, 0, 0);
    // A name that cannot be used is dropped, and the field goes back to the one in the record.
    if (!IsInPlaceNameAcceptable(typed.toQString())) {
        beep();
        SetEditControlText(item::NameField, current);
        return;
    }
    // Leaving the field without a change ends here, so no rename is started and the list is not
    // redrawn.
    if (typed.toQString() == current)
        return;
    // Hidden and shown again, the field gives up the keyboard focus.
    Hide1Control(item::NameField);
    // A copy: the rename reads the rows again.
    v301::HandleRenamePicture(picinfo(*picture), typed);
    {
        const CurrentDialog main(g_orvelladlgid);
        ForceWapListRedraw();
    }
    // Fills the field from the records again, so it shows the name they hold now, whether or not
    // the rename succeeded.
    DisplaySelectedRowInLeftPlacard();
}

XTError HandleRenamePicture(const picinfo& record, const LocalString& newName)
{
    // Taken before the rename, since the old name and the old path are needed to tell what it
    // changes.
    const RenamePicture picture = RenamePictureOf(record, false);
    const QString name = newName.toQString();
    // True when a file on disk is to get a different name. A picture without a disk file or path,
    // an unchanged name and an unacceptable one leave the folder as it is.
    const bool renames = picture.hasDiskFile == 1 && !picture.posixPath.isEmpty()
        && name != picture.name && IsInPlaceNameAcceptable(name);
    const XTError result = v5::HandleRenamePicture(record, newName);
    // The folder of the old path is the right one to refresh, as an in-place rename keeps the file
    // in its folder. After a failure the result is passed on and no folder is updated.
    if (result == XT_NOERR && renames)
        UpdateFinderFolder(filemanager::folderOfPath(picture.posixPath));
    return result;
}

} // namespace carbon::v301
