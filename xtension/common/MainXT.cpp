/*
 * Takes the XTension through activation, set-up and deactivation. ActivateXTension() makes the
 * MainXT, whose constructor registers SetupCB; when the host calls that, ISetupCB() binds the
 * function groups, opens the resources, registers the remaining callbacks and makes the menu.
 * xtInit owns the object, while sInstance is the way from the static callbacks back to it.
 * DeactivateCB() destroys the object and with it the menu and the resource bundle.
 */
#include "xtension/common/MainXT.h"

#include "xtension/common/OrvellaMenu.h"

namespace xtension {

using xtkit::XTGroup;

xtsetuprec* xtsetupptr = nullptr;
MainXT* MainXT::sInstance = nullptr;

namespace {

// The object XTActivateCallback made; freed by the deactivate callback, or when the
// XTension's code is unloaded after a refused set-up.
std::unique_ptr<MainXT> xtInit;

constexpr std::int32_t kCallbackPriority = 200;

bool versionCheckPasses(xtactivaterec* record, const XTensionIdentity& identity)
{
    return record->versioncheck(
               record, identity.id, 0, identity.kit->revision, identity.kit->activationWord, 0)
        != 0;
}

} // namespace

MainXT::MainXT(xtactivaterec* record, const XTensionIdentity& identity)
    : identity_(identity)
    , host_(*identity.kit)
{
    // Set before the checks, so an object whose set-up is refused is also found by GetInstance()
    // until it is destroyed.
    sInstance = this;
    if (!versionCheckPasses(record, identity))
        return;
    // Without its set-up the XTension could do nothing: a refused registration refuses it.
    setupAllowed_
        = record->registersetup(record, &MainXT::SetupCB, 1, kCallbackPriority, 0) == XT_NOERR;
    if (setupAllowed_)
        record->setxtensionpriority(record, kCallbackPriority);
}

MainXT::~MainXT()
{
    // The exchange clears the member as the handle is handed over, so the bundle is closed once.
    if (resourceBundle_)
        host_.closeResourceBundle(std::exchange(resourceBundle_, nullptr));
    // The menu keeps a reference to host_. Since host_ is declared after menu_, it would be
    // destroyed first, so the menu has to go here while the host is still there.
    menu_.reset();
    // Only the object's own entry is cleared; a pointer to another instance stays.
    if (sInstance == this)
        sInstance = nullptr;
}

XTError MainXT::SetupCB(void* cbparam)
{
    if (!sInstance)
        return XT_REFUSE_ACTIVATION;
    return sInstance->ISetupCB(static_cast<xtsetuprec*>(cbparam));
}

XTError MainXT::SetLanguageCB(void* cbparam)
{
    if (sInstance)
        sInstance->SetLanguageID(static_cast<xtsetlanguagerec*>(cbparam)->language);
    return XT_NOERR;
}

XTError MainXT::ISetupCB(xtsetuprec* record)
{
    xtsetupptr = record;
    // Every refusal goes through here, so the global pointer does not outlive the call that
    // received the record.
    const auto refuse = [] {
        xtsetupptr = nullptr;
        return XT_REFUSE_ACTIVATION;
    };
    const xtkit::XTKitVersion& kit = *identity_.kit;
    // The record is initialised first, then bound, and only then are the function groups looked
    // up; a failure at any of these steps refuses the set-up.
    if (initsetuprecord(record, kit.revision, kit.setupBuild, kit.setupWord) != XT_NOERR)
        return refuse();
    host_.groups().bindSetup(*record);
    if (!SetupFuncGroups() || !bindOtherXTensions())
        return refuse();
    // This answer does not stop the set-up: the callbacks are registered and the menu is made
    // whatever it is, and it becomes the return value at the end.
    const XTError released = openResources();
    host_.registerCallback(XT_CB_DEACTIVATE, &DeactivateCB);
    host_.registerCallback(XT_CB_SETLANGUAGE, &MainXT::SetLanguageCB);
    // Without an answer from the host the language id keeps its value, 0 in a new object.
    if (const std::optional<std::int16_t> language = host_.language())
        SetLanguageID(*language);
    // One menu object for the XTension's life: a second would run the menu callbacks twice.
    if (!menu_)
        menu_ = std::make_unique<OrvellaMenu>(host_, identity_);
    xtsetupptr = nullptr;
    return released;
}

bool MainXT::SetupFuncGroups()
{
    return host_.groups().bindKitGroups();
}

bool MainXT::bindOtherXTensions()
{
    xtkit::XTBoundGroups& groups = host_.groups();
    // Each step needs the one before: the first the host refuses ends the set-up.
    const auto functionGroup = [&](XTensionID xtension, std::uint32_t& id) {
        // A refused lookup writes 0, so the field holds no id from an earlier set-up.
        const std::optional<std::uint32_t> group = host_.functionGroupOf(xtension);
        id = group.value_or(0);
        return group.has_value();
    };
    const auto baseCode = [&](XTensionID xtension, std::int32_t& code) {
        const std::optional<std::int32_t> base = host_.baseCallbackCodeOf(xtension);
        code = base.value_or(0);
        return base.has_value();
    };
    const auto bind
        = [&](XTGroup group, std::uint32_t id) { return groups.bindGroup(group, id) == XT_NOERR; };
    OtherXTensionCodes& o = others_;
    if (!functionGroup(XT_TABLE_XTENSION, o.tableBaseFuncGrp)
        || !bind(XTGroup::tableXT, o.tableBaseFuncGrp)
        || !baseCode(XT_TABLE_XTENSION, o.tableBaseCBCode))
        return false;
    if (!functionGroup(XT_DROPSHADOW_XTENSION, o.dropShadowBaseFuncGrp)
        || !bind(XTGroup::dropShadowXT, o.dropShadowBaseFuncGrp)
        || !baseCode(XT_DROPSHADOW_XTENSION, o.dropShadowBaseCBCode))
        return false;
    // For the layers, the callback code and the function group are asked of two different XTension
    // ids, unlike the table and the drop shadow, where one id serves both.
    if (!baseCode(XT_LAYERS_CALLBACK_XTENSION, o.layersBaseCbcode)
        || !functionGroup(XT_LAYERS_GROUP_XTENSION, o.layersBaseFuncGrp)
        || !bind(XTGroup::layersUI, o.layersBaseFuncGrp))
        return false;
    if (!functionGroup(XT_CM_GROUP_XTENSION, o.cmFuncGroupID))
        return false;
    const XTGroup colorGroups[]
        = { XTGroup::cmCore, XTGroup::cmOutputSetup, XTGroup::cmSourceSetup, XTGroup::cmProfile };
    // The four groups take consecutive ids in the order of the array: with a first id of 500 they
    // are bound to 500, 501, 502 and 503. Reordering the array would bind groups to the wrong ids.
    for (std::uint32_t i = 0; i < std::size(colorGroups); ++i) {
        if (!bind(colorGroups[i], o.cmFuncGroupID + i))
            return false;
    }
    return baseCode(XT_CM_CORE_CALLBACK_XTENSION, o.cmsCoreBaseCbCode);
}

XTError MainXT::openResources()
{
    Str255 identifierSource;
    Str255 tableSource;
    Str255 identifier {};
    Str255 table {};
    QStringToPascal(identity_.bundleIdentifier, identifierSource);
    QStringToPascal(identity_.stringTable, tableSource);
    // The targets start zeroed, and the size passed is that of the whole buffer, length byte
    // included.
    host_.copyPascal(identifierSource, identifier, std::int32_t(sizeof identifier));
    host_.copyPascal(tableSource, table, std::int32_t(sizeof table));
    HostString identifierString = host_.makeStringFromPascal(identifier);
    HostString tableString = host_.makeStringFromPascal(table);
    // The XTension runs without its resources when the host cannot open them.
    resourceBundle_ = host_.openResourceBundle(identifierString.get(), 1);
    if (resourceBundle_)
        host_.openStringTable(resourceBundle_, tableString.get());
    // Both strings are released only after the calls that use them. The result of the first
    // release is returned, that of the second is dropped.
    const XTError released = identifierString.reset();
    tableString.reset();
    return released;
}

XTError ActivateXTension(xtactivaterec* record, const XTensionIdentity& identity)
{
    // Checked before anything is destroyed, so a refusal here leaves an object from an earlier
    // activation in place.
    if (!versionCheckPasses(record, identity))
        return XT_REFUSE_ACTIVATION;
    // There is never a second instance: one left by a refused set-up goes first.
    xtInit.reset();
    xtInit = std::make_unique<MainXT>(record, identity);
    return xtInit->GetInitOK() ? XT_NOERR : XT_REFUSE_ACTIVATION;
}

XTError DeactivateCB(void*)
{
    // With no object this does nothing, and the answer is still XT_NOERR.
    xtInit.reset();
    return XT_NOERR;
}

MainXT* ActivatedXTension()
{
    return xtInit.get();
}

} // namespace xtension
