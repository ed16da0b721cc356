#pragma once

// The files a missing-picture search found: G_FINDINFO, filled from 0 by every Find, and the
// counters and flags of the Find that runs. The table's 2882 rows hold the largest search the
// stop-after rows allow (32 volumes of 90); a larger limit stops at the table's end.

#include "platform/carbon/FSSpec.h"
#include "platform/filemanager/FSSpecs.h"

#include <QString>

#include <array>
#include <cstdint>

namespace carbon {

// A searched volume: its name (for a folder search, the folder the file was found in), its
// reference number and its root.
struct VolumeEntry {
    QString name;
    SInt16 vRefNum = 0;
    FSSpec root;
};

struct findinfo {
    FSSpec file;
    FInfo finderInfo;
    VolumeEntry volume;
    QString path; // the file's POSIX path
};

inline constexpr std::int32_t kFindInfoCapacity = 2882;

extern std::array<findinfo, kFindInfoCapacity> G_FINDINFO;
extern std::int32_t G_SEARCHTOTALMATCHES; // rows made by the Find; the next row's index
extern std::int32_t G_SEQUENTIALMATCHESFOUND; // matches of the running walk
extern std::uint8_t G_SEARCHDONE; // the running walk must stop
extern std::int32_t G_CHASINGARROWINDEX;

// True when the table has no row left; the Find then says it stopped there.
bool FindInfoTableIsFull();

// The kind a found file's row shows: the file's kind, else its type's four characters, else
// (no type, or four times one character such as '????') "Unknown".
QString FoundFileKindText(const QString& kind, OSType type);

} // namespace carbon
