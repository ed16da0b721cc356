/*
 * Builds a kit's function tables in the constructor and afterwards looks them up by group id. The
 * add functions call back into place, which puts each function pointer into its group's slot list;
 * the tables then point into those lists and take their ids from the kit's traits. Offered groups
 * without operations go into a separate map. Lookups return pointers into this object, so it must
 * outlive whoever holds them.
 */
#include "sim/quarkxpress/host/HostTables.h"

#include <cassert>

namespace sim::quarkxpress {

HostTables::HostTables(HostKit kit)
    : kit_(kit)
{
    const HostKitTraits& traits = hostKitTraits(kit);
    addSetupOps(*this);
    addStringOps(*this);
    addApplicationOps(*this);
    addDocumentOps(*this);
    addBoxOps(*this);
    addPictureOps(*this);
    addCarbonOps(*this);
    addCarbonBoxOps(*this);
    addCarbonPictureOps(*this);
    addPreferenceFileOps(*this);
    addXDOps(*this);
    addCellGraphicsOps(*this);
    addGetFileOps(*this);
    addChooseFolderOps(*this);
    addCarbonPictureLinkOps(*this);
    // The tables take raw pointers into the slot lists, so the adding must be finished here: a
    // later resize could move a list and leave its table pointing at freed memory.
    for (std::size_t g = 0; g < tables_.size(); ++g)
        tables_[g] = { 0, std::uint32_t(slots_[g].size()), slots_[g].data() };
    // For a kit without prebuilt groups the id stays 0, which group never matches; the 3.01 kit
    // serves its strings through a library group.
    if (!traits.prebuiltGroups.empty())
        tables_[std::size_t(HostGroup::strings)].groupid = kStringsGroupID;
    for (const std::uint32_t id : traits.prebuiltGroups) {
        if (id != kStringsGroupID)
            empty_[id] = { id, 0, nullptr };
    }
    for (int number = 1; number <= traits.kitGroupCount; ++number) {
        if (traits.offersKitGroup(number))
            empty_[traits.kitGroupID(number)] = { traits.kitGroupID(number), 0, nullptr };
    }
    // Must follow the loop above, which enters these ids as empty groups too; the erase leaves
    // each with its real table only.
    for (const HostKitGroup& g : traits.groups) {
        tables_[std::size_t(g.group)].groupid = traits.kitGroupID(g.number);
        empty_.erase(traits.kitGroupID(g.number));
    }
    for (const OtherXTension other : kOtherXTensions) {
        if (other == OtherXTension::web && !traits.webXTension)
            continue;
        const OtherXTensionIDs& ids = otherXTensionIDs(other);
        tables_[std::size_t(ids.group)].groupid = ids.firstGroupID;
        // The first group holds the slots. With four colour management groups from 0x554C4301,
        // this adds 0x554C4302 to 0x554C4304 as empty ones.
        for (int extra = 1; extra < traits.groupCount(other); ++extra)
            empty_[ids.firstGroupID + extra] = { ids.firstGroupID + extra, 0, nullptr };
    }
    for (const HostLibraryGroup& library : traits.libraryGroups) {
        Library& made = libraries_[{ library.id, library.subgroup }];
        made.procs.assign(std::size_t(library.tableSize / 4), nullptr);
        if (library.group) {
            const std::vector<XTSlotProc>& served = slots_[std::size_t(*library.group)];
            // The library's size is fixed, so operations beyond it are dropped and slots nobody
            // serves stay null.
            for (std::size_t slot = 0; slot < served.size() && slot < made.procs.size(); ++slot)
                made.procs[slot] = served[slot];
        }
        made.table = { library.id, std::uint32_t(made.procs.size()), made.procs.data() };
    }
}

void HostTables::place(HostOp op, XTSlotProc proc)
{
    const HostOpPlace* where = &hostOpPlace(kit_, op);
    if (!where->description || !where->group)
        return;
    const HostGroup group = hostGroupNamed(where->group);
    assert(group != HostGroup::count);
    std::vector<XTSlotProc>& procs = slots_[std::size_t(group)];
    // Slot 9 needs a list of ten; the gaps are filled with null.
    if (procs.size() <= std::size_t(where->slot))
        procs.resize(std::size_t(where->slot) + 1, nullptr);
    procs[std::size_t(where->slot)] = proc;
}

std::optional<OtherXTension> HostTables::ownerOf(std::uint32_t groupID) const
{
    for (const OtherXTension other : kOtherXTensions) {
        const OtherXTensionIDs& ids = otherXTensionIDs(other);
        if (groupID >= ids.firstGroupID
            && groupID < ids.firstGroupID + std::uint32_t(hostKitTraits(kit_).groupCount(other)))
            return other;
    }
    return std::nullopt;
}

const xtfunctable* HostTables::group(
    std::uint32_t groupID, const QSet<OtherXTension>& switchedOff) const
{
    // Tested before any search, so that switching an XTension off hides its empty groups along
    // with its first one.
    if (const auto owner = ownerOf(groupID); owner
        && (switchedOff.contains(*owner)
            || (*owner == OtherXTension::web && !hostKitTraits(kit_).webXTension)))
        return nullptr;
    for (std::size_t g = 1; g < tables_.size(); ++g) { // the set-up table is not bound by id
        if (tables_[g].groupid == groupID && groupID != 0)
            return &tables_[g];
    }
    const auto it = empty_.find(groupID);
    return it == empty_.end() ? nullptr : &it->second;
}

const xtfunctable* HostTables::libraryGroup(
    std::uint32_t groupID, int version, int subgroup, int tableSize) const
{
    // The size must match exactly: a group of 9 slots is given for 36 and refused for 40.
    const auto it = libraries_.find({ groupID, subgroup });
    if (version != 1 || it == libraries_.end()
        || std::size_t(tableSize) != it->second.procs.size() * 4)
        return nullptr;
    return &it->second.table;
}

} // namespace sim::quarkxpress
