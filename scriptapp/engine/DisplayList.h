#pragma once

// The display list built from the full list by the settings' filters, and the questions
// about a picture's file that the filters and the actions ask. Files are known by their
// whole POSIX path: two files whose names share their first 63 bytes, or whose HFS paths
// share their first 255, stay two files. A record whose path could not be kept (longer than
// its field) names no file and is never the same as another.

#include "scriptapp/engine/picinfo.h"

#include <vector>

namespace scriptapp {

// The full list's records in order, without those on master pages unless the settings show
// them (bit 1) and without a second record of a file unless they show duplicates (bit 2);
// records that link no file (embedded, no disk file) are never duplicates.
void BuildDisplayPictureList();
// The full-list rows the display list is built from, in order.
std::vector<SInt32> DisplayedFullListRows();
// The same while a load's files are still being read: the filters read nothing they give.
std::vector<SInt32> DisplayedFullListRowsBeforeTheFiles();
// Makes the display list of the full list's records at the rows, in their order.
void StoreDisplayPictureList(const std::vector<SInt32>& fullListRows);

// A display record that links a file has the record's file.
bool FileExistsInDisplayPictureList(const picinfo& record);
// More than one full-list record links the record's file.
bool PictureHasOccurrences(const picinfo& record);

} // namespace scriptapp
