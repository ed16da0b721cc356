// The activation, hook and set-up records, the set-up slots and the host side of
// QXPXTCallback.
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"

namespace sim::quarkxpress {

namespace {

// The resource numbers the host gives XTensions, by their index.
constexpr std::int16_t kFirstResourceNumber = 128;

// Compares addresses only and never reads through hostprivate, so a pointer that belongs to no
// XTension of this host gives nullptr instead of a crash. The activation, hook and set-up calls
// find their XTension this way.
XTensionRecord* recordOf(QuarkXPressHost& host, void* hostprivate)
{
    for (const auto& xtension : host.xtensions()) {
        if (xtension.get() == hostprivate)
            return xtension.get();
    }
    return nullptr;
}

// Answers 1 when the record is known, the kit word and revision are those of the host's kit, and
// the id does not contradict an earlier check; 0 otherwise. The id accepted here becomes the
// record's id.
std::uint8_t activateVersionCheck(const xtactivaterec* self, XTensionID xtension,
    std::int32_t reserved, std::int32_t revision, std::uint32_t kitversion, std::int32_t reserved2)
{
    const XTError verdict
        = HostCall(
            HostOp::activateVersionCheck, xtension, reserved, revision, kitversion, reserved2)
              .serve([&](QuarkXPressHost& host) {
                  XTensionRecord* record = self ? recordOf(host, self->hostprivate) : nullptr;
                  const HostKitWords& kit = hostKitWords(host.kit());
                  if (!record || kitversion != kit.activationWord || revision != kit.revision)
                      return 0;
                  // An id of 0 means no check has passed yet. A second check with the same id
                  // passes again, while one with a different id is refused and leaves the first in
                  // place.
                  if (record->id != 0 && record->id != xtension)
                      return 0;
                  record->id = xtension;
                  return 1;
              });
    // Compares with 1 instead of converting the verdict, because an error such as -50 would become
    // a nonzero byte and read as a yes.
    return verdict == 1;
}

// Registers the set-up or hook callback of an XTension being activated.
XTError registerActivationCallback(HostOp op, const xtactivaterec* self, std::int32_t code,
    XTCallbackProc proc, std::uint32_t flags, std::int32_t priority, std::int32_t reserved)
{
    return HostCall(op, flags, priority, reserved).serve([&](QuarkXPressHost& host) {
        XTensionRecord* record = self ? recordOf(host, self->hostprivate) : nullptr;
        if (!record || !proc)
            return kParamErr;
        // Registration is open only while the XTension is still in the loaded state; once it is
        // active, refused or deactivated the answer is kNotNowErr.
        if (record->state != XTensionRecord::State::loaded)
            return kNotNowErr;
        const CallbackEntry entry {
            .owner = record, .code = code, .flags = flags, .priority = priority, .proc = proc
        };
        return host.callbacks().add(entry) ? XT_NOERR : kNotNowErr;
    });
}

XTError activateRegisterSetup(const xtactivaterec* self, XTCallbackProc setup, std::uint32_t flags,
    std::int32_t priority, std::int32_t reserved)
{
    return registerActivationCallback(
        HostOp::activateRegisterSetup, self, XT_CB_SETUP, setup, flags, priority, reserved);
}

// The Carbon record begins its shared part at base, so its address is passed on to the common
// path. A null self is passed on as null and ends as kParamErr there.
XTError activateRegisterHooks(const xtcarbonactivaterec* self, XTCallbackProc hooks,
    std::uint32_t flags, std::int32_t priority, std::int32_t reserved)
{
    return registerActivationCallback(HostOp::activateRegisterHooks, self ? &self->base : nullptr,
        XT_CB_ADDHOOKS, hooks, flags, priority, reserved);
}

// Nothing is left to set up before set-up: the host notes the call.
XTError activateFurtherSetup(const xtcarbonactivaterec* self, std::int32_t value)
{
    return HostCall(HostOp::activateFurtherSetup, value).serve([&](QuarkXPressHost& host) {
        return self && recordOf(host, self->base.hostprivate) ? XT_NOERR : kParamErr;
    });
}

// Reserves a run of codes and answers the first: with a count of 3 and a first code n, the
// XTension may use n, n + 1 and n + 2. A count below 1 is kParamErr, and codes that have run out
// are kNotNowErr.
XTError hookNewCallbackCodes(const xthookrec* self, std::int32_t count, std::int32_t* firstcode)
{
    return HostCall(HostOp::hookNewCallbackCodes, count)
        .serve(
            [&](QuarkXPressHost& host) {
                if (!self || !recordOf(host, self->hostprivate) || count < 1)
                    return kParamErr;
                const std::optional<std::int32_t> first = host.newCallbackCodes(count);
                if (!first)
                    return kNotNowErr;
                *firstcode = *first;
                return XT_NOERR;
            },
            firstcode);
}

// The slot returns nothing, so an XTension cannot see the kParamErr of an unknown record. The
// priority is stored on the XTension's record; callbacks already registered keep the priority in
// their own entries.
void activateSetPriority(const xtactivaterec* self, std::int32_t priority)
{
    HostCall(HostOp::activateSetPriority, priority).serve([&](QuarkXPressHost& host) {
        XTensionRecord* record = self ? recordOf(host, self->hostprivate) : nullptr;
        if (!record)
            return kParamErr;
        record->priority = priority;
        return XT_NOERR;
    });
}

XTError setupInitRecord(
    xtsetuprec* self, std::int32_t revision, std::int32_t build, std::uint32_t kitversion)
{
    return HostCall(HostOp::setupInitRecord, revision, build, kitversion)
        .serve([&](QuarkXPressHost& host) {
            if (!self || !recordOf(host, self->hostprivate))
                return kParamErr;
            const HostKitWords& kit = hostKitWords(host.kit());
            // All three numbers must match the host's kit. The word compared is the kit's set-up
            // word, a separate field from the activation word of the version check.
            return kitversion == kit.setupWord && revision == kit.revision
                    && build == kit.setupBuild
                ? XT_NOERR
                : kWrongKitErr;
        });
}

XTError setupRegisterCallback(std::int32_t cbcode, XTCallbackProc proc, std::uint32_t flags,
    std::int32_t priority, std::int32_t reserved)
{
    return HostCall(HostOp::setupRegisterCallback, cbcode, flags, priority, reserved)
        .serve([&](QuarkXPressHost& host) {
            // The call carries no record, so the owner is whichever XTension is being set up. This
            // is tested before proc, so outside set-up even a null proc gets kNotNowErr.
            XTensionRecord* owner = host.xtensionInSetUp();
            if (!owner)
                return kNotNowErr;
            if (!proc)
                return kParamErr;
            const CallbackEntry entry {
                .owner = owner, .code = cbcode, .flags = flags, .priority = priority, .proc = proc
            };
            return host.callbacks().add(entry) ? XT_NOERR : kNotNowErr;
        });
}

XTError setupBindGroup(std::uint32_t groupid, const xtfunctable** table)
{
    return HostCall(HostOp::setupBindGroup, groupid)
        .serve(
            [&](QuarkXPressHost& host) {
                *table = host.tables().group(groupid, host.options().switchedOff);
                // A null table has two meanings: a group that belongs to a known XTension is
                // kXTensionMissingErr, and a group with no owner is kParamErr.
                if (*table)
                    return XT_NOERR;
                return host.tables().ownerOf(groupid) ? kXTensionMissingErr : kParamErr;
            },
            table);
}

XTError setupBindLibraryGroup(std::uint32_t groupid, std::int32_t version, std::int32_t subgroup,
    std::int32_t tablesize, const xtfunctable** table)
{
    return HostCall(HostOp::setupBindLibraryGroup, groupid, version, subgroup, tablesize)
        .serve(
            [&](QuarkXPressHost& host) {
                *table = host.tables().libraryGroup(groupid, version, subgroup, tablesize);
                // The switched-off XTensions play no part here, unlike in setupBindGroup, and
                // kParamErr covers every request for which no table is found.
                return *table ? XT_NOERR : kParamErr;
            },
            table);
}

// The other XTension asked for by one of its ids; nothing when it is unknown or off.
const OtherXTensionIDs* otherXTension(
    QuarkXPressHost& host, XTensionID id, std::uint32_t OtherXTensionIDs::*field)
{
    // The 4.01 kit's host gives an XTension's function group by its callbacks' id too.
    const bool eitherID
        = host.kit() == HostKit::carbon401 && field == &OtherXTensionIDs::groupXTension;
    // The first XTension whose id matches settles the answer: if it is not loaded the result is
    // nullptr, and the search does not go on to the others.
    for (const OtherXTension other : kOtherXTensions) {
        const OtherXTensionIDs& ids = otherXTensionIDs(other);
        if (ids.*field == id || (eitherID && ids.callbackXTension == id))
            return host.isLoaded(other) ? &ids : nullptr;
    }
    return nullptr;
}

// Serves a question about the other XTension of one of its ids: kXTensionMissingErr for none.
template <class Output>
XTError askOtherXTension(HostOp op, XTensionID xtension, std::uint32_t OtherXTensionIDs::*field,
    Output OtherXTensionIDs::*answer, Output* output)
{
    // The first function finds the XTension's ids or nullptr, and the second picks the field to
    // answer. Both fields are member pointers, so one body serves questions by either id.
    return serveFound(
        HostCall(op, xtension), kXTensionMissingErr,
        [&](QuarkXPressHost& host) { return otherXTension(host, xtension, field); },
        [&](QuarkXPressHost&, const OtherXTensionIDs& ids) { return ids.*answer; }, output);
}

XTError setupBaseCallbackCode(XTensionID xtension, std::int32_t* basecode)
{
    // Asks by the callbacks' id, so the 4.01 kit's allowance for either id does not apply;
    // setupFunctionGroup asks by the group id and does get it.
    return askOtherXTension(HostOp::setupBaseCallbackCode, xtension,
        &OtherXTensionIDs::callbackXTension, &OtherXTensionIDs::baseCallbackCode, basecode);
}

XTError setupFunctionGroup(XTensionID xtension, std::uint32_t* groupid)
{
    return askOtherXTension(HostOp::setupFunctionGroup, xtension, &OtherXTensionIDs::groupXTension,
        &OtherXTensionIDs::firstGroupID, groupid);
}

// Names its owner by id, so unlike setupRegisterCallback it does not depend on a set-up callback
// running. The entry carries objectProc and context in place of proc, and the number answered is
// what objectUnregisterCallback takes.
XTError objectRegisterCallback(XTensionID owner, std::int32_t cbcode, std::uint32_t flags,
    std::int32_t priority, XTObjectCallbackProc proc, void* context, std::uint64_t* registration)
{
    return HostCall(HostOp::objectRegisterCallback, owner, cbcode, flags, priority)
        .serve(
            [&](QuarkXPressHost& host) {
                XTensionRecord* record = host.xtensionWithID(owner);
                if (!record || !proc)
                    return kParamErr;
                const CallbackEntry entry { .owner = record,
                    .code = cbcode,
                    .flags = flags,
                    .priority = priority,
                    .objectProc = proc,
                    .context = context };
                const std::optional<quint64> id = host.callbacks().add(entry);
                if (!id)
                    return kNotNowErr;
                *registration = *id;
                return XT_NOERR;
            },
            registration);
}

XTError objectUnregisterCallback(std::uint64_t registration)
{
    return HostCall(HostOp::objectUnregisterCallback, registration)
        .serve([&](QuarkXPressHost& host) {
            return host.callbacks().remove(registration) ? XT_NOERR : kParamErr;
        });
}

// Lives as long as the process, so the reference hostCallbackService returns stays valid.
const xtcallbackservice kCallbackService { sizeof(xtcallbackservice), &objectRegisterCallback,
    &objectUnregisterCallback };

} // namespace

// The xtension pointer comes back as hostprivate in the calls, where recordOf looks it up, so it
// must be the address of a record the host holds in xtensions().
xtcarbonactivaterec makeActivationRecord(void* xtension, HostKit kit, std::int16_t index)
{
    xtcarbonactivaterec record {};
    // The size tells which form of the record applies: a kit outside the Carbon era gets the size
    // of the base part alone, though the Carbon fields behind it are filled in as well.
    record.base = { hostKitTraits(kit).carbon ? std::uint32_t(sizeof(xtcarbonactivaterec))
                                              : std::uint32_t(sizeof(xtactivaterec)),
        xtension, &activateVersionCheck, &activateRegisterSetup, &activateSetPriority };
    // Index 0 gives resource number 128 and index 3 gives 131; the bare index follows in the
    // second place.
    record.xtensioninfo[0] = std::int16_t(kFirstResourceNumber + index);
    record.xtensioninfo[1] = index;
    record.furthersetup = &activateFurtherSetup;
    record.registerhooks = &activateRegisterHooks;
    return record;
}

xthookrec makeHookRecord(void* xtension)
{
    return { sizeof(xthookrec), xtension, &hookNewCallbackCodes };
}

// The record points into tables and does not copy the set-up table, so tables must outlive it.
xtsetuprec makeSetupRecord(void* xtension, const HostTables& tables)
{
    return { sizeof(xtsetuprec), xtension, &setupInitRecord, &tables.setupTable() };
}

const xtcallbackservice& hostCallbackService()
{
    return kCallbackService;
}

// Only the slots reached through the set-up table go in here; setupInitRecord and the activation,
// hook and object functions are handed over in their own records.
void addSetupOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, setupRegisterCallback);
    SIM_QXP_SLOT(tables, setupBindGroup);
    SIM_QXP_SLOT(tables, setupBaseCallbackCode);
    SIM_QXP_SLOT(tables, setupFunctionGroup);
    SIM_QXP_SLOT(tables, setupBindLibraryGroup);
}

} // namespace sim::quarkxpress
