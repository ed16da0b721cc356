/*
 * Opens, closes and switches the panels below the list. Each panel button has a settings bit,
 * counted from kFirstPanelBit by page, and these bits are the record of which panel is open.
 * HandleClickOnPanelButton clears them all before setting one, so at most one is set afterwards.
 * The lists give up kPanelAreaHeight when the area opens and get it back when it closes, so every
 * opening must be matched by one closing.
 */
#include "carbon/common/PanelArea.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogForm.h"
#include "carbon/common/MainDialogGeometry.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/XDItemStates.h"

namespace carbon {

namespace {

using xtkit::XTOp;

std::span<const PanelButton> panelButtons()
{
    return MainForm().panelButtons;
}

// A form may bring its own function, which alone receives the animate flag; the default ignores
// it.
void openOrCloseFormsPanelArea(bool open, bool animate)
{
    if (const auto own = MainForm().openOrClosePanelArea)
        own(open, animate);
    else
        OpenOrClosePanelArea(open, false);
}

} // namespace

void GrowLists(std::int16_t by)
{
    for (const std::int16_t list : { std::int16_t(mainItem::List), std::int16_t(mainItem::Grid) }) {
        xtrect rect {};
        // A list whose rectangle cannot be had is skipped, and the other is still resized.
        if (Host<XTOp::xdItemRect>(list, &rect) != XT_NOERR)
            continue;
        rect.bottom = std::int16_t(rect.bottom + by);
        Host<XTOp::xdSetItemRect>(list, &rect, std::uint8_t(1));
    }
}

bool IsPanelOpen()
{
    for (std::size_t page = 0; page < panelButtons().size(); ++page) {
        if (SettingsBit(kFirstPanelBit + int(page)))
            return true;
    }
    return false;
}

void OpenOrClosePanelArea(bool open, bool plain)
{
    // The lists shrink before the area appears and grow only after it is hidden, so the two never
    // overlap.
    if (open)
        GrowLists(-kPanelAreaHeight);
    if (plain) {
        Host<XTOp::xdSetItemState>(
            mainItem::PanelArea, std::int16_t(open ? XD_STATE_ENABLED : XD_STATE_HIDDEN));
    } else {
        xtrect rect {};
        Host<XTOp::xdItemRect>(mainItem::PanelArea, &rect);
        if (open) {
            Host<XTOp::xdSetItemRect>(mainItem::PanelArea, &rect, std::uint8_t(1));
            Enable1Control(mainItem::PanelArea);
        } else {
            Hide1Control(mainItem::PanelArea);
            Host<XTOp::xdSetItemRect>(mainItem::PanelArea, &rect, std::uint8_t(0));
        }
    }
    if (!open)
        GrowLists(kPanelAreaHeight);
    DrawPanelAreaSurroundings();
}

void DrawPanelAreaSurroundings()
{
    for (const std::int16_t item :
        { std::int16_t(mainItem::BottomBar), std::int16_t(mainItem::CountText),
            std::int16_t(mainItem::Grip), std::int16_t(mainItem::Done) })
        Host<XTOp::xdDrawItem>(item);
}

void ResetPanelButtons()
{
    for (std::size_t page = 0; page < panelButtons().size(); ++page) {
        SetOnePCBItemPictureMetalist(panelButtons()[page].item, panelButtons()[page].closed);
        SetSettingsBit(kFirstPanelBit + int(page), false);
    }
}

void SetInitialPanelStatus()
{
    Host<XTOp::xdSetItemValue>(mainItem::PanelArea, std::int32_t(Setting(PrefItem::currentPanel)));
    // With the default function this makes the lists taller, so it counts on them starting at
    // their height for an open area.
    if (!IsPanelOpen())
        openOrCloseFormsPanelArea(false, false);
    for (std::size_t page = 0; page < panelButtons().size(); ++page) {
        const PanelButton& button = panelButtons()[page];
        SetOnePCBItemPictureMetalist(
            button.item, SettingsBit(kFirstPanelBit + int(page)) ? button.open : button.closed);
    }
}

void HandleClickOnPanelButton(int page)
{
    // Both states are read before ResetPanelButtons, which clears the bits they come from.
    const bool wasOpen = IsPanelOpen();
    const bool closing = SettingsBit(kFirstPanelBit + page);
    ResetPanelButtons();
    if (closing) {
        openOrCloseFormsPanelArea(false, true);
        return;
    }
    SetSettingsBit(kFirstPanelBit + page, true);
    SetSetting(PrefItem::currentPanel, page);
    SetOnePCBItemPictureMetalist(
        panelButtons()[std::size_t(page)].item, panelButtons()[std::size_t(page)].open);
    Host<XTOp::xdSetItemValue>(mainItem::PanelArea, std::int32_t(page));
    // Switching from page 4 to page 1 finds the area already open; opening it again would shrink
    // the lists twice.
    if (!wasOpen)
        openOrCloseFormsPanelArea(true, true);
}

int PanelPageOfButton(std::int16_t item)
{
    for (std::size_t page = 0; page < panelButtons().size(); ++page) {
        if (panelButtons()[page].item == item)
            return int(page);
    }
    return -1;
}

} // namespace carbon
