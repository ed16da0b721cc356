/*
 * Keeps resizable memory blocks behind a double pointer, on top of malloc, realloc and free. The
 * Handle given out is the address of the first member of a heap Block, so a cast leads back to the
 * size, and a resize replaces the inner pointer while the Handle stays the same. Calls that make
 * or take a Handle leave their result in a thread-local code, so MemError must be read before the
 * next such call on that thread.
 */
#include "platform/carbon/Handles.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The master pointer comes first, so a Handle is the address of the block record.
struct Block {
    Ptr data = nullptr;
    Size size = 0;
};

thread_local OSErr tMemError = noErr;
// Negative means no limit; the value is shared by all threads, unlike the error code.
std::atomic<Size> gLimit { -1 };

bool withinLimit(Size size)
{
    const Size limit = gLimit.load(std::memory_order_relaxed);
    return limit < 0 || size <= limit;
}

// Valid only for a Handle that allocate returned, and only while data is the first member of
// Block.
Block* blockOf(Handle handle)
{
    return reinterpret_cast<Block*>(handle);
}

Handle allocate(Size size, bool clear)
{
    if (size < 0) {
        tMemError = paramErr;
        return nullptr;
    }
    if (!withinLimit(size)) {
        tMemError = memFullErr;
        return nullptr;
    }
    auto* block = new (std::nothrow) Block;
    // One byte at least, so an empty block still has an address to grow from.
    Ptr data = block ? static_cast<Ptr>(clear ? std::calloc(std::size_t(size) + 1, 1)
                                              : std::malloc(std::size_t(size) + 1))
                     : nullptr;
    // Either allocation may have failed; deleting a null block does nothing.
    if (!data) {
        delete block;
        tMemError = memFullErr;
        return nullptr;
    }
    block->data = data;
    block->size = size;
    tMemError = noErr;
    return &block->data;
}

} // namespace

Handle NewHandle(Size size)
{
    return allocate(size, false);
}

Handle NewHandleClear(Size size)
{
    return allocate(size, true);
}

void DisposeHandle(Handle handle)
{
    if (!handle) {
        tMemError = nilHandleErr;
        return;
    }
    Block* block = blockOf(handle);
    std::free(block->data);
    delete block;
    tMemError = noErr;
}

Size GetHandleSize(Handle handle)
{
    if (!handle) {
        tMemError = nilHandleErr;
        return 0;
    }
    tMemError = noErr;
    return blockOf(handle)->size;
}

void SetHandleSize(Handle handle, Size size)
{
    if (!handle) {
        tMemError = nilHandleErr;
        return;
    }
    if (size < 0) {
        tMemError = paramErr;
        return;
    }
    Block* block = blockOf(handle);
    if (!withinLimit(size)) {
        tMemError = memFullErr;
        return;
    }
    // The result goes into its own variable because a failed realloc leaves the old block valid,
    // and data must still point to it.
    Ptr grown = static_cast<Ptr>(std::realloc(block->data, std::size_t(size) + 1));
    if (!grown) {
        tMemError = memFullErr;
        return;
    }
    // realloc leaves added bytes undefined: growing from 4 to 10 clears bytes 4 to 9.
    if (size > block->size)
        std::memset(grown + block->size, 0, std::size_t(size - block->size));
    block->data = grown;
    block->size = size;
    tMemError = noErr;
}

void HLock(Handle handle)
{
    tMemError = handle ? noErr : nilHandleErr;
}

void HUnlock(Handle handle)
{
    tMemError = handle ? noErr : nilHandleErr;
}

OSErr MemError()
{
    return tMemError;
}

void SetHandleAllocationLimitForTesting(std::optional<Size> limit)
{
    gLimit.store(limit.value_or(-1), std::memory_order_relaxed);
}
