/*
 * Collects the tables and functions that make up this version's main dialog into one constant
 * form, which other code obtains through Orvella401MainDialogForm. The functions address dialog
 * items by number, asking the host for rectangles and setting them again, while text styles go
 * through the item's control. Layout rests on state kept elsewhere: the stored window rectangle,
 * whether a panel is open, and the dialog that is current. Opening or closing the panel area also
 * resizes the lists, in an order that depends on the direction.
 */
#include "carbon/v401/MainDialog.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MainDialogWindow.h"
#include "carbon/common/OpenWithPanel.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/v401/DialogGeometry.h"
#include "carbon/v401/WebPages.h"
#include "platform/carbon/ControlManager.h"

#include <QWidget>

namespace carbon::v401 {

namespace {

using xtkit::XTOp;

namespace item {
enum : std::int16_t {
    About = 203,
    UserGuide = 204,
    WebPage = 205,
    OpenWithApplications = 4, // of the open-with panel
};
} // namespace item

constexpr PanelButton kPanelButtons[] = {
    { mainItem::OpenWithButton, 25610, 25609, 25608 },
    { mainItem::SearchButton, 25613, 25612, 25611 },
    { mainItem::LinkButton, 25616, 25615, 25614 },
    { mainItem::OptionsButton, 25619, 25618, 25617 },
};

// In the same order as kPanelButtons, so one index serves both tables. Addresses are stored, not
// values, so that a code assigned later is still seen here.
std::int32_t* const kPanelProcedures[]
    = { &gXtopenwithwapcbcode, &gXtsearchwapcbcode, &gXtlinkwapcbcode, &gXtoptionswapcbcode };

// Counted from 0: the last row of the two tables above.
constexpr std::int16_t kOptionsPage = 3;
constexpr std::int16_t kListRowHeights[] = { 18, 32, 48 };
constexpr std::int16_t kListCellInset = 3;
constexpr std::int16_t kGridRowHeight = 170;
constexpr std::int32_t kTicksBetweenRechecks = 7; // of 500 ms
constexpr std::int16_t kDecorations[] = { 201, 202, 208 };
constexpr std::int16_t kNamePlate = 100;
constexpr std::int16_t kNamePlatePicture = 25605; // item 39's too
constexpr std::int16_t kLabels[] = { 102, 103, 104, 105 };
// RepositionControls passes on these items alone; one left out of this list keeps its place when
// the window changes size.
constexpr std::int16_t kLaidOut[] = { 63, 201, 208, 207, 200, 5, 17, 1, 206, 4, 202, 205, 204, 203,
    40, 26, 102, 70, 103, 15, 104, 14, 105 };
constexpr std::int16_t kUserGuidePage = 6;
constexpr std::int16_t kProductPage = 5;

// The select pop-up is version 5's menu without its invert row: all, none, a separator, the
// "Select Same:" label, then attributes 0 to 19.
constexpr SelectPopUpRows kSelectRows { -1, 3, 4, 23 };

// Adds eight items: the name plate, four labels and three buttons. Their numbers must match those
// used in kLabels, kLaidOut and ownItemAction.
void createOwnItems()
{
    Host<XTOp::xdCreateItem>(kNamePlate, std::int32_t(XD_PICTURE), kNamePlatePicture, 0, 0);
    for (const std::int16_t label : kLabels)
        Host<XTOp::xdCreateItem>(label, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    for (const std::int16_t button : { item::About, item::UserGuide, item::WebPage })
        Host<XTOp::xdCreateItem>(button, std::int32_t(XD_BUTTON), 0, 0, 0);
}

// True means the item was dealt with here; false leaves it to the caller.
bool ownItemAction(xdwapparamrec& record)
{
    switch (record.item) {
    case item::About:
        Host<XTOp::xdOpenDialog>(gXtaboutwapcbcode, 0, 0);
        return true;
    case item::UserGuide:
        LaunchWebPageURL(kUserGuidePage);
        return true;
    case item::WebPage:
        LaunchWebPageURL(kProductPage);
        return true;
    default:
        return false;
    }
}

void showOpenWithApplications(bool shown)
{
    // Without the first panel's bit or a dialog number there is no list to show or hide.
    if (!SettingsBit(kFirstPanelBit) || !G_OPENWITHDIALOGID)
        return;
    // Number 4 is also among the main dialog's items in kLaidOut, so the panel has to be made
    // current before the calls below, which give the number alone.
    const CurrentDialog panel(G_OPENWITHDIALOGID);
    if (shown)
        Enable1Control(item::OpenWithApplications);
    else
        Hide1Control(item::OpenWithApplications);
}

ControlRef mainControl(std::int16_t id)
{
    // Null without a window, which the callers check for.
    return g_dlgwptr ? FindControlByID(GetRootControl(g_dlgwptr), id) : nullptr;
}

void styleItem(std::int16_t id, SInt16 size, RGBColor fore, bool centred = false)
{
    ControlRef control = mainControl(id);
    if (!control)
        return;
    ControlFontStyleRec style;
    // The flags say which fields of the style count. A size of 0 leaves its flag out, so the
    // control keeps the size it has; the colour is set in every case.
    style.flags = SInt16(kControlUseForeColorMask | (size ? kControlUseSizeMask : 0)
        | (centred ? kControlUseJustMask : 0));
    style.size = size;
    style.just = centred ? teCenter : teFlushDefault;
    style.foreColor = fore;
    SetControlFontStyle(control, style);
    Draw1Control(control);
}

// The grid is fixed, so only the width and the number of pictures matter; the other two arguments
// are there to fit the form's function type.
GridGeometry gridGeometry(std::int32_t gridWidth, std::int32_t, std::int32_t count, std::int32_t)
{
    return LoadGridGeometry(gridWidth, count);
}

const MainDialogForm kForm {
    kWindowLimits,
    kPanelButtons,
    kPanelProcedures,
    kOptionsPage,
    &OpenOrClosePanelArea,
    &RepositionControls,
    &gridGeometry,
    &GridColumnAt,
    kSelectRows,
    kListRowHeights,
    kListCellInset,
    kGridRowHeight,
    false,
    false,
    kDecorations,
    &createOwnItems,
    &ownItemAction,
    &SetMainDialogControlColors,
    &kGridDrawing,
    true,
    kNamePlatePicture,
    { 25636, 25637 },
};

} // namespace

const MainDialogForm& Orvella401MainDialogForm()
{
    return kForm;
}

void OpenOrClosePanelArea(bool open, bool animate)
{
    // Opening shortens the lists before the area rises, and closing lengthens them only after it
    // has gone, so that the two do not claim the same strip of the window.
    if (open)
        GrowLists(-kPanelAreaHeight);
    xtrect rect {};
    Host<XTOp::xdItemRect>(mainItem::PanelArea, &rect);
    if (animate) {
        showOpenWithApplications(false);
        // With the top at 500, opening shows the area there in step 0 and then goes 470, 440 and
        // so on to 260 in step 8. Closing from 260 is back at 500 in step 7 and hides the area in
        // step 8.
        const auto steps = PanelAreaSteps(rect, open);
        for (std::size_t step = 0; step < steps.size(); ++step) {
            if (open && step == 0)
                Enable1Control(mainItem::PanelArea);
            if (!open && step + 1 == steps.size())
                Hide1Control(mainItem::PanelArea);
            Host<XTOp::xdSetItemRect>(mainItem::PanelArea, &steps[step], std::uint8_t(1));
            // Drawn within the loop, since otherwise the intermediate positions would not each be
            // painted.
            Host<XTOp::xdDrawPending>();
        }
        showOpenWithApplications(true);
    } else {
        // Must end where the animation ends: its eight moves of 30 make the same 240.
        rect.top = std::int16_t(rect.top + (open ? -kPanelAreaTravel : kPanelAreaTravel));
        Host<XTOp::xdSetItemRect>(mainItem::PanelArea, &rect, std::uint8_t(0));
        if (open)
            Enable1Control(mainItem::PanelArea);
        else
            Hide1Control(mainItem::PanelArea);
    }
    if (!open)
        GrowLists(kPanelAreaHeight);
    DrawPanelAreaSurroundings();
}

bool RecheckOnSeventhTick(std::int32_t& ticks)
{
    // The counter belongs to the caller and starts at 0: six calls raise it to 6 and return false,
    // the seventh resets it and returns true.
    if (++ticks < kTicksBetweenRechecks)
        return false;
    ticks = 0;
    return true;
}

void SetMainDialogControlColors()
{
    constexpr RGBColor kLightGrey { 0xCE00, 0xCE00, 0xCE00 };
    constexpr RGBColor kBlack {};
    constexpr SInt16 kStatusSize = 10;
    constexpr SInt16 kLabelSize = 9;
    // A size of 0 changes the colour only.
    styleItem(201, 0, kLightGrey);
    styleItem(mainItem::CountText, kStatusSize, kLightGrey);
    styleItem(mainItem::BottomBar, 0, kBlack);
    styleItem(mainItem::Grip, 0, kBlack);
    for (const std::int16_t label : kLabels)
        styleItem(label, kLabelSize, kBlack, true);
    // The panel area spans the window, over the information panel's foot.
    if (ControlRef area = mainControl(mainItem::PanelArea))
        QWidgetOfControlRef(area)->setAutoFillBackground(true);
}

void RepositionControls()
{
    ItemRects items;
    for (const std::int16_t laidOut : kLaidOut) {
        xtrect rect {};
        // An item for which the host returns an error stays out of the map, so it is not given an
        // empty rectangle to move from.
        if (Host<XTOp::xdItemRect>(laidOut, &rect) == XT_NOERR)
            items[laidOut] = rect;
    }
    // The stored rectangle decides, so it must be up to date before this call. Only its extent is
    // used: 50, 100, 745, 982 gives a bottom of 695 and a right of 882.
    const xtrect window = StoredMainDialogWindowRect();
    for (const auto& [laidOut, rect] :
        RepositionedItems(items, std::int16_t(window.bottom - window.top),
            std::int16_t(window.right - window.left), IsPanelOpen()))
        Host<XTOp::xdSetItemRect>(laidOut, &rect, std::uint8_t(0));
}

} // namespace carbon::v401
