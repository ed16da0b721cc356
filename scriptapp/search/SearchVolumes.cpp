/*
 * Fills the search's volume table and its pop-up, and turns a pop-up row back into the slots a
 * Find searches. The table is held twice, as entries in the settings and as gFindState.volumes,
 * and a slot has to mean the same volume in both. The pop-up is filled from the entries, so
 * GetMountedVolumes has to run before LoadVolumesPopUp, as LoadSearchControls does. The stored
 * choice is a row counted from 0, not a slot.
 */
#include "scriptapp/search/SearchVolumes.h"

#include "platform/carbon/MacRoman.h"
#include "platform/carbon/PascalString.h"
#include "platform/filemanager/FileManagerState.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/search/FindButtons.h"
#include "scriptapp/search/FindControls.h"
#include "scriptapp/search/FindTable.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

#include <algorithm>
#include <cstring>

namespace scriptapp {
namespace {

// Rows before the first volume: "All" and the separator.
constexpr SInt32 kFirstVolumeRow = 2;

// With three volumes, rows 2 to 4 name one; 0, 1 and 5 do not.
bool RowNamesAVolume(SInt32 row, int volumeCount)
{
    return row >= kFirstVolumeRow && row < volumeCount + kFirstVolumeRow;
}

VolumeEntry EntryOf(const QString& name, SInt16 vRefNum)
{
    VolumeEntry entry;
    const std::string bytes = QStringToMacRoman(name);
    // The length has to fit in byte 0, so a longer name is cut at 255 bytes, counted after the
    // conversion.
    const std::size_t length = std::min<std::size_t>(bytes.size(), 255);
    entry.name[0] = static_cast<unsigned char>(length);
    std::memcpy(entry.name.data() + 1, bytes.data(), length);
    entry.vRefNum = vRefNum;
    return entry;
}

} // namespace

std::vector<int> VolumeSlotsOfRow(SInt32 row, int volumeCount)
{
    if (RowNamesAVolume(row, volumeCount))
        return { int(row - kFirstVolumeRow) };
    // A negative count gives an empty list instead of wrapping to a huge size.
    std::vector<int> all(std::size_t(std::max(volumeCount, 0)));
    for (int slot = 0; slot < volumeCount; ++slot)
        all[std::size_t(slot)] = slot;
    return all;
}

void GetMountedVolumes()
{
    std::vector<xtension::XTSearchVolume> volumes = xtension::GetMountedVolumes();
    // Cut before the entries are written, so both tables end at the same slot.
    if (volumes.size() > std::size_t(kMountedVolumeLimit))
        volumes.resize(std::size_t(kMountedVolumeLimit));
    const auto table = filemanager::volumeTable();
    for (std::size_t slot = 0; slot < volumes.size(); ++slot) {
        const filemanager::Volume* volume = table->volume(SInt16(volumes[slot].vRefNum));
        // A volume the table does not know is named by its mount point.
        WriteVolumeEntry(int(slot),
            EntryOf(volume ? volume->name : volumes[slot].path, SInt16(volumes[slot].vRefNum)));
    }
    G_CURDLGSETTINGS.setVolumeCount(SInt16(volumes.size()));
    gFindState.volumes = std::move(volumes);
}

void LoadVolumesPopUp()
{
    MyEmptyPopUp(kFindVolumesPopUp, kMainWindow);
    AddRowToPopUpWithText(kFindVolumesPopUp, kMainWindow, QStringLiteral("All"), false);
    AddSeparatorRow(kFindVolumesPopUp, kMainWindow);
    const int count = G_CURDLGSETTINGS.volumeCount();
    // The names go in as they are: the script layer's quoting keeps any of them in its quotes.
    for (int slot = 0; slot < count; ++slot)
        AddRowToPopUpWithText(kFindVolumesPopUp, kMainWindow,
            PascalToQString(ReadVolumeEntry(slot).name.data()), false);
    // The stored row may date from other volumes: row 4 with only one volume left becomes 0.
    if (!RowNamesAVolume(G_CURDLGSETTINGS.volumeChoice(), count))
        G_CURDLGSETTINGS.setVolumeChoice(0);
    SetPopUpSelection(kFindVolumesPopUp, kMainWindow, G_CURDLGSETTINGS.volumeChoice());
}

void HandleVolumePopUpSelection(SInt32 row)
{
    // Stored unchecked, as VolumeSlotsOfRow takes a row that names no volume for all of them.
    G_CURDLGSETTINGS.setVolumeChoice(row);
}

void LoadSearchControls()
{
    GetMountedVolumes();
    LoadVolumesPopUp();
    UpdateFindButtons();
}

} // namespace scriptapp
