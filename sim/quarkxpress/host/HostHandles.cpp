/*
 * Hands out box record copies and memory blocks, remembers each until it is disposed, and counts
 * or clears them together with the other handle tables.
 */
#include "sim/quarkxpress/host/HostHandles.h"

#include "platform/carbon/Handles.h"

#include <cstring>

namespace sim::quarkxpress {

xtboxrec* HostHandles::makeBoxRecord(const xtboxrec& record)
{
    return boxRecords_.make(record);
}

bool HostHandles::isBoxRecord(const xtboxrec* record) const
{
    return boxRecords_.contains(record);
}

bool HostHandles::disposeBoxRecord(xtboxrec* record)
{
    return boxRecords_.dispose(record);
}

char** HostHandles::makeMemoryBlock(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    Handle block = NewHandle(Size(bytes.size()));
    if (!block)
        return nullptr;
    std::memcpy(*block, bytes.constData(), std::size_t(bytes.size()));
    memoryBlocks_.insert(block);
    return block;
}

bool HostHandles::disposeMemoryBlock(char** block)
{
    // makeMemoryBlock answers null for empty bytes, so giving null back counts as success.
    if (!block)
        return true;
    // Erasing first tells whether the block is one of these; a foreign or already disposed handle
    // never reaches DisposeHandle.
    if (memoryBlocks_.erase(block) == 0)
        return false;
    DisposeHandle(block);
    return true;
}

LiveHandles HostHandles::live() const
{
    // The counts fill LiveHandles by position and are all int, so a swapped pair would still
    // compile.
    return { strings.live(), files.live(), uris.live(), bundles.live(),
        boxRecords_.live() + carbonBoxRecords.live(), resourceSpecs.live(), metalists.live(),
        int(memoryBlocks_.size()), preferenceFiles.live(), images.live() };
}

void HostHandles::clear()
{
    strings.clear();
    files.clear();
    uris.clear();
    bundles.clear();
    resourceSpecs.clear();
    metalists.clear();
    images.clear();
    preferenceFiles.clear();
    boxRecords_.clear();
    carbonBoxRecords.clear();
    // The set holds bare pointers, so clearing it alone would leak the blocks.
    for (char** block : memoryBlocks_)
        DisposeHandle(block);
    memoryBlocks_.clear();
}

} // namespace sim::quarkxpress
