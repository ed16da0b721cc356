#include "platform/xtkit/XTBoundGroups.h"

namespace xtkit {

XTBoundGroups::XTBoundGroups(const XTKitVersion& kit)
    : kit_(&kit)
{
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
    if (bound == XT_NOERR)
        tables_[std::size_t(group)] = table;
    return bound;
}

bool XTBoundGroups::bindKitGroups()
{
    bool allBound = true;
    unnamedTables_.clear();
    kitGroupsBound_ = 0;
    const auto bindOne = [&](std::uint32_t id, std::optional<XTGroup> group) {
        const xtfunctable* table = nullptr;
        if (bindTable(id, &table) != XT_NOERR) {
            allBound = false;
            return;
        }
        ++kitGroupsBound_;
        if (group)
            tables_[std::size_t(*group)] = table;
        else
            unnamedTables_.push_back(table);
    };
    for (const std::uint32_t id : kit_->prebuiltGroups) {
        bindOne(
            id, id == kit_->accessorGroup ? std::optional(XTGroup::accessorString) : std::nullopt);
    }
    for (const XTKitGroup& group : kit_->kitGroups)
        bindOne(group.id, group.group);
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
    if (!table || !table->procs || entry->slot >= table->slotcount)
        return nullptr;
    return table->procs[entry->slot];
}

} // namespace xtkit
