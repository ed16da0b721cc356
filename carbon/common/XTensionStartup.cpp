/*
 * Brings the XTension up in stages, then answers the host's callbacks. Activation checks the
 * record and the version, stores the version description and registers the set-up and hook
 * callbacks. Set-up runs the steps which that description lists, in its order, and each step binds
 * groups or fills in globals that later ones may need. The menu callbacks share the menu, item id
 * and position that addmenuitems_callback stores. Both activation and set-up refuse the XTension
 * when a check or a required step fails.
 */
#include "carbon/common/XTensionStartup.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/KeyboardShortcut.h"
#include "carbon/common/MainDialogOpening.h"
#include "carbon/common/MenuShortcutEvent.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/XDItemTexts.h"

namespace carbon {

namespace {

using xtkit::XTGroup;
using xtkit::XTOp;

// The values every callback is registered with, and the activation record's further set-up.
constexpr std::uint32_t kCallbackFlags = 7;
constexpr std::int32_t kCallbackPriority = 200;
constexpr std::int32_t kFurtherSetup = 200;
constexpr std::int16_t kMenuTitleString = 1;

constexpr XTensionID kColourManagementGroups = XT_CM_GROUP_XTENSION; // 'XCLU'
constexpr XTensionID kColourManagementCallbacks = XT_CM_CORE_CALLBACK_XTENSION; // 'XCLR'
constexpr XTensionID kLayersCallbacks = XT_LAYERS_CALLBACK_XTENSION; // 'QLY' and a zero
constexpr XTensionID kDropShadow = XT_DROPSHADOW_XTENSION; // 'QFAU'

// Binds the consecutive groups from the other XTension's base group, in order.
bool bindConsecutive(std::uint32_t base, std::initializer_list<XTGroup> groups)
{
    // Ids are handed out by position: with a base of 500, three groups get 500, 501 and 502. The
    // order of the list therefore matters, and a group can't be left out of the middle. The first
    // failure ends the loop with the earlier groups still bound.
    std::uint32_t id = base;
    for (const XTGroup group : groups) {
        if (HostGroups().bindGroup(group, id++) != XT_NOERR)
            return false;
    }
    return true;
}

bool bindWeb()
{
    // The && chain fixes the order: the host fills in gWebBaseFuncGrp before bindConsecutive reads
    // it, and a failed call skips the rest.
    return Host<XTOp::setupFunctionGroup>(XT_WEB_XTENSION, &gWebBaseFuncGrp) == XT_NOERR
        && bindConsecutive(gWebBaseFuncGrp,
            { XTGroup::webFunc1, XTGroup::webForm, XTGroup::webFM, XTGroup::webMT,
                XTGroup::webRollover })
        && Host<XTOp::setupBaseCallbackCode>(XT_WEB_XTENSION, &gWebBaseCBCode) == XT_NOERR;
}

bool bindColourManagement()
{
    return Host<XTOp::setupFunctionGroup>(kColourManagementGroups, &gCMFuncGroupID) == XT_NOERR
        && bindConsecutive(gCMFuncGroupID,
            { XTGroup::cmCore, XTGroup::cmOutputSetup, XTGroup::cmSourceSetup, XTGroup::cmProfile,
                XTGroup::cmProfileList })
        && Host<XTOp::setupBaseCallbackCode>(kColourManagementCallbacks, &gCmsCoreBaseCbCode)
        == XT_NOERR;
}

bool bindLayers()
{
    // The callback base comes from a fixed XTension id, but the function groups come from the one
    // the version names.
    return Host<XTOp::setupBaseCallbackCode>(kLayersCallbacks, &gLayersBaseCbcode) == XT_NOERR
        && Host<XTOp::setupFunctionGroup>(Version().layersGroupXTension, &gLayersBaseFuncGrp)
        == XT_NOERR
        && bindConsecutive(gLayersBaseFuncGrp, { XTGroup::layersUI });
}

bool bindDropShadow()
{
    // This companion is optional. A failure is only recorded in G_DROPSHADOWXTPRESENT, and the
    // step still reports success so that set-up goes on.
    G_DROPSHADOWXTPRESENT
        = Host<XTOp::setupFunctionGroup>(kDropShadow, &gDropShadowBaseFuncGrp) == XT_NOERR
        && bindConsecutive(gDropShadowBaseFuncGrp, { XTGroup::dropShadowXT })
        && Host<XTOp::setupBaseCallbackCode>(kDropShadow, &gDropShadowBaseCBCode) == XT_NOERR;
    return true;
}

void makeResourceSpec()
{
    const CarbonVersion& version = Version();
    const HostString identifier(QString::fromLatin1(version.bundleIdentifier));
    // This call fills in G_ResSpecRef, which the calls adding the strings and nib files need.
    Host<XTOp::xrmNewResSpec>(identifier.get(), &G_ResSpecRef);
    const HostString strings(QString::fromLatin1(version.stringsFile));
    Host<XTOp::xrmAddStringsFile>(G_ResSpecRef, strings.get());
    const HostString nib(QString::fromLatin1(version.nibFile));
    Host<XTOp::xrmAddNib>(G_ResSpecRef, nib.get());
    // A second nib is added, besides the first, only when the version names one.
    if (version.ownNibFile) {
        const HostString own(QString::fromLatin1(version.ownNibFile));
        Host<XTOp::xrmAddNib>(G_ResSpecRef, own.get());
    }
}

void registerCallbacks()
{
    for (const Registration& registration : Version().registrations) {
        // An own code is read through its pointer at this moment, so it must have been assigned
        // before this step runs; the other registrations carry a fixed code.
        const std::int32_t code = registration.ownCode ? *registration.ownCode : registration.code;
        Host<XTOp::setupRegisterCallback>(
            code, registration.procedure, kCallbackFlags, kCallbackPriority, std::int32_t(0));
    }
}

// Runs one step; false when a step that must not fail failed.
bool runStep(SetupStep step, xtsetuprec* record)
{
    const xtkit::XTKitVersion& kit = *Version().kit;
    switch (step) {
    case SetupStep::initRecord:
        xtsetupptr = record;
        HostGroups().clear();
        // The old bindings are cleared first, and the record is bound only once initsetuprecord
        // has succeeded. Steps that use the bound groups have to come after this one.
        if (initsetuprecord(record, kit.revision, kit.setupBuild, kit.setupWord) != XT_NOERR)
            return false;
        HostGroups().bindSetup(*record);
        return true;
    case SetupStep::prebuiltGroups:
        return HostGroups().bindPrebuiltGroups();
    case SetupStep::functionGroups:
        return HostGroups().bindFunctionGroups();
    case SetupStep::libraryGroups:
        return HostGroups().bindLibraryGroups();
    case SetupStep::web:
        return bindWeb();
    case SetupStep::colourManagement:
        return bindColourManagement();
    case SetupStep::layers:
        return bindLayers();
    case SetupStep::resources:
        makeResourceSpec();
        return true;
    case SetupStep::registrations:
        registerCallbacks();
        return true;
    case SetupStep::dropShadow:
        return bindDropShadow();
    case SetupStep::preferences:
        GetPreferences();
        return true;
    }
    return false;
}

} // namespace

XTError ActivateCarbonXTension(xtactivaterec* record, const CarbonVersion& version)
{
    // The size is checked before the record is read as the longer Carbon one, so a shorter record
    // is refused before any global changes.
    if (!record || record->size < sizeof(xtcarbonactivaterec))
        return XT_REFUSE_ACTIVATION;
    const auto* carbon = reinterpret_cast<const xtcarbonactivaterec*>(record);
    // The reset comes first so that the values stored below outlive it.
    ResetCarbonGlobals();
    SetVersion(version);
    G_MYXTINDEX = carbon->xtensioninfo[1];
    G_MYXTRESOURCENUMBER = carbon->xtensioninfo[0];
    // Only the low byte of the answer counts: 0x0001 passes, while 0x0100 is masked to 0 and
    // refused.
    if ((record->versioncheck(
             record, kOrvellaXTensionID, 0, version.kit->revision, version.kit->activationWord, 0)
            & 0xFF)
        == 0)
        return XT_REFUSE_ACTIVATION;
    carbon->furthersetup(carbon, kFurtherSetup);
    record->registersetup(record, &setup_callback, kCallbackFlags, kCallbackPriority, 0);
    carbon->registerhooks(carbon, &xtaddxthooks_callback, kCallbackFlags, kCallbackPriority, 0);
    return XT_NOERR;
}

XTError xtaddxthooks_callback(void* cbparam)
{
    const auto* record = static_cast<const xthookrec*>(cbparam);
    // Codes are requested one at a time, each written to the variable its pointer leads to.
    for (std::int32_t* code : Version().ownCodes) {
        if (record->newcallbackcodes(record, 1, code) != XT_NOERR)
            return XT_REFUSE_ACTIVATION;
    }
    return XT_NOERR;
}

XTError setup_callback(void* cbparam)
{
    auto* record = static_cast<xtsetuprec*>(cbparam);
    for (const SetupStep step : Version().setup) {
        if (!runStep(step, record)) {
            // The pointer to the host's record is cleared on both ways out, so nothing can reach
            // the record through it after the callback.
            xtsetupptr = nullptr;
            return XT_REFUSE_ACTIVATION;
        }
    }
    xtsetupptr = nullptr;
    return XT_NOERR;
}

XTError addmenuitems_callback(void* cbparam)
{
    const auto* record = static_cast<const xtcarbonmenurec*>(cbparam);
    LocalString title;
    GETSTRING(title, kMenuTitleString);
    if (Host<XTOp::menuOfID>(record->menuid, &G_UTILMENU) != XT_NOERR)
        G_UTILMENU = nullptr;
    // Counted before the item is appended: a menu of 7 items gives position 8, which is where the
    // new item lands.
    G_ORVELLAMENUPOSITION = std::int16_t(CountMenuItems(G_UTILMENU) + 1);
    // The host issues the id that handlecommand_callback later compares with the chosen command.
    Host<XTOp::menuNewID>(&G_MYMENUITEMID);
    xmenu_AppendMenuItem(G_UTILMENU, G_MYMENUITEMID, title);
    SetOneMenuShortcut(G_UTILMENU, MenuItemIndex(G_ORVELLAMENUPOSITION), StoredShortcut());
    return XT_NOERR;
}

XTError updatemenuitems_callback(void*)
{
    if (!G_UTILMENU)
        return XT_NOERR;
    // Starting at -1 means that a host which leaves the variable untouched counts as having no
    // document, and the item is disabled.
    std::int16_t document = -1;
    Host<XTOp::docCurrentID16>(&document);
    if (document < 0)
        DisableMenuItem(G_UTILMENU, MenuItemIndex(G_ORVELLAMENUPOSITION));
    else
        EnableMenuItem(G_UTILMENU, MenuItemIndex(G_ORVELLAMENUPOSITION));
    return XT_NOERR;
}

XTError handlecommand_callback(void* cbparam)
{
    const auto* record = static_cast<const xtcommandrec*>(cbparam);
    // Commands of other menu items arrive here too and are passed over.
    if (record->menuitemid == G_MYMENUITEMID)
        OpenMainDialog();
    return XT_NOERR;
}

XTError switchin_callback(void*)
{
    G_DOCSTATUS = 0;
    return XT_NOERR;
}

XTError switchout_callback(void*)
{
    G_DOCSTATUS = 1;
    return XT_NOERR;
}

XTError showingerrormessage_callback(void* cbparam)
{
    // Unless errors are being suppressed the record stays untouched, leaving the message to the
    // host.
    if (g_supresserrors) {
        auto* record = static_cast<xterrormessagerec*>(cbparam);
        record->dontshow = 1;
        record->dontbeep = 1;
    }
    return XT_NOERR;
}

XTError idle_callback(void*)
{
    CatchOrvellaMenuShortcutEvent();
    return XT_NOERR;
}

} // namespace carbon
