/*
 * Recycles large record blocks between lists. Taking a block removes it from the kept ones, so it
 * has one owner at a time; giving one back adds it at the end and, past the limit, frees the
 * oldest. One mutex guards both directions.
 */
#include "scriptapp/engine/RecordBlocks.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace scriptapp {
namespace {

// One for each of the engine's two lists.
constexpr std::size_t kKeptBlocks = 2;

struct Kept {
    std::mutex mutex;
    std::vector<RecordBlock> blocks; // oldest first
};

// Never destroyed: lists held by other statics give their blocks back at exit.
Kept& kept()
{
    static auto* const instance = new Kept;
    return *instance;
}

} // namespace

RecordBlock TakeRecordBlock(SInt32 count)
{
    {
        Kept& held = kept();
        const std::scoped_lock lock(held.mutex);
        auto fits = held.blocks.end();
        for (auto block = held.blocks.begin(); block != held.blocks.end(); ++block) {
            // With blocks of 500 and 2000 kept, a request for 400 gets the 500 and a request for
            // 800 the 2000.
            if (block->capacity >= count
                && (fits == held.blocks.end() || block->capacity < fits->capacity))
                fits = block;
        }
        if (fits != held.blocks.end()) {
            RecordBlock block = std::move(*fits);
            held.blocks.erase(fits);
            return block;
        }
    }
    // The lock has ended by now, so other threads do not wait on the allocation.
    RecordBlock block;
    // malloc may return null for zero bytes, which would look like a full heap, so a count of 0
    // still asks for one record.
    block.records.reset(
        static_cast<picinfo*>(std::malloc(std::max<std::size_t>(count, 1) * sizeof(picinfo))));
    if (block.records)
        block.capacity = count;
    return block;
}

void GiveBackRecordBlock(RecordBlock block)
{
    if (!block.records)
        return;
    Kept& held = kept();
    const std::scoped_lock lock(held.mutex);
    held.blocks.push_back(std::move(block));
    if (held.blocks.size() > kKeptBlocks)
        held.blocks.erase(held.blocks.begin());
}

} // namespace scriptapp
