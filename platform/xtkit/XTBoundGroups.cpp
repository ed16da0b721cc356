/*
 * Fetches function tables from the host by group id and finds operations in them by slot. The
 * set-up table must come first through bindSetup, because bindTable itself calls an operation of
 * that table. Tables of named groups are stored by XTGroup, where slot looks them up; the others
 * are just kept in a list.
 */
#include "platform/xtkit/XTBoundGroups.h"

namespace xtkit {

XTBoundGroups::XTBoundGroups(const XTKitVersion& kit)
    : kit_(&kit)
{
    // An operation the kit does not list stays empty, and calling it answers XT_ERR_NOT_BOUND.
    for (const XTSlotEntry& entry : kit.slotEntries)
        slots_[std::size_t(entry.op)] = entry;
}

void XTBoundGroups::bindSetup(const xtsetuprec& record)
{
    tables_[std::size_t(XTGroup::setup)] = record.funcs;
}

XTError XTBoundGroups::bindTable(std::uint32_t groupID, const xtfunctable** table) const
{
    *table = nullptr;
    const XTError bound = call<XTOp::setupBindGroup>(groupID, table);
    if (bound != XT_NOERR)
        return bound;
    return *table ? XT_NOERR : XT_ERR_NOT_BOUND;
}

XTError XTBoundGroups::bindGroup(XTGroup group, std::uint32_t groupID)
{
    const xtfunctable* table = nullptr;
    const XTError bound = bindTable(groupID, &table);
    // A failed bind leaves an earlier table of this group in place. Groups bound here are not
    // counted in kitGroupsBound_.
    if (bound == XT_NOERR)
        tables_[std::size_t(group)] = table;
    return bound;
}

void XTBoundGroups::keep(const xtfunctable* table, std::optional<XTGroup> group)
{
    ++kitGroupsBound_;
    if (group)
        tables_[std::size_t(*group)] = table;
    else
        unnamedTables_.push_back(table);
}

bool XTBoundGroups::bindKitGroups()
{
    // The named tables stay, since the set-up table among them is needed for the binding that
    // follows.
    unnamedTables_.clear();
    kitGroupsBound_ = 0;
    // Stored first so that the function groups are tried even when a prebuilt group failed.
    const bool prebuilt = bindPrebuiltGroups();
    return bindFunctionGroups() && prebuilt;
}

bool XTBoundGroups::bindPrebuiltGroups()
{
    bool allBound = true;
    for (const std::uint32_t id : kit_->prebuiltGroups) {
        const xtfunctable* table = nullptr;
        if (bindTable(id, &table) != XT_NOERR)
            allBound = false;
        else
            keep(table,
                id == kit_->accessorGroup ? std::optional(XTGroup::accessorString) : std::nullopt);
    }
    return allBound;
}

bool XTBoundGroups::bindFunctionGroups()
{
    bool allBound = true;
    for (const XTKitGroup& group : kit_->kitGroups) {
        const xtfunctable* table = nullptr;
        if (bindTable(group.id, &table) != XT_NOERR)
            allBound = false;
        else
            keep(table, group.group);
    }
    return allBound;
}

bool XTBoundGroups::bindLibraryGroups()
{
    bool allBound = true;
    for (const XTLibraryGroup& group : kit_->libraryGroups) {
        const xtfunctable* table = nullptr;
        const XTError bound = call<XTOp::setupBindLibraryGroup>(
            group.id, std::int32_t(1), group.subgroup, group.tableSize, &table);
        if (bound != XT_NOERR || !table)
            allBound = false;
        else
            keep(table, group.group);
    }
    return allBound;
}

void XTBoundGroups::clear()
{
    tables_ = {};
    unnamedTables_.clear();
    kitGroupsBound_ = 0;
}

XTSlotProc XTBoundGroups::slot(XTOp op) const
{
    const std::optional<XTSlotEntry>& entry = slots_[std::size_t(op)];
    if (!entry)
        return nullptr;
    const xtfunctable* table = tables_[std::size_t(entry->group)];
    // Slots count from 0: with a slotcount of 10, slot 9 is the last one answered.
    if (!table || !table->procs || entry->slot >= table->slotcount)
        return nullptr;
    return table->procs[entry->slot];
}

} // namespace xtkit
