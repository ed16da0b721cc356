/*
 * Answers the messages of one dialog: it names the dialog's resource, creates its three items and
 * opens the site when the site button is used. The result is 1 for the definition, creation and
 * opening messages and 0 for unknown ones.
 */
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/Launchers.h"
#include "carbon/v5/Orvella5.h"

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kAboutDialog = 25204;
constexpr std::int16_t kOKButton = 1;
constexpr std::int16_t kAboutText = 2;
constexpr std::int16_t kSiteButton = 3;

} // namespace

XTError AboutWap(void* cbparam)
{
    auto* record = static_cast<xdwapparamrec*>(cbparam);
    switch (record->message) {
    case XDM_DEFINE:
        Host<XTOp::xdSetDialogResource>(G_ResSpecRef, kAboutDialog);
        record->result = 1;
        break;
    case XDM_CREATEITEMS:
        Host<XTOp::xdCreateItem>(kSiteButton, std::int32_t(XD_BUTTON), 0, 0, 0);
        Host<XTOp::xdCreateItem>(kAboutText, std::int32_t(XD_STATICTEXT), 3, 0, 0);
        Host<XTOp::xdCreateItem>(kOKButton, std::int32_t(XD_BUTTON), XD_DEFAULT_BUTTON, 0, 0);
        record->result = 1;
        break;
    case XDM_OPEN:
        record->result = 1;
        break;
    // The result stays as the caller set it, and items other than the site button have no effect
    // here.
    case XDM_ITEMACTION:
        if (record->item == kSiteButton)
            LaunchKestrinSite();
        break;
    default:
        record->result = 0;
        break;
    }
    return XT_NOERR;
}

} // namespace carbon::v5
