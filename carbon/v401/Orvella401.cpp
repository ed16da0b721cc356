/*
 * Describes this version to the shared code as one constant record of tables, resource names and
 * function addresses. Its callback table ties host events and the XTension's own procedures to
 * functions, some from version 5 and some from this version. The own procedures' codes live in
 * global variables, which the main dialog's tables also point to, so a dialog can be opened by its
 * code. Nothing runs here beyond handing out the record.
 */
#include "carbon/v401/Orvella401.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/ListCellDrawing.h"
#include "carbon/common/MainDialog.h"
#include "carbon/common/OpenWithPanel.h"
#include "carbon/common/OptionsPanel.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v401/InfoPanel.h"
#include "carbon/v401/MainDialog.h"
#include "carbon/v401/Orvella401Preferences.h"
#include "carbon/v401/Orvella401Records.h"
#include "carbon/v401/RelinkPicture.h"
#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/LinkPanel.h"
#include "carbon/v5/Orvella5.h"
#include "carbon/v5/SearchPanel.h"
#include "platform/xtkit/XTCarbonKits.h"

namespace carbon::v401 {

namespace {

// No rename panel or window.
std::int32_t* const kOwnCodes[]
    = { &gXtwapcbcode, &myxmlproccbcode, &gXtaboutwapcbcode, &gXtleftplacardwapcbcode,
          &gXtopenwithwapcbcode, &gXtsearchwapcbcode, &gXtlinkwapcbcode, &gXtoptionswapcbcode };

// The host's own groups after the kit's; no colour management.
constexpr SetupStep kSetup[] = { SetupStep::initRecord, SetupStep::functionGroups,
    SetupStep::prebuiltGroups, SetupStep::web, SetupStep::layers, SetupStep::resources,
    SetupStep::registrations, SetupStep::dropShadow, SetupStep::preferences };

// Two kinds of row: a host event has its fixed code and no variable, while an own procedure has 0
// and the variable for its code. Each variable here also stands in kOwnCodes, so a new procedure
// needs an entry in both tables.
const Registration kRegistrations[] = {
    { XT_CB_ADDMENUS, nullptr, &addmenuitems_callback },
    { XT_CB_HANDLECOMMAND, nullptr, &handlecommand_callback },
    { 0, &gXtwapcbcode, &Wap_Orvella },
    { XT_CB_SWITCHOUT, nullptr, &switchout_callback },
    { XT_CB_SWITCHIN, nullptr, &switchin_callback },
    { XT_CB_UPDATEMENUS, nullptr, &updatemenuitems_callback },
    { XT_CB_SHOWINGERROR, nullptr, &showingerrormessage_callback },
    { 0, &gXtaboutwapcbcode, &v5::AboutWap },
    { XT_CB_IDLE, nullptr, &idle_callback },
    { 0, &gXtleftplacardwapcbcode, &LeftPlacardWap },
    { 0, &myxmlproccbcode, &DrawMultipleLineProc },
    { 0, &gXtopenwithwapcbcode, &OpenWithWap },
    { 0, &gXtsearchwapcbcode, &v5::SearchWap },
    { 0, &gXtlinkwapcbcode, &v5::LinkWap },
    { 0, &gXtoptionswapcbcode, &OptionsWap },
};

// The Layers XTension's callbacks and groups are both asked by 'QLY' and a zero.
constexpr XTensionID kLayers = XT_LAYERS_CALLBACK_XTENSION;
constexpr std::int16_t kPreferenceFileString = 2;

// The values are matched to the members by position. Several neighbours are null or true, so a
// swapped or missing entry can compile unnoticed; check the order in CarbonVersion before changing
// it. Of the main dialog's form only the address is taken, so it does not matter which of the two
// objects is initialised first.
const CarbonVersion kOrvella401 {
    &xtkit::XTKit401(),
    kOwnCodes,
    kSetup,
    kRegistrations,
    kLayers,
    "com.quark.QuarkXPress.XTensions.Kestrin Orvella 4.01.Bundle",
    "Master.strings",
    "Orvella4.nib",
    nullptr, // its user guide is a web page
    &Orvella401PreferenceLayout,
    nullptr,
    nullptr,
    true,
    &DisposePictureListsInMemory<v5::picinfo>,
    &Orvella401Records,
    kPreferenceFileString,
    true,
    &RecheckOnSeventhTick,
    &Orvella401MainDialogForm(),
    "Orvella401.nib",
    nullptr,
    &HandleRelinkPicture,
    true,
};

} // namespace

const CarbonVersion& Orvella401Version()
{
    return kOrvella401;
}

} // namespace carbon::v401
