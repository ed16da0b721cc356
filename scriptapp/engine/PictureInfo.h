#pragma once

// A list record built from what the script side reported of one graphic (the staging
// record) and what the disk tells of its file.

#include "scriptapp/engine/FileFacts.h"
#include "scriptapp/engine/picinfo.h"

#include <QString>

#include <optional>
#include <string>

namespace scriptapp {

// The record as far as the staging record tells it (every byte of it written), and what must
// still be read of its file (nothing for a picture without a disk file); ApplyFileFacts
// completes it.
std::optional<FileFactsRequest> RecordFromStaging(const picinfo& staging, picinfo& record);

// What RecordFromStaging asks to read of the file of a graphic whose staging record holds the
// status, EPS flag and path.
std::optional<FileFactsRequest> FileFactsRequestFor(
    float statusValue, bool eps, std::string posixPath);

// The path as the staging record's field holds it: its file-system bytes, none when they do
// not fit or hold a NUL.
std::string StagedPathBytes(const QString& path);

// The whole record from G_PICINFO_FROMINDESIGN, its file read now.
void GetPictureInfo(picinfo& record);

// Empties the staging record once a record was built from it, so that a graphic the script
// side reports only in part never takes the values of the one before.
void ClearStagingRecord();

} // namespace scriptapp
