#include "carbon/common/MainDialog.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/XDItemStates.h"

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kMainDialog = 25300;
constexpr std::int16_t kDoneButton = 1;
constexpr std::int16_t kProgressBar = 4;
constexpr std::int16_t kStatusText = 206;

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
        break;
    case XDM_CREATEITEMS:
        Host<XTOp::xdCreateItem>(kProgressBar, std::int32_t(XD_PROGRESSBAR), 0, 0, 0);
        Host<XTOp::xdCreateItem>(kDoneButton, std::int32_t(XD_BUTTON), XD_DEFAULT_BUTTON, 0, 0);
        Host<XTOp::xdCreateItem>(kStatusText, std::int32_t(XD_STATICTEXT), 0, 0, 0);
        Hide1Control(kProgressBar);
        record->result = 1;
        break;
    case XDM_OPEN:
        record->result = 1;
        break;
    case XDM_CLOSING:
        g_orvelladlgid = 0;
        SavePreferences();
        Host<XTOp::menuPostCommand>(std::int32_t(1));
        break;
    default:
        break;
    }
    return XT_NOERR;
}

XTError UnhandledWap(void*)
{
    return XT_NOERR;
}

} // namespace carbon
