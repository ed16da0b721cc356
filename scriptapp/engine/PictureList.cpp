#include "scriptapp/engine/PictureList.h"

#include "browser/core/QuickSortOrder.h"

#include <algorithm>
#include <cstring>

namespace scriptapp {
namespace {

std::optional<SInt32> gAllocationLimit;

} // namespace

bool PictureList::allocate(SInt32 count)
{
    release();
    if (count < 0 || (gAllocationLimit && count > *gAllocationLimit))
        return false;
    // calloc: the block reads as zeros and takes memory only as rows are written.
    auto* block
        = static_cast<picinfo*>(std::calloc(std::max<std::size_t>(count, 1), sizeof(picinfo)));
    if (!block)
        return false;
    records_.reset(block);
    capacity_ = count;
    if (count > 0) {
        std::set<SInt32>& zeroRows = rowsByID_[0];
        for (SInt32 row = 0; row < count; ++row)
            zeroRows.insert(zeroRows.end(), row);
    }
    return true;
}

void PictureList::release()
{
    records_.reset();
    capacity_ = 0;
    rowsByID_.clear();
}

void PictureList::store(SInt32 row, const picinfo& record)
{
    picinfo& held = records_.get()[row];
    const SInt32 before = held.firstKeyID;
    std::memcpy(&held, &record, sizeof held);
    if (record.firstKeyID != before)
        moveRow(row, before, record.firstKeyID);
}

void PictureList::reorder(std::vector<std::size_t>& order, SInt32 rows)
{
    picinfo* records = records_.get();
    for (SInt32 row = 0; row < rows; ++row)
        unindex(row, records[row].firstKeyID);
    const auto held = std::make_unique<picinfo>();
    listsort::MoveAlongOrder(
        order, [&](std::size_t at) { std::memcpy(held.get(), &records[at], sizeof(picinfo)); },
        [&](std::size_t to, std::size_t from) {
            std::memcpy(&records[to], &records[from], sizeof(picinfo));
        },
        [&](std::size_t at) { std::memcpy(&records[at], held.get(), sizeof(picinfo)); });
    for (SInt32 row = 0; row < rows; ++row)
        rowsByID_[records[row].firstKeyID].insert(row);
}

SInt32 PictureList::firstRowWithID(SInt32 firstKeyID, SInt32 rows) const
{
    const auto found = rowsByID_.constFind(firstKeyID);
    if (found == rowsByID_.cend() || found->empty() || *found->begin() >= rows)
        return -1;
    return *found->begin();
}

void PictureList::moveRow(SInt32 row, SInt32 fromID, SInt32 toID)
{
    unindex(row, fromID);
    rowsByID_[toID].insert(row);
}

void PictureList::unindex(SInt32 row, SInt32 id)
{
    const auto from = rowsByID_.find(id);
    from->erase(row);
    if (from->empty())
        rowsByID_.erase(from);
}

void PictureList::setAllocationLimitForTesting(std::optional<SInt32> records)
{
    gAllocationLimit = records;
}

} // namespace scriptapp
