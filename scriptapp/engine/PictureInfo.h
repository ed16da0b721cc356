#pragma once

// A list record built from what the script side reported of one graphic (the staging
// record) and what the disk tells of its file.

#include "scriptapp/engine/FileFacts.h"
#include "scriptapp/engine/picinfo.h"

#include <optional>

namespace scriptapp {

// The record as far as the staging record tells it (every byte of it written), and what must
// still be read of its file (nothing for a picture without a disk file); ApplyFileFacts
// completes it.
std::optional<FileFactsRequest> RecordFromStaging(const picinfo& staging, picinfo& record);

// The whole record from G_PICINFO_FROMINDESIGN, its file read now.
void GetPictureInfo(picinfo& record);

// Empties the staging record once a record was built from it, so that a graphic the script
// side reports only in part never takes the values of the one before.
void ClearStagingRecord();

} // namespace scriptapp
