#pragma once

// The search's results and volumes: G_FINDINFO, the volume entries the settings image keeps
// (a Mac OS Roman Pascal name, a 16-bit reference) and the process's state of the last Find.

#include "browser/tools/search/XTSearchEngine.h"
#include "platform/carbon/FSSpec.h"
#include "platform/filemanager/FSSpecs.h"

#include <array>
#include <vector>

namespace scriptapp {

// One entry of the settings' volume table.
struct VolumeEntry {
    std::array<unsigned char, 256> name {}; // Pascal string
    SInt16 vRefNum = 0;

    bool operator==(const VolumeEntry&) const = default;
};

VolumeEntry ReadVolumeEntry(int slot);
void WriteVolumeEntry(int slot, const VolumeEntry& entry);

// One match. The path is kept beside the FSSpec, whose stored name may be cut: reveal,
// open, the icon and the relink act on the path.
struct findinfo {
    FSSpec spec;
    FInfo finderInfo;
    VolumeEntry volume;
    QString path;
    // Read with the match off the main thread: the name the user reads, the Finder's kind
    // (may be empty).
    QString displayName;
    QString kind;
};

struct FindState {
    std::vector<findinfo> matches; // G_FINDINFO, at most xtension::kFindInfoEntries
    SInt32 rowCounter = 0; // G_FINDLISTROWCOUNTER
    // The volumes of the table as they were read, in its order, each with its mount point.
    std::vector<xtension::XTSearchVolume> volumes;
    VolumeEntry currentVolume; // of the volume a running Find searches
};
extern FindState gFindState;

// The match at a row of the result list counted from 0; null for none or one past the count.
const findinfo* FindMatchAt(SInt32 index);
// The match G_SELECTEDFINDLISTROW names, if any.
const findinfo* SelectedFindMatch();

} // namespace scriptapp
