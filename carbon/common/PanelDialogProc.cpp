#include "carbon/common/PanelDialogProc.h"

#include "carbon/common/CarbonGlobals.h"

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

} // namespace carbon
