/*
 * Runs the information panel, which shows the attributes of the picture selected in the main list
 * and offers actions on it. LeftPlacardWapWith passes host messages to a dialog procedure that
 * makes the items, styles them on opening and sends item events to the handlers here. Handlers
 * that change a preference or a picture finish with DisplaySelectedRowInLeftPlacard, which reads
 * the selection again and refills the items. List calls need the main dialog current and item
 * calls the panel, hence the scoped CurrentDialog objects. The dialog id, the form, two control
 * references and their colours are shared at file level.
 */
#include "carbon/v5/InfoPanel.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/HostBoxes.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/InfoPanelHooks.h"
#include "carbon/common/InfoPanelRules.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/PanelDialogProc.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v5/AttributeTexts.h"
#include "carbon/v5/InPlaceRename.h"
#include "carbon/v5/InfoPanelLists.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/SearchPanelControls.h"
#include "carbon/v5/StatusRecheck.h"
#include "platform/appkit/AlertService.h"
#include "platform/carbon/ControlManager.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/launchservices/Reveal.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <span>

namespace carbon::v5 {

// Zero means that no panel is open: DisplaySelectedRowInLeftPlacard and InfoPanelPictureName
// return at once on it. The dialog procedure is given the addresses of both variables.
std::int32_t G_LEFTPLACARDDIALOGID = 0;
XTWindowRef G_LEFTPLACARDWINDOWPTR = nullptr;

namespace {

using xtkit::XTOp;

constexpr std::int16_t kInfoDialog = 25301;
constexpr std::int16_t kUnitStringList = 25208;
constexpr std::int16_t kPrintsString = 67;
constexpr std::int16_t kSuppressString = 68;
constexpr std::int16_t kSuppressedString = 71;
constexpr std::int16_t kPopUpUsable = 25602;
constexpr std::int16_t kPopUpUnusable = 25604;
constexpr std::int16_t kRenamingOff = 25400;
constexpr std::int16_t kRenamingOn = 25401;
constexpr std::uint64_t kAllowRenamingBit = 0x1;
constexpr std::int32_t kReturnKey = 36;
constexpr std::int32_t kEnterKey = 76;
// RGBColor channels run from 0 to 65535, so an eight-bit grey is multiplied by 257: 170 * 257 =
// 43690.
constexpr RGBColor kPreviewGrey { 43690, 43690, 43690 };
constexpr RGBColor kWhite { 65535, 65535, 65535 };
constexpr RGBColor kHeadingGrey { 39321, 39321, 39321 };
constexpr RGBColor kHeadingBack { 10814, 10814, 10814 };
constexpr RGBColor kLabelGrey { 30583, 30583, 30583 };
constexpr RGBColor kNameBack { 26985, 26985, 26985 };

namespace item {
// These numbers are the host's item ids and are also parsed back out of the widgets' object names
// when the panel is styled, so an id moved into or out of the heading range changes its look too.
enum : std::int16_t {
    Preview = 1,
    NameField = 3,
    Dimensions = 11,
    PrintStatus = 29,
    PrintButton = 30,
    FontsButton = 33,
    ColorsButton = 36,
    Status = 39,
    UnitButton = 53,
    Swatch = 60,
    EmbeddedButton = 68,
    NameText = 80,
    CreatorIcon = 100,
    FileIcon = 101,
    NameBack = 500,
    Decoration = 601,
    Renaming = 602,
    PathButton = 603,
    RevealButton = 604,
    ShowButton = 605,
    FirstDecoration = 700,
    FirstHeading = 800,
    LastMadeHeading = 803, // the panel's four sections
    LastHeading = 810,
    // The pop-ups the panel makes, beside their buttons.
    FontsPopUp = 901,
    ColorsPopUp = 902,
    PrintPopUp = 903,
    UnitPopUp = 904,
    PathPopUp = 905,
};
} // namespace item

// Ties a static text item to the attribute whose text it shows. One row in the table below is
// enough for a new field: createItems makes it, showOne fills it and showNone empties it.
struct AttributeField {
    std::int16_t item;
    std::int16_t attribute;
};

constexpr AttributeField kFields[] = {
    { 7, kPage },
    { 9, kFileSize },
    { item::Dimensions, kDimensions },
    { 13, kAngle },
    { 15, kScaling },
    { 17, kModified },
    { 19, kFormat },
    { 21, kColorModel },
    { 23, kResolution },
    { 25, kEffectiveResolution },
    { 27, kApplication },
    { 58, kApplicationVersion },
    { 32, kHostEPSFonts },
    { 67, kFileEPSFonts },
    { 35, kEPSColors },
    { item::Status, kLinkStatus },
    { 41, kProfile },
    { 43, kComment },
    { 45, kCameraModel },
    { 47, kFocalLength },
    { 49, kISOSpeed },
    { 51, kExposure },
    { 61, kFinderLabel },
    { 55, kKind },
    { 63, kLayer },
};

// The labels disabled without one picture, then the rest of the labels.
constexpr std::int16_t kDisabledLabels[]
    = { 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 40, 42, 44, 46, 48, 50 };
// These are made and styled like the labels above, but showOne and showNone leave their enabled
// state alone.
constexpr std::int16_t kOtherLabels[] = { 26, 31, 34, 38, 54, 57, 59, 62, 66 };

// A button drawn from two picture resources, one at rest and one while pressed.
struct ImageButton {
    std::int16_t item;
    std::int16_t picture;
    std::int16_t pressed;
    const char* tip;
};

// The order matters: the handlers pick the buttons by index 0, 1 and 2, and createItems takes the
// tip of button b from the form's entry b + 1.
constexpr ImageButton kImageButtons[] = {
    { item::PathButton, 25405, 25406, "Full path" },
    { item::RevealButton, 25410, 25411, "Reveal in folder" },
    { item::ShowButton, 25415, 25416, "Reveal in document" },
};

// The first tip belongs to the renaming switch, the other three to the image buttons in table
// order. The function supplies the names for the embedded fonts pop-up, so another form can take
// them from elsewhere.
const InfoPanelForm kVersion5Form {
    { "Rename single picture", kImageButtons[0].tip, kImageButtons[1].tip, kImageButtons[2].tip },
    [](const picinfo& picture) { return picture.epsFontNames; },
};

// The form of the procedure running.
const InfoPanelForm* g_form = &kVersion5Form;

// Returns a reference so that SetInfoPanelFileManagerBus can assign another connection. The
// session bus is asked for at the first call, even when that call comes from the setter.
QDBusConnection& fileManagerBus()
{
    static QDBusConnection bus = QDBusConnection::sessionBus();
    return bus;
}

// The two references are found by SetControlStyleWithOSCalls and set to null on closing. The
// colours outlive them, so a colour chosen while no control is known is applied at the next
// styling.
RGBColor G_STATUSCOLOR = StatusColor(XT_CARBON_OK);
ControlRef G_STATUSCONTROL = nullptr;
ControlRef G_FINDERLABELSWATCHCONTROL = nullptr;
RGBColor gSwatchColor = kNoFileSwatch;

void beep()
{
    appkit::alertService().beep();
}

bool renamingAllowed()
{
    return UserPrefs().integer(PrefItem::flags) & kAllowRenamingBit;
}

// Gives a pointer into the display list, or null when nothing is selected. The pointer holds only
// as long as the list is not rebuilt, so take a copy before calling anything that reads the rows
// again.
const picinfo* firstSelected(std::int32_t* row = nullptr)
{
    const CurrentDialog main(g_orvelladlgid);
    const std::int32_t first = GetListFirstSelectionExtended();
    if (row)
        *row = first;
    return first >= 0 ? &PicLists<picinfo>().display[first] : nullptr;
}

// The panel reads the result as 0 for no selection, 1 for several pictures and 2 for exactly one.
std::int16_t selectionType()
{
    const CurrentDialog main(g_orvelladlgid);
    return GetListSelectionType();
}

// Either sign is enough: a link status of missing, or a disk file cell that says there is none.
bool hasNoFile(const picinfo& picture)
{
    return picture[kLinkStatus].value[0] == XT_CARBON_MISSING
        || picture[kDiskFile].value[0] == kNoDiskFile;
}

QString attributeText(const picinfo& picture, std::int16_t attribute)
{
    LocalString text;
    GetPictureAttributeString(attribute, picture, text);
    return text.toQString();
}

// The panel's items live in the first pane of a tab control in the main window. Null while that
// window does not exist, so callers have to test the result.
ControlRef panelPane()
{
    if (!g_dlgwptr)
        return nullptr;
    return GetTabPane(FindControlByID(GetRootControl(g_dlgwptr), mainItem::InfoPanel), 1);
}

ControlRef panelControl(std::int16_t id)
{
    return FindControlByID(panelPane(), id);
}

// A null control is passed over, which lets callers hand in a lookup's result untested. Size, face
// and both colours are set each time; the justification counts only when centred, because
// otherwise its mask bit is left out.
void styleControl(
    ControlRef control, SInt16 size, bool heavy, RGBColor fore, RGBColor back, bool centred = false)
{
    if (!control)
        return;
    ControlFontStyleRec style;
    style.flags = SInt16(kControlUseSizeMask | kControlUseFaceMask | kControlUseForeColorMask
        | kControlUseBackColorMask | (centred ? kControlUseJustMask : 0));
    style.size = size;
    style.style = heavy ? bold : normal;
    style.just = centred ? teCenter : teFlushDefault;
    style.foreColor = fore;
    style.backColor = back;
    SetControlFontStyle(control, style);
    Draw1Control(control);
}

void SetStatusControlColor()
{
    styleControl(G_STATUSCONTROL, 10, true, G_STATUSCOLOR, kPanelGrey);
}

// The colour is stored before the control is tested, so that it is not lost when the control is
// not known yet. White gets the panel grey behind it; another colour fills both text and
// background and makes the item a plain patch.
void SetFinderSwatchControlColor(const RGBColor& color)
{
    gSwatchColor = color;
    if (!G_FINDERLABELSWATCHCONTROL)
        return;
    const bool white = color == kWhite;
    styleControl(G_FINDERLABELSWATCHCONTROL, 9, true, color, white ? kPanelGrey : color);
}

// Has to run after the items are made, since it walks the pane's direct children. It also finds
// the status and swatch controls that the two colour setters depend on.
void SetControlStyleWithOSCalls()
{
    ControlRef pane = panelPane();
    if (!pane)
        return;
    ControlFontStyleRec back;
    back.flags = kControlUseBackColorMask;
    back.backColor = kPanelGrey;
    SetControlFontStyle(pane, back);
    for (QWidget* child :
        QWidgetOfControlRef(pane)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        bool numbered = false;
        // The item id is what follows the first four characters of the object name: four
        // characters and then 803 give 803, a heading. A child whose remainder is not a number is
        // left as it is.
        const int id = child->objectName().mid(4).toInt(&numbered);
        if (!numbered)
            continue;
        ControlRef control = ControlRefOfQWidget(child);
        const auto isIn = [id](const auto& ids) {
            return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
        };
        // The first matching branch wins, and the last one styles whatever has no special look.
        // The status and swatch items are merely remembered here, as their colours depend on the
        // picture and are applied after the loop.
        if (id >= item::FirstHeading && id <= item::LastHeading)
            styleControl(control, 11, true, kHeadingGrey, kHeadingBack, true);
        else if (isIn(kDisabledLabels) || isIn(kOtherLabels))
            styleControl(control, 9, true, kLabelGrey, kPanelGrey);
        else if (id == item::Status)
            G_STATUSCONTROL = control;
        else if (id == item::Swatch)
            G_FINDERLABELSWATCHCONTROL = control;
        else if (id == item::NameField || id == item::NameText || id == item::NameBack)
            styleControl(control, 10, true, kWhite, kNameBack, true);
        else
            styleControl(control, 10, false, kWhite, kPanelGrey);
    }
    SetStatusControlColor();
    SetFinderSwatchControlColor(gSwatchColor);
}

// An icon of the file system into a user item painted with the panel grey.
void drawIconItem(std::int16_t id, const QString& path)
{
    ControlRef control = panelControl(id);
    if (!control)
        return;
    // The grey image is set even when the path is empty or names nothing on disk; this is how the
    // icon of the previous picture is wiped.
    const QSize size = QWidgetOfControlRef(control)->size();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColorOfRGBColor(kPanelGrey));
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QPainter painter(&image);
        launchservices::iconForFile(path).paint(&painter, QRect(QPoint(), size));
    }
    SetControlContentImage(control, image);
}

// The button's picture and its enabled state change together, so a greyed button cannot be pressed
// and a usable one looks it.
void setPopUpButton(std::int16_t button, bool usable)
{
    SetOnePCBItemPictureMetalist(button, usable ? kPopUpUsable : kPopUpUnusable);
    if (usable)
        Enable1Control(button);
    else
        Disable1Control(button);
}

void fillPopUp(std::int16_t popup, const QStringList& rows, bool enabled = true)
{
    FillPanelPopUp(popup, rows, enabled);
}

void BuildPopUpWithDisabledText(const QString& text, std::int16_t popup)
{
    fillPopUp(popup, { text }, false);
}

void FillFontsPopUp(std::int16_t popup, const picinfo& picture)
{
    fillPopUp(popup, HostEPSNames(picture.header.boxID, EPSList::fonts));
}

void FillColorsPopUp(std::int16_t popup, const picinfo& picture)
{
    fillPopUp(popup, HostEPSNames(picture.header.boxID, EPSList::colours));
}

void FillEmbeddedFontsPopUp(const picinfo& picture, std::int16_t popup)
{
    fillPopUp(popup, g_form->embeddedFonts(picture));
}

void BuildPicturePathInPopUp(const QString& path, std::int16_t popup)
{
    QStringList rows;
    const QStringList components = PathPopUpRows(path);
    // Each level is indented by two more spaces: level 0 has none, level 3 has six. The spaces are
    // display text; handlePathChoice works from the row number and not from the row's text.
    for (qsizetype level = 0; level < components.size(); ++level)
        rows << QString(int(level) * 2, QLatin1Char(' ')) + components[level];
    fillPopUp(popup, rows);
}

// An empty path is answered here and is not given to the converter.
std::optional<QString> posixPathOf(const QString& hfsPath)
{
    return hfsPath.isEmpty() ? std::nullopt : POSIXPathFromHFSPath(hfsPath);
}

// Opening the folder without showing the item counts as success too. Any other action gives false,
// on which the callers beep.
bool MyRevealFolder(const QString& path)
{
    const launchservices::RevealResult result
        = launchservices::revealInFileViewer({ path }, fileManagerBus());
    return result.action == launchservices::RevealResult::Action::ShowedItems
        || result.action == launchservices::RevealResult::Action::OpenedFolders;
}

// The pop-up opens in every case: where there is no path to offer, a single disabled row tells
// why.
void HandleClickOnPathButton()
{
    const std::int16_t type = selectionType();
    const picinfo* picture = type == 2 ? firstSelected() : nullptr;
    if (type == 0)
        BuildPopUpWithDisabledText(QStringLiteral("No Selection"), item::PathPopUp);
    else if (type == 1)
        BuildPopUpWithDisabledText(QStringLiteral("Multiple Selection"), item::PathPopUp);
    else if (!picture || picture->path.isEmpty())
        BuildPopUpWithDisabledText(QStringLiteral("No External Path"), item::PathPopUp);
    else {
        BuildPicturePathInPopUp(picture->path.toQString(), item::PathPopUp);
        // The path of a missing picture can still be read in the pop-up, but none of its rows can
        // be chosen.
        if (picture->operator[](kLinkStatus).value[0] == XT_CARBON_MISSING)
            DisableAllPopUpRows(item::PathPopUp);
    }
    SetOnePCBItemPictureMetalist(item::PathButton, kImageButtons[0].pressed);
    // The flag is off just for the focus call and is set again directly after it. The pressed
    // picture goes on before these calls and the resting one comes back after them, so the two
    // must stay paired around the focus call.
    Host<XTOp::systemSetFlag>(std::uint8_t(0));
    Host<XTOp::xdSetFocus>(item::PathPopUp);
    Host<XTOp::systemSetFlag>(std::uint8_t(1));
    SetOnePCBItemPictureMetalist(item::PathButton, kImageButtons[0].picture);
}

void handlePathChoice(std::int32_t row)
{
    const picinfo* picture = firstSelected();
    std::int32_t rows = 0;
    Host<XTOp::xdRowCount>(item::PathPopUp, &rows);
    // Rows count from the top and levels from the other end: with 4 rows, row 0 asks for level 3
    // and row 3 for level 0. The row count comes from the pop-up itself, so it has to be read
    // before it is filled again.
    const std::optional<QString> partial
        = picture ? PathOfLevel(picture->path.toQString(), rows, rows - 1 - row) : std::nullopt;
    const std::optional<QString> path = partial ? posixPathOf(*partial) : std::nullopt;
    if (!path || !MyRevealFolder(*path))
        beep();
}

// Counts how many selected pictures print and how many are suppressed, then lets the two counts
// decide which row is checked. With three selected and one suppressed the counts are 2 and 1.
void HandleClickOnPrintPopUp(std::int16_t popup)
{
    const CurrentDialog main(g_orvelladlgid);
    if (GetListFirstSelectionExtended() < 0)
        return;
    std::int32_t printing = 0;
    std::int32_t suppressed = 0;
    for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
         row = GetListNextSelectionExtended(row))
        ++(Records().facts(row).printSuppressed ? suppressed : printing);
    // The counting above needed the main dialog; from here on the items belong to the panel, so
    // the current dialog changes within the function.
    const CurrentDialog panel(G_LEFTPLACARDDIALOGID);
    LocalString prints;
    LocalString suppress;
    GETSTRING(prints, kPrintsString);
    GETSTRING(suppress, kSuppressString);
    // The row order is a contract with HandlePrintStatusPopUpSelection, which takes row 0 as
    // printing and any other row as suppressed.
    fillPopUp(popup, { prints.toQString(), suppress.toQString() });
    Host<XTOp::xdSetItemValue>(popup, CheckedPrintStatusRow(printing, suppressed));
    Host<XTOp::xdSetFocus>(popup);
}

void showListPopUp(std::int16_t button, std::int16_t popup)
{
    const picinfo* picture = firstSelected();
    if (!picture)
        return;
    // The button decides which count is looked at. A cell that is not valid, or a count of zero,
    // opens no pop-up.
    const PictureCell& count = (*picture)[button == item::FontsButton ? kHostEPSFonts
            : button == item::EmbeddedButton                          ? kFileEPSFonts
                                                                      : kEPSColors];
    if (count.state != kCellValid || count.value[0] == 0)
        return;
    // Host fonts and embedded fonts share one pop-up, so it is filled anew at each press and holds
    // the names of the button pressed last.
    if (button == item::FontsButton)
        FillFontsPopUp(popup, *picture);
    else if (button == item::EmbeddedButton)
        FillEmbeddedFontsPopUp(*picture, popup);
    else
        FillColorsPopUp(popup, *picture);
    Host<XTOp::xdSetFocus>(popup);
}

void HandleUserActionInAllowRenamingButton()
{
    const std::uint64_t flags = std::uint64_t(UserPrefs().integer(PrefItem::flags));
    // The exclusive or flips the renaming bit and keeps the other flags of the same preference:
    // flags 6 become 7, and 7 become 6 again.
    UserPrefs().setInteger(PrefItem::flags, std::int64_t(flags ^ kAllowRenamingBit));
    SetOneSSIItemPictureMetalist(item::Renaming, renamingAllowed() ? kRenamingOn : kRenamingOff);
    Host<XTOp::xdDrawItem>(item::Renaming);
    // The switch decides between the edit field and the static name, so the panel is shown again
    // to exchange them.
    DisplaySelectedRowInLeftPlacard();
}

void handleUnitChoice(std::int32_t row)
{
    // The row number itself is stored as the unit and is later used as the checked row, so the
    // order of the unit strings gives saved preferences their meaning.
    UserPrefs().setInteger(PrefItem::dimensionsUnit, row);
    DisplaySelectedRowInLeftPlacard();
    const CurrentDialog main(g_orvelladlgid);
    // The list is redrawn as well as the panel, with the main dialog current for the call.
    ForceWapListRedraw();
}

// Both the Return and Enter keys and the field's loss of focus lead here. The typed name is
// compared with the picture's present name, so a pass without an edit ends before any rename.
void HandlePicNameEditFieldLostFocus()
{
    const picinfo* picture = firstSelected();
    if (!picture)
        return;
    const QString current = attributeText(*picture, kName);
    LocalString typed;
    xd_edt_get(item::NameField, &typed, 0, 0);
    const QString name = typed.toQString();
    // Checked before the rename so that the field can be put back to the present name;
    // HandleRenamePicture would beep but knows nothing of the field.
    if (!IsInPlaceNameAcceptable(name)) {
        beep();
        SetEditControlText(item::NameField, current);
        return;
    }
    if (name == current)
        return;
    // Hidden and shown again, the field gives up the keyboard focus.
    Hide1Control(item::NameField);
    // A copy: the rename reads the rows again.
    HandleRenamePicture(picinfo(*picture), typed);
    {
        // The block ends the main dialog's turn before the panel's own field is touched again.
        const CurrentDialog main(g_orvelladlgid);
        ForceWapListRedraw();
    }
    Enable1Control(item::NameField);
    // Shows the outcome from the list and not from what was typed, so after a failed rename the
    // field goes back to the name the list holds.
    DisplaySelectedRowInLeftPlacard();
}

// The host sends a press once, when the button is let go: pressed, then run.
void imageButton(const ImageButton& button, void (*run)())
{
    // The resting picture is set before the action runs, but its redraw is requested only
    // afterwards. The first redraw must come before the action, or the press would not be seen.
    SetOnePCBItemPictureMetalist(button.item, button.pressed);
    Host<XTOp::xdDrawItem>(button.item);
    SetOnePCBItemPictureMetalist(button.item, button.picture);
    run();
    Host<XTOp::xdDrawItem>(button.item);
}

void itemAction(const xdwapparamrec& record)
{
    // The meaning of the data field depends on the item: for the name field it is a key code, for
    // a pop-up it is the event, with the chosen row in data2.
    switch (record.item) {
    case item::NameField:
        if (record.data == kReturnKey || record.data == kEnterKey) {
            // Focus is taken from the field first, so the edit is over before the name is read and
            // the file renamed.
            Host<XTOp::xdSetFocus>(std::int16_t(-1));
            HandlePicNameEditFieldLostFocus();
        }
        break;
    case item::PrintButton:
        HandleClickOnPrintPopUp(item::PrintPopUp);
        break;
    case item::FontsButton:
        showListPopUp(item::FontsButton, item::FontsPopUp);
        break;
    case item::EmbeddedButton:
        showListPopUp(item::EmbeddedButton, item::FontsPopUp);
        break;
    case item::ColorsButton:
        showListPopUp(item::ColorsButton, item::ColorsPopUp);
        break;
    case item::UnitButton:
        // The stored unit is checked before the pop-up gets the focus, so it opens on the present
        // choice.
        Host<XTOp::xdSetItemValue>(
            item::UnitPopUp, std::int32_t(UserPrefs().integer(PrefItem::dimensionsUnit)));
        Host<XTOp::xdSetFocus>(item::UnitPopUp);
        break;
    case item::Renaming:
        HandleUserActionInAllowRenamingButton();
        break;
    case item::PathButton:
        HandleClickOnPathButton();
        break;
    case item::RevealButton:
        imageButton(kImageButtons[1], HandleClickOnRevealInFoldertButton);
        break;
    case item::ShowButton:
        imageButton(kImageButtons[2], HandleClickOnShowInDocumentButton);
        break;
    case item::PrintPopUp:
        if (record.data == XDE_ROWCHOSEN)
            HandlePrintStatusPopUpSelection(record.data2);
        break;
    case item::UnitPopUp:
        if (record.data == XDE_ROWCHOSEN)
            handleUnitChoice(record.data2);
        break;
    case item::PathPopUp:
        if (record.data == XDE_ROWCHOSEN)
            handlePathChoice(record.data2);
        break;
    default:
        break;
    }
}

// Makes the items without filling in a picture's data; openPanel styles them and sets their first
// state. An item used elsewhere in the panel has to be made here first.
void createItems()
{
    for (const std::int16_t id : { item::Preview, item::CreatorIcon, item::FileIcon })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_USERITEM), 0, 0, 0);
    // The name's background first: the items made later lie above it.
    Host<XTOp::xdCreateItem>(item::NameBack, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::NameField, std::int32_t(XD_EDITTEXT), 0, 0, 0);
    for (const std::int16_t id : { item::NameText, item::PrintStatus, item::Swatch })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    for (const AttributeField& field : kFields)
        Host<XTOp::xdCreateItem>(field.item, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    for (const auto& labels : { std::span<const std::int16_t>(kDisabledLabels),
             std::span<const std::int16_t>(kOtherLabels) }) {
        for (const std::int16_t id : labels)
            Host<XTOp::xdCreateItem>(id, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    }
    // Ends at the last heading that is made, although the styling accepts ids up to 810.
    for (std::int16_t id = item::FirstHeading; id <= item::LastMadeHeading; ++id)
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    // The pop-up buttons start with the usable picture; the first showOne or showNone gives each
    // its real state.
    for (const std::int16_t id : { item::UnitButton, item::PrintButton, item::FontsButton,
             item::EmbeddedButton, item::ColorsButton })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_PICTUREBUTTON), kPopUpUsable, 0, 0);
    for (const std::int16_t id :
        { item::FontsPopUp, item::ColorsPopUp, item::PrintPopUp, item::UnitPopUp, item::PathPopUp })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_POPUP), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::Decoration, std::int32_t(XD_PICTURE), 25323, 0, 0);
    Host<XTOp::xdCreateItem>(item::Renaming, std::int32_t(XD_PICTURE), kRenamingOff, 0, 0);
    SetControlToolTip(item::Renaming, g_form->tips[0]);
    // Entry 0 of the tips went to the renaming switch, so button 0 takes entry 1 and button 2
    // takes entry 3.
    for (std::size_t b = 0; b < std::size(kImageButtons); ++b) {
        const ImageButton& button = kImageButtons[b];
        Host<XTOp::xdCreateItem>(button.item, std::int32_t(XD_PICTUREBUTTON), button.picture, 0, 0);
        SetControlToolTip(button.item, g_form->tips[b + 1]);
    }
    Host<XTOp::xdCreateItem>(item::FirstDecoration, std::int32_t(XD_PICTURE), 25700, 0, 0);
    QStringList units;
    // The number of units is not known beforehand: string indexes start at 1 and run until the
    // host reports an error or a string is empty. An empty string in the middle would therefore
    // cut off the units after it.
    for (std::int16_t index = 1;; ++index) {
        QXStringRef string = nullptr;
        if (Host<XTOp::xrmGetString>(G_ResSpecRef, kUnitStringList, index, &string) != XT_NOERR)
            break;
        LocalString unit;
        TakeLocalString(string, unit);
        if (unit.isEmpty())
            break;
        units << unit.toQString();
    }
    fillPopUp(item::UnitPopUp, units);
}

// Brings the new items into line with the stored preferences, then shows the current selection.
void openPanel()
{
    SetSetting(PrefItem::infoPanelDialog, G_LEFTPLACARDDIALOGID);
    SetOneSSIItemPictureMetalist(item::Renaming, renamingAllowed() ? kRenamingOn : kRenamingOff);
    if (!renamingAllowed())
        Hide1Control(item::NameField);
    // Other code reaches the panel through these hooks; LeftPlacardWapWith empties them again when
    // the panel closes.
    LeftPlacardHooks() = { DisplaySelectedRowInLeftPlacard, HandleClickOnRevealInFoldertButton,
        HandleClickOnShowInDocumentButton };
    // The items are made by now: styled before the panel first shows, and empty until the
    // list has a selection.
    SetControlStyleWithOSCalls();
    DisplaySelectedRowInLeftPlacard();
}

void setText(std::int16_t id, const QString& text)
{
    SetStaticControlText(id, text);
}

// The field when renaming is allowed (enabled or not), else the static name.
void showNameItems(bool editable)
{
    if (renamingAllowed()) {
        Hide1Control(item::NameText);
        if (editable)
            Enable1Control(item::NameField);
        else
            Disable1Control(item::NameField);
    } else {
        Hide1Control(item::NameField);
        Enable1Control(item::NameText);
    }
}

// Expects the panel to be the current dialog, as DisplaySelectedRowInLeftPlacard arranges. Each
// item is written anew, so nothing of the picture shown before remains.
void showOne(const picinfo& picture)
{
    const bool noFile = hasNoFile(picture);
    const QString name = attributeText(picture, kName);
    // Without a file there is nothing to rename, so the field is shown disabled. The name is
    // written to both the field and the static text, whichever of them is visible.
    showNameItems(!noFile);
    SetEditControlText(item::NameField, name);
    setText(item::NameText, name);
    for (const AttributeField& field : kFields)
        setText(field.item, attributeText(picture, field.attribute));
    LocalString print;
    GETSTRING(print, picture[kPrintStatus].value[0] ? kSuppressedString : kPrintsString);
    setText(item::PrintStatus, print.toQString());
    for (const std::int16_t label : kDisabledLabels)
        Enable1Control(label);
    // Matches the test in showListPopUp: a button is enabled when its cell is valid and counts at
    // least one name.
    const auto counted = [&picture](std::int16_t attribute) {
        return picture[attribute].state == kCellValid && picture[attribute].value[0] > 0;
    };
    setPopUpButton(item::FontsButton, counted(kHostEPSFonts));
    setPopUpButton(item::EmbeddedButton, counted(kFileEPSFonts));
    setPopUpButton(item::ColorsButton, counted(kEPSColors));
    setPopUpButton(item::PrintButton, true);
    // A value of 0 in the application cell is the case in which its file specification is used. In
    // other cases the empty path leaves the icon item grey.
    const std::optional<QString> application
        = picture[kApplication].value[0] == 0 ? PathOfFSSpec(picture.application) : std::nullopt;
    drawIconItem(item::CreatorIcon, application.value_or(QString()));
    // Store the colour first: SetStatusControlColor takes no argument and reads this variable.
    G_STATUSCOLOR = StatusColor(picture[kLinkStatus].value[0]);
    SetStatusControlColor();
    if (noFile) {
        drawIconItem(item::FileIcon, {});
        SetFinderSwatchControlColor(kNoFileSwatch);
    } else {
        drawIconItem(item::FileIcon, QString::fromStdString(picture.fileReference.path));
        // A label outside the table would keep another picture's colour: the panel grey.
        SetFinderSwatchControlColor(
            FinderLabelSwatchColor(picture[kFinderLabel].text.toQString()).value_or(kPanelGrey));
    }
}

// Serves both no selection and several pictures. The status text is emptied with the other fields,
// so its colour can stay as it was.
void showNone(std::int16_t type)
{
    SetEditControlText(item::NameField, {});
    setText(item::NameText, {});
    for (const AttributeField& field : kFields)
        setText(field.item, {});
    setText(item::PrintStatus, {});
    showNameItems(false);
    for (const std::int16_t label : kDisabledLabels)
        Disable1Control(label);
    for (const std::int16_t button :
        { item::FontsButton, item::ColorsButton, item::EmbeddedButton })
        setPopUpButton(button, false);
    // Several pictures can still have their print status changed together, so this button stays
    // usable for type 1 while the three name lists, which need one picture, are disabled.
    setPopUpButton(item::PrintButton, type == 1);
    drawIconItem(item::CreatorIcon, {});
    drawIconItem(item::FileIcon, {});
    SetFinderSwatchControlColor(kNoFileSwatch);
}

} // namespace

XTError LeftPlacardWap(void* cbparam)
{
    return LeftPlacardWapWith(cbparam, kVersion5Form);
}

// The form is kept by address and read later by the item callbacks, so it has to outlive the
// panel. It is set again at each message, before the procedure runs.
XTError LeftPlacardWapWith(void* cbparam, const InfoPanelForm& form)
{
    g_form = &form;
    // Built once and used for all messages. The last entry is called with an item id and commits
    // the name when that item is the name field.
    static const PanelDialogProc proc { kInfoDialog, &G_LEFTPLACARDDIALOGID,
        &G_LEFTPLACARDWINDOWPTR, createItems, openPanel, itemAction, [](std::int16_t id) {
            if (id == item::NameField)
                HandlePicNameEditFieldLostFocus();
        } };
    // Done before the procedure handles the closing, so that neither the hooks nor the kept
    // references lead to controls that are going away.
    if (static_cast<xdwapparamrec*>(cbparam)->message == XDM_CLOSING) {
        LeftPlacardHooks() = {};
        G_STATUSCONTROL = G_FINDERLABELSWATCHCONTROL = nullptr;
    }
    return RunPanelDialogProc(proc, cbparam);
}

// Paints the preview into a new image of the rectangle's size. For a selection other than one
// picture it writes a short text and does not look at the box at all.
QImage DrawPictPreview(const xtrect& rect, std::int16_t selectionType, boxid32 box)
{
    QImage image(
        rect.right - rect.left, rect.bottom - rect.top, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColorOfRGBColor(kPreviewGrey));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    const xtrect frame { 0, 0, std::int16_t(image.height()), std::int16_t(image.width()) };
    if (selectionType != 2) {
        const bool none = selectionType == 0;
        // The text's baseline lies 4 pixels above the lower edge: in an image 120 high it is at
        // 116. The left offset differs because the two texts differ in length.
        painter.drawText(QPoint(none ? 54 : 35, frame.bottom - 4),
            none ? QStringLiteral("No Selection") : QStringLiteral("Multiple Selection"));
        return image;
    }
    const HostBoxRecord record(box);
    // Without a box record, and likewise without a fitted rectangle below, the plain grey image is
    // the answer.
    if (!record)
        return image;
    const xtrect bounds = record->picbounds;
    const std::optional<xtrect> fitted
        = FittedPreviewRect(frame, bounds.right - bounds.left, bounds.bottom - bounds.top);
    if (!fitted)
        return image;
    XTImageRef preview = nullptr;
    // A box may have no preview yet. It is then rebuilt and asked for once more; if that yields
    // nothing either, the image stays grey.
    if (Host<XTOp::pictureCarbonPreview>(box, &preview) != XT_NOERR || !preview) {
        Host<XTOp::pictureCarbonRebuildPreview>(box);
        Host<XTOp::pictureCarbonPreview>(box, &preview);
    }
    if (preview) {
        Host<XTOp::imageDraw>(
            preview, reinterpret_cast<XTGrafPtr>(PortOfPainter(&painter)), &*fitted);
        // The preview obtained from the host is released after drawing, and only when there was
        // one.
        Host<XTOp::imageRelease>(preview);
    }
    return image;
}

void ForceRedrawOfLeftPanelPreview()
{
    ControlRef control = panelControl(item::Preview);
    if (!control)
        return;
    // The preview follows the control's present size. Box id 0 stands in when nothing is selected,
    // a case in which the selection type already leads to the text.
    const QSize size = QWidgetOfControlRef(control)->size();
    const picinfo* picture = firstSelected();
    SetControlContentImage(control,
        DrawPictPreview({ 0, 0, std::int16_t(size.height()), std::int16_t(size.width()) },
            selectionType(), picture ? picture->header.boxID : 0));
}

// The one path by which the panel is refilled. The selection is read before the panel becomes the
// current dialog, because the list belongs to the main one.
void DisplaySelectedRowInLeftPlacard()
{
    if (!G_LEFTPLACARDDIALOGID)
        return;
    ForceRedrawOfLeftPanelPreview();
    const std::int16_t type = selectionType();
    const picinfo* picture = type == 2 ? firstSelected() : nullptr;
    // Carried out of the block below, since the search field it is meant for belongs to a third
    // dialog.
    QString missingName;
    {
        const CurrentDialog panel(G_LEFTPLACARDDIALOGID);
        if (picture) {
            showOne(*picture);
            if ((*picture)[kLinkStatus].value[0] == XT_CARBON_MISSING)
                missingName = attributeText(*picture, kName);
        } else {
            showNone(type);
        }
    }
    // A missing picture's name is put into the search panel when that is open, ready to be
    // searched for. Other pictures leave the search field untouched.
    if (!missingName.isEmpty() && G_SEARCHDIALOGID) {
        const CurrentDialog search(G_SEARCHDIALOGID);
        SetEditControlText(searchItem::Name, missingName);
    }
}

void HandleClickOnRevealInFoldertButton()
{
    // With the switch off the picture stays null, so this case ends in the same beep as no
    // selection, no path or a failed reveal.
    const picinfo* picture = G_REVEALINFINDER_ON ? firstSelected() : nullptr;
    const std::optional<QString> path
        = picture ? posixPathOf(picture->path.toQString()) : std::nullopt;
    if (!path || !MyRevealFolder(*path))
        beep();
}

void HandleClickOnShowInDocumentButton()
{
    const picinfo* picture = G_SHOWINDOCUMENT_ON ? firstSelected() : nullptr;
    std::int16_t doc = -1;
    if (!picture || Host<XTOp::docCurrentID16>(&doc) != XT_NOERR || doc < 0) {
        beep();
        return;
    }
    const std::int16_t master = picture->header.masterSpread;
    // A stored value of 1 or more is lowered by 2 for the host call, so 1 gives -1 and 3 gives 1;
    // anything lower gives 0. The spread is chosen before the box is shown on it.
    Host<XTOp::masterShow16>(doc, std::int16_t(master >= 1 ? master - 2 : 0));
    const boxid32 box = picture->header.boxID;
    // The box is made current only if it could be shown; a failure of either call gives one beep.
    if (Host<XTOp::boxShow32>(box) != XT_NOERR || Host<XTOp::boxMakeCurrent32>(box) != XT_NOERR)
        beep();
}

// Applies the choice to each selected picture: row 0 clears the suppress bit, any other row sets
// it. The other picture flags are kept.
void HandlePrintStatusPopUpSelection(std::int32_t row)
{
    const CurrentDialog main(g_orvelladlgid);
    for (std::int32_t selected = GetListFirstSelectionExtended(); selected >= 0;
         selected = GetListNextSelectionExtended(selected)) {
        const boxid32 box = PicLists<picinfo>().display[selected].header.boxID;
        xtcarbonboxrec* record = nullptr;
        // The record is a copy that changes nothing until it is written back. It is disposed of
        // even when the write fails, and a failure does not stop the remaining pictures.
        if (Host<XTOp::boxRecordCopy32>(box, &record) == XT_NOERR && record) {
            if (row != 0)
                record->picflags |= XT_PICFLAG_SUPPRESS_PRINTOUT;
            else
                record->picflags &= std::uint16_t(~XT_PICFLAG_SUPPRESS_PRINTOUT);
            if (const XTError error = Host<XTOp::boxRecordWrite32>(record, box, std::uint8_t(1));
                error != XT_NOERR)
                Host<XTOp::errorReport>(error);
            Host<XTOp::boxRecordDispose32>(record);
        }
        // Marked even when the box could not be read or written, so the row shows what the host
        // really holds.
        SetRefreshRowFlagInDisplayList<picinfo>(selected);
    }
    // Refreshing and the column header's handling wait until the loop is over, as rows that
    // changed places would upset the walk through the selection by row number.
    RefreshMarkedRowsDataInFullList();
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
    DisplaySelectedRowInLeftPlacard();
}

void SetInfoPanelFileManagerBus(const QDBusConnection& bus)
{
    // Replaces the connection for later reveals; one already made is not repeated.
    fileManagerBus() = bus;
}

// Empty unless the panel is open and exactly one picture is selected, so callers need no test of
// their own for the panel.
QString InfoPanelPictureName()
{
    if (!G_LEFTPLACARDDIALOGID || selectionType() != 2)
        return {};
    const picinfo* picture = firstSelected();
    return picture ? attributeText(*picture, kName) : QString();
}

} // namespace carbon::v5
