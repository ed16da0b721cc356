/*
 * Describes this version as constant tables gathered in one CarbonVersion, which Orvella301Version
 * hands out by reference. The tables hold addresses of callback code variables, handlers and
 * layout functions rather than copies, so a code assigned at run time is seen through them.
 * Opening a web page or mail message is separate and uses none of the tables.
 */
#include "carbon/v301/Orvella301.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/Launchers.h"
#include "carbon/common/ListCellDrawing.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v301/InfoPanel.h"
#include "carbon/v301/MainDialog.h"
#include "carbon/v301/MainDialogRules.h"
#include "carbon/v301/Orvella301Preferences.h"
#include "carbon/v301/Orvella301Records.h"
#include "carbon/v301/RelinkDialogs.h"
#include "carbon/v5/Orvella5.h"
#include "carbon/v5/PictureRecord.h"
#include "platform/launchservices/OpenURL.h"
#include "platform/xtkit/XTCarbonKits.h"

namespace carbon::v301 {

namespace {

// The same six variables appear in kRegistrations, each with its handler; a callback code added to
// one table belongs in the other too.
std::int32_t* const kOwnCodes[] = { &gXtwapcbcode, &myxmlproccbcode, &gXtrelinkwapcbcode,
    &gXtaboutwapcbcode, &gXtunlinkwapcbcode, &gXtleftplacardwapcbcode };

// The host's library groups instead of its prebuilt ones; no Layers, no colour management.
constexpr SetupStep kSetup[] = { SetupStep::initRecord, SetupStep::functionGroups,
    SetupStep::libraryGroups, SetupStep::web, SetupStep::resources, SetupStep::registrations,
    SetupStep::dropShadow, SetupStep::preferences };

// A row names its callback in one of two ways: a fixed host code with a null pointer, or 0 with
// the address of the variable holding the code.
const Registration kRegistrations[] = {
    { XT_CB_ADDMENUS, nullptr, &addmenuitems_callback },
    { XT_CB_HANDLECOMMAND, nullptr, &handlecommand_callback },
    { 0, &gXtwapcbcode, &Wap_Orvella },
    { 0, &gXtrelinkwapcbcode, &RelinkWap },
    { XT_CB_SWITCHOUT, nullptr, &switchout_callback },
    { XT_CB_SWITCHIN, nullptr, &switchin_callback },
    { XT_CB_UPDATEMENUS, nullptr, &updatemenuitems_callback },
    { XT_CB_SHOWINGERROR, nullptr, &showingerrormessage_callback },
    { 0, &gXtaboutwapcbcode, &v5::AboutWap },
    { 0, &gXtunlinkwapcbcode, &UnlinkWap },
    { XT_CB_IDLE, nullptr, &idle_callback },
    { 0, &gXtleftplacardwapcbcode, &LeftPlacardWap },
    { 0, &myxmlproccbcode, &DrawMultipleLineProc },
};

constexpr std::int16_t kPreferenceFileString = 2;

// The values are matched to CarbonVersion's members by position alone. Several neighbours are null
// pointers or plain booleans, so an exchanged pair could still compile; a member added or moved
// there has to be added or moved here as well.
const CarbonVersion kOrvella301 {
    &xtkit::XTKit301(),
    kOwnCodes,
    kSetup,
    kRegistrations,
    0, // no Layers
    "com.quark.QuarkXPress.XTensions.Kestrin Orvella 3.01.Bundle",
    "Master.strings",
    "Orvella4.nib",
    nullptr,
    &Orvella301PreferenceLayout,
    nullptr,
    nullptr,
    false,
    &DisposePictureListsInMemory<v5::picinfo>,
    &Orvella301Records,
    kPreferenceFileString,
    false,
    &TimerTickRechecks,
    &Orvella301MainDialogForm(),
    "Orvella301.nib",
};

constexpr const char* kSupportMail = "mailto:support@kestrinsoftware.com";

} // namespace

// The object has static storage, so the reference stays valid after the call and callers need not
// copy it.
const CarbonVersion& Orvella301Version()
{
    return kOrvella301;
}

void LaunchWebPageURL(std::int16_t index)
{
    if (index == 0)
        LaunchKestrinSite();
    else if (index == 4)
        launchservices::openURL(QString::fromLatin1(kSupportMail));
}

} // namespace carbon::v301
