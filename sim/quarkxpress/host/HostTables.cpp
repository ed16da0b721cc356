#include "sim/quarkxpress/host/HostTables.h"

#include <cassert>

namespace sim::quarkxpress {

namespace {

constexpr std::array<OtherXTension, 4> kOthers { OtherXTension::table, OtherXTension::dropShadow,
    OtherXTension::layers, OtherXTension::colorManagement };

HostGroup groupOf(OtherXTension xtension)
{
    switch (xtension) {
    case OtherXTension::table:
        return HostGroup::table;
    case OtherXTension::dropShadow:
        return HostGroup::dropShadow;
    case OtherXTension::layers:
        return HostGroup::layers;
    case OtherXTension::colorManagement:
        break;
    }
    return HostGroup::colorManagement;
}

} // namespace

HostTables::HostTables(HostKit kit)
    : kit_(kit)
{
    addSetupOps(*this);
    addStringOps(*this);
    addApplicationOps(*this);
    addDocumentOps(*this);
    addBoxOps(*this);
    addPictureOps(*this);
    for (std::size_t g = 0; g < tables_.size(); ++g)
        tables_[g] = { 0, std::uint32_t(slots_[g].size()), slots_[g].data() };
    tables_[std::size_t(HostGroup::strings)].groupid = kStringsGroupID;
    for (const std::uint32_t id : prebuiltGroupIDs()) {
        if (id != kStringsGroupID)
            empty_[id] = { id, 0, nullptr };
    }
    for (int number = 1; number <= kKitGroupCount; ++number) {
        if (offersKitGroup(kit, number))
            empty_[kitGroupID(number)] = { kitGroupID(number), 0, nullptr };
    }
    for (std::size_t g = 0; g < tables_.size(); ++g) {
        if (const int number = kitGroupNumber(HostGroup(g))) {
            tables_[g].groupid = kitGroupID(number);
            empty_.erase(kitGroupID(number));
        }
    }
    for (const OtherXTension other : kOthers) {
        const OtherXTensionIDs& ids = otherXTensionIDs(other);
        tables_[std::size_t(groupOf(other))].groupid = ids.firstGroupID;
        for (int extra = 1; extra < ids.groupCount; ++extra)
            empty_[ids.firstGroupID + extra] = { ids.firstGroupID + extra, 0, nullptr };
    }
}

void HostTables::place(HostOp op, XTSlotProc proc)
{
    const HostOpPlace& where = hostOpPlace(kit_, op);
    assert(where.group);
    const HostGroup group = hostGroupNamed(where.group);
    assert(group != HostGroup::count);
    std::vector<XTSlotProc>& procs = slots_[std::size_t(group)];
    if (procs.size() <= std::size_t(where.slot))
        procs.resize(std::size_t(where.slot) + 1, nullptr);
    procs[std::size_t(where.slot)] = proc;
}

std::optional<OtherXTension> HostTables::ownerOf(std::uint32_t groupID) const
{
    for (const OtherXTension other : kOthers) {
        const OtherXTensionIDs& ids = otherXTensionIDs(other);
        if (groupID >= ids.firstGroupID
            && groupID < ids.firstGroupID + std::uint32_t(ids.groupCount))
            return other;
    }
    return std::nullopt;
}

const xtfunctable* HostTables::group(
    std::uint32_t groupID, const QSet<OtherXTension>& switchedOff) const
{
    if (const auto owner = ownerOf(groupID); owner && switchedOff.contains(*owner))
        return nullptr;
    for (std::size_t g = 1; g < tables_.size(); ++g) { // the set-up table is not bound by id
        if (tables_[g].groupid == groupID)
            return &tables_[g];
    }
    const auto it = empty_.find(groupID);
    return it == empty_.end() ? nullptr : &it->second;
}

} // namespace sim::quarkxpress
