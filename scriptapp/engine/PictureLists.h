#pragma once

// The full list (every graphic of the document) and the display list (the table's rows), kept
// alike through the first key id: a record stored into one list is stored over the first
// record with the same id in the other. Rows outside a list are ignored, whatever the counts
// the script side announced. Every routine here first completes the rows of a load whose
// files are still being read (FullListLoad).

#include "scriptapp/engine/picinfo.h"

#include <cstddef>
#include <functional>

namespace scriptapp {

// Waits for the files of a load still being read and completes their rows.
void CompleteFullListRows();

// Both lists zero-filled for count records, in place of those held (a load under way is
// dropped); memFullErr, holding none, when either cannot be had.
OSErr InitializePictureListsInMemory(SInt32 count);
void DisposePictureListsInMemory();

// The rows that can be read: the counts, as far as the lists hold them.
SInt32 FullListRowCount();
SInt32 DisplayListRowCount();

// A copy of the record at the row; a cleared record for a row outside the list.
void GetPictureRowDataFromFullList(SInt32 row, picinfo& record);
void GetPictureRowDataFromDisplayList(SInt32 row, picinfo& record);
// Stores the record at the row, then over the first record of the other list with its id.
void SetPictureRowDataInFullList(SInt32 row, const picinfo& record);
void SetPictureRowDataInDisplayList(SInt32 row, const picinfo& record);

// Marks the row to be re-read from InDesign, in both lists.
void SetRefreshRowFlagInFullList(SInt32 row);
void SetRefreshRowFlagInDisplayList(SInt32 row);

// Stores a row of the document being loaded (FullListLoad) as SetPictureRowDataInFullList
// does, leaving the rows whose files are still being read as they are; or changes it in
// place, then copies it over the first display record with its id.
void StoreLoadingRowInFullList(SInt32 row, const picinfo& record);
void ChangeLoadingRowInFullList(SInt32 row, const std::function<void(picinfo&)>& change);
// As ChangeLoadingRowInFullList, for a fill that writes every byte of the record.
void RefillLoadingRowInFullList(SInt32 row, const std::function<void(picinfo&)>& fill);
// As RefillLoadingRowInFullList for each of rows 0 to count - 1 (at most the full list's),
// fill(begin, end, records) writing records[begin] to records[end - 1] for slices of rows on
// several threads at once.
void RefillLoadingRowsInFullList(SInt32 count, std::size_t sliceSize,
    const std::function<void(std::size_t begin, std::size_t end, picinfo* records)>& fill);

// InDesign renumbered a graphic: the first match of the old id in the full list, the display
// list and the saved selection takes the new id.
void SetNewPictureID(SInt32 oldID, SInt32 newID);

} // namespace scriptapp
