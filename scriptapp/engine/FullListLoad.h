#pragma once

// A document's full list is filled row by row from the staging record. Each row's file is read
// in the background, once per distinct file and on several threads, and what was read goes
// into the rows in row order the first time the lists are used afterwards
// (CompleteFullListRows, which every list routine calls first), so no reader ever sees a row
// without its file's details. Releasing or allocating the lists drops the reads under way.
//
// The files of a document about to be loaded can be read ahead, while its graphics are still
// being reported: the load's rows then take what was read, or wait for a read under way.

#include "platform/carbon/MacTypes.h"
#include "scriptapp/engine/FileFacts.h"

#include <functional>
#include <memory>
#include <vector>

namespace scriptapp {

// Reads of picture files, each distinct request read once, on threads of their own. Made on
// the main thread; reads are asked from any thread.
class FileFactsReads;
std::shared_ptr<FileFactsReads> MakeFileFactsReads();
void ReadFileFactsAhead(FileFactsReads& reads, const std::vector<FileFactsRequest>& requests);

// The rows filled next (after the lists were made for the load) take their files' facts from
// the reads given.
void UseFileFactsReads(std::shared_ptr<FileFactsReads> reads);

// Builds the row's record from the staging record and stores it; its file is read meanwhile.
// The staging record is emptied. A row outside the full list is ignored.
void GetAndFillOneFullListEntry(SInt32 row);

// Rows 0 to count - 1 as stage(row) and GetAndFillOneFullListEntry(row) would fill them one
// after the other, with the same rows, reads and staging record after. The rows are staged in
// slices on several threads, each slice into a staging record of its own (RowStaging.h), so
// stage must be safe to call so.
void GetAndFillFullListEntries(SInt32 count, const std::function<void(SInt32 row)>& stage);

} // namespace scriptapp
