#pragma once

// Allocation of the four picture lists and access to their records. The lists are plain
// arrays of records (BrowserGlobals.h); records are copied whole into and out of them.
// An index is valid below the list's count and its allocation; every access checks it.

#include "browser/core/picinfo.h"
#include "platform/carbon/MacTypes.h"

#include <span>

// Allocates the full, display, rename and full-for-rename lists, each with room for
// recordCount default (zero-filled) records, replacing the lists held before. All four or
// none: on failure the lists held before stay as they were. memFullErr (-108) when memory
// is short, paramErr for a negative count.
OSErr InitializePictureListsInMemory(qint64 recordCount);

// Frees the four lists with everything their records own, sets the four counts to 0 and
// empties the page, spread and master-spread tables.
void DisposePictureListsInMemory();

// The records in use of the full and the display list: as many as the count says, never
// more than were allocated. Valid until the lists are next allocated or freed.
std::span<const picinfo> FullPictureListRecords();
std::span<const picinfo> DisplayPictureListRecords();

// Copies the record at the index into *record; false, leaving *record untouched, for an
// invalid index.
bool GetPictureRowDataFromFullList(qint64 index, picinfo* record);
bool GetPictureRowDataFromDisplayList(qint64 index, picinfo* record);

// Copies the record over the first display record with that picture id; nothing when no
// display record has it.
void SyncronizeOneDisplayEntry(qint64 pictureID, const picinfo& record);

// The index of the first record with that picture id, or -1 when no record has it.
qint64 GetIndexInFullPictureListByPictureID(qint64 pictureID);
qint64 GetIndexInDisplayPictureListByPictureID(qint64 pictureID);
