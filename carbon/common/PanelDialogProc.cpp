/*
 * Runs the dialog messages that all panels have in common, with a PanelDialogProc supplying what
 * differs. The panel's dialog ID and optional window pointer are set on XDM_DIALOGID and cleared
 * on XDM_CLOSING, so other code can take a zero ID to mean closed. The window and editDone entries
 * may be null; the other callbacks are called unchecked.
 */
#include "carbon/common/PanelDialogProc.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/SettingsBits.h"

namespace carbon {

using xtkit::XTOp;

XTError RunPanelDialogProc(const PanelDialogProc& proc, void* cbparam)
{
    auto* record = static_cast<xdwapparamrec*>(cbparam);
    switch (record->message) {
    case XDM_DEFINE:
        Host<XTOp::xdSetDialogResource>(G_ResSpecRef, proc.resource);
        record->result = 1;
        break;
    case XDM_DIALOGID:
        Host<XTOp::xdCurrentDialog>(proc.dialog);
        if (proc.window)
            Host<XTOp::xdDialogWindow>(*proc.dialog, proc.window);
        break;
    case XDM_CREATEITEMS:
        proc.createItems();
        record->result = 1;
        break;
    case XDM_OPEN:
        proc.open();
        record->result = 1;
        break;
    case XDM_ITEMACTION:
        proc.itemAction(*record);
        break;
    case XDM_EDITDONE:
        if (proc.editDone)
            proc.editDone(std::int16_t(record->item));
        break;
    case XDM_CLOSING:
        *proc.dialog = 0;
        if (proc.window)
            *proc.window = nullptr;
        break;
    default:
        break;
    }
    return XT_NOERR;
}

void RepositionPanelCloseItem(std::int32_t dialog, int page, std::int16_t closeItem)
{
    constexpr std::int16_t kRightInset = 2;
    // The bit is tested as well as the ID, so a panel that is not the one showing is left alone.
    if (!dialog || !SettingsBit(kFirstPanelBit + page))
        return;
    xtrect panel {};
    {
        // The area's rectangle belongs to the main dialog and the close item to the panel, so each
        // is read with its own dialog current.
        const CurrentDialog main(g_orvelladlgid);
        if (Host<XTOp::xdItemRect>(mainItem::PanelArea, &panel) != XT_NOERR)
            return;
    }
    const CurrentDialog current(dialog);
    xtrect close {};
    if (Host<XTOp::xdItemRect>(closeItem, &close) != XT_NOERR)
        return;
    const auto width = std::int16_t(close.right - close.left);
    // Only the area's width matters, as the panel counts from its own left edge: an area from 10
    // to 610 puts a 16-wide picture at 582 to 598.
    close.right = std::int16_t(panel.right - panel.left - kRightInset);
    close.left = std::int16_t(close.right - width);
    Host<XTOp::xdSetItemRect>(closeItem, &close, std::uint8_t(1));
}

} // namespace carbon
