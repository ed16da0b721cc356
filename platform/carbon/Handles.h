#pragma once

// Relocatable blocks of the Memory Manager: a handle points at a master pointer, which points
// at the block; growing a block may move it, so callers reach it through the handle. A failed
// allocation answers no block (or leaves the block as it was) and MemError() tells why. A
// test can make allocations fail beyond a size it sets.

#include "platform/carbon/MacTypes.h"

#include <cstddef>
#include <optional>

using Size = long;
using Ptr = char*;
using Handle = Ptr*;

// A block of size bytes (NewHandleClear: zeroed); nullptr with memFullErr when it cannot be
// had, paramErr for a negative size.
Handle NewHandle(Size size);
Handle NewHandleClear(Size size);
// Frees the block and its master pointer; nullptr is ignored.
void DisposeHandle(Handle handle);
// The block's size; 0 with nilHandleErr for nullptr.
Size GetHandleSize(Handle handle);
// Grows or shrinks the block (new bytes are zero); on failure the block keeps its size and
// contents and MemError() is memFullErr.
void SetHandleSize(Handle handle, Size size);
// A block moves only when its own size is set, so locking changes nothing; kept for callers.
void HLock(Handle handle);
void HUnlock(Handle handle);
// The result of the last Memory Manager call of this thread.
OSErr MemError();

// Allocations (and growths) to more than the limit fail, as on a full heap; nothing lifts it.
void SetHandleAllocationLimitForTesting(std::optional<Size> limit);
