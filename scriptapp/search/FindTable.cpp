/*
 * Moves volume entries between the settings' bytes and VolumeEntry, and finds the match for an
 * index. In the bytes the 256 of the name come first, then the reference with its low byte first.
 */
#include "scriptapp/search/FindTable.h"

#include "scriptapp/engine/EngineState.h"

#include <cstring>

namespace scriptapp {

FindState gFindState;

VolumeEntry ReadVolumeEntry(int slot)
{
    const auto bytes = G_CURDLGSETTINGS.volumeEntry(slot);
    VolumeEntry entry;
    std::memcpy(entry.name.data(), bytes.data(), entry.name.size());
    // The bytes 0xFE and 0xFF join to 0xFFFE, which is -2 as a signed value.
    entry.vRefNum = SInt16(bytes[256] | (bytes[257] << 8));
    return entry;
}

void WriteVolumeEntry(int slot, const VolumeEntry& entry)
{
    const auto bytes = G_CURDLGSETTINGS.volumeEntry(slot);
    std::memcpy(bytes.data(), entry.name.data(), entry.name.size());
    bytes[256] = static_cast<unsigned char>(entry.vRefNum & 0xFF);
    bytes[257] = static_cast<unsigned char>((entry.vRefNum >> 8) & 0xFF);
}

const findinfo* FindMatchAt(SInt32 index)
{
    // The count in the settings is kept apart from the vector; taking the smaller keeps the index
    // inside both.
    const SInt32 count
        = std::min<SInt32>(G_CURDLGSETTINGS.matchCount(), SInt32(gFindState.matches.size()));
    return index >= 0 && index < count ? &gFindState.matches[std::size_t(index)] : nullptr;
}

const findinfo* SelectedFindMatch()
{
    return FindMatchAt(G_SELECTEDFINDLISTROW);
}

} // namespace scriptapp
