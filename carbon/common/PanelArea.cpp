#include "carbon/common/PanelArea.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogGeometry.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/XDItemStates.h"

namespace carbon {

namespace {

using xtkit::XTOp;

struct PanelButton {
    std::int16_t item;
    std::int16_t open; // pictures
    std::int16_t closed;
};

// By page.
constexpr PanelButton kPanelButtons[kPanelCount] = {
    { mainItem::OpenWithButton, 25610, 25609 },
    { mainItem::SearchButton, 25613, 25612 },
    { mainItem::LinkButton, 25616, 25615 },
    { mainItem::RenameButton, 25622, 25621 },
    { mainItem::OptionsButton, 25619, 25618 },
};

void growLists(std::int16_t by)
{
    for (const std::int16_t list : { std::int16_t(mainItem::List), std::int16_t(mainItem::Grid) }) {
        xtrect rect {};
        if (Host<XTOp::xdItemRect>(list, &rect) != XT_NOERR)
            continue;
        rect.bottom = std::int16_t(rect.bottom + by);
        Host<XTOp::xdSetItemRect>(list, &rect, std::uint8_t(1));
    }
}

} // namespace

bool IsPanelOpen()
{
    for (int page = 0; page < kPanelCount; ++page) {
        if (SettingsBit(kFirstPanelBit + page))
            return true;
    }
    return false;
}

void OpenOrClosePanelArea(bool open, bool plain)
{
    if (open)
        growLists(-kPanelAreaHeight);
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
        growLists(kPanelAreaHeight);
    for (const std::int16_t item :
        { std::int16_t(mainItem::BottomBar), std::int16_t(mainItem::CountText),
            std::int16_t(mainItem::Grip), std::int16_t(mainItem::Done) })
        Host<XTOp::xdDrawItem>(item);
}

void ResetPanelButtons()
{
    for (int page = 0; page < kPanelCount; ++page) {
        SetOnePCBItemPictureMetalist(kPanelButtons[page].item, kPanelButtons[page].closed);
        SetSettingsBit(kFirstPanelBit + page, false);
    }
}

void SetInitialPanelStatus()
{
    Host<XTOp::xdSetItemValue>(mainItem::PanelArea, std::int32_t(Setting(PrefItem::currentPanel)));
    if (!IsPanelOpen())
        OpenOrClosePanelArea(false, false);
    for (int page = 0; page < kPanelCount; ++page) {
        const PanelButton& button = kPanelButtons[page];
        SetOnePCBItemPictureMetalist(
            button.item, SettingsBit(kFirstPanelBit + page) ? button.open : button.closed);
    }
}

void HandleClickOnPanelButton(int page)
{
    const bool wasOpen = IsPanelOpen();
    const bool closing = SettingsBit(kFirstPanelBit + page);
    ResetPanelButtons();
    if (closing) {
        OpenOrClosePanelArea(false, false);
        return;
    }
    SetSettingsBit(kFirstPanelBit + page, true);
    SetSetting(PrefItem::currentPanel, page);
    SetOnePCBItemPictureMetalist(kPanelButtons[page].item, kPanelButtons[page].open);
    Host<XTOp::xdSetItemValue>(mainItem::PanelArea, std::int32_t(page));
    if (!wasOpen)
        OpenOrClosePanelArea(true, false);
}

} // namespace carbon
