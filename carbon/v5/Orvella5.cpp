/*
 * Binds version 5's callback codes, set-up steps, procedures, resource names and preference stores
 * into one constant table, which a single accessor hands out by reference. The smaller tables come
 * first because the last one points to them. They hold addresses of code variables and functions
 * rather than results, so a code assigned later is seen through them.
 */
#include "carbon/v5/Orvella5.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/ListCellDrawing.h"
#include "carbon/common/MainDialog.h"
#include "carbon/common/OpenWithPanel.h"
#include "carbon/common/OptionsPanel.h"
#include "carbon/common/RenamePanel.h"
#include "carbon/common/XTensionStartup.h"
#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/InfoPanel.h"
#include "carbon/v5/LinkPanel.h"
#include "carbon/v5/Orvella5Preferences.h"
#include "carbon/v5/Orvella5Records.h"
#include "carbon/v5/RenameWindow.h"
#include "carbon/v5/SearchPanel.h"
#include "platform/xtkit/XTCarbonKits.h"

namespace carbon::v5 {

namespace {

// The same ten variables appear in kRegistrations, so a procedure added with a code of its own
// belongs in both tables.
std::int32_t* const kOwnCodes[] = { &gXtwapcbcode, &myxmlproccbcode, &gXtaboutwapcbcode,
    &gXtleftplacardwapcbcode, &gXtopenwithwapcbcode, &gXtsearchwapcbcode, &gXtlinkwapcbcode,
    &gXtoptionswapcbcode, &gXtrenamewapcbcode, &gXtrenamewindowcbcode };

constexpr SetupStep kSetup[] = { SetupStep::initRecord, SetupStep::prebuiltGroups,
    SetupStep::functionGroups, SetupStep::web, SetupStep::colourManagement, SetupStep::layers,
    SetupStep::resources, SetupStep::registrations, SetupStep::dropShadow, SetupStep::preferences };

// The panels, the information panel and the rename window not yet shown
// by this XTension: their procedures handle no message.
const Registration kRegistrations[] = {
    { XT_CB_ADDMENUS, nullptr, &addmenuitems_callback },
    { XT_CB_HANDLECOMMAND, nullptr, &handlecommand_callback },
    { 0, &gXtwapcbcode, &Wap_Orvella },
    { XT_CB_SWITCHOUT, nullptr, &switchout_callback },
    { XT_CB_SWITCHIN, nullptr, &switchin_callback },
    { XT_CB_UPDATEMENUS, nullptr, &updatemenuitems_callback },
    { XT_CB_SHOWINGERROR, nullptr, &showingerrormessage_callback },
    { 0, &gXtaboutwapcbcode, &AboutWap },
    { XT_CB_IDLE, nullptr, &idle_callback },
    { 0, &gXtleftplacardwapcbcode, &LeftPlacardWap },
    { 0, &myxmlproccbcode, &DrawMultipleLineProc },
    { 0, &gXtopenwithwapcbcode, &OpenWithWap },
    { 0, &gXtsearchwapcbcode, &SearchWap },
    { 0, &gXtlinkwapcbcode, &LinkWap },
    { 0, &gXtoptionswapcbcode, &OptionsWap },
    { 0, &gXtrenamewapcbcode, &RenameWap },
    { 0, &gXtrenamewindowcbcode, &RenameWindow },
};

constexpr XTensionID kLayersGroups = XT_LAYERS_GROUP_XTENSION; // 'QLYI'

// The values are matched to fields by position. Several neighbours are plain strings or null
// pointers, so swapping two of them would still compile. The kit's accessor is called while this
// table is initialised, whereas the layout, schema and records are stored as functions and run
// only when called.
const CarbonVersion kOrvella5 {
    &xtkit::XTKit5(),
    kOwnCodes,
    kSetup,
    kRegistrations,
    kLayersGroups,
    "com.kestrinsoftware.XTension.Orvella5.Bundle",
    "Master.strings",
    "Orvella4.nib",
    "Orvella5UserGuide.pdf",
    &Orvella5PreferenceLayout,
    "Kestrin Orvella 5.0.0 Preferences.prf",
    &Orvella5PreferenceSchema,
    true,
    &DisposePictureListsInMemory<picinfo>,
    &Orvella5Records,
    0, // the preference file by the name above
    true, // Command, Option and Shift at set-up keep the defaults
    nullptr, // no re-check at the timer
    nullptr, // version 5's main dialog
    nullptr, // no nib of its own
    &HandleUpdateSelectedLinks,
};

} // namespace

const CarbonVersion& Orvella5Version()
{
    // The table lives for the whole program, so the reference may be kept. A static initialiser in
    // another source file can't count on the table being filled yet.
    return kOrvella5;
}

} // namespace carbon::v5
