#pragma once

// The full list (every graphic of the document) and the display list (the table's rows), kept
// alike through the first key id: a record stored into one list is stored over the first
// record with the same id in the other. Rows outside a list are ignored, whatever the counts
// the script side announced.

#include "scriptapp/engine/picinfo.h"

namespace scriptapp {

// Both lists zero-filled for count records, in place of those held; memFullErr, holding
// none, when either cannot be had.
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

// InDesign renumbered a graphic: the first match of the old id in the full list, the display
// list and the saved selection takes the new id.
void SetNewPictureID(SInt32 oldID, SInt32 newID);

} // namespace scriptapp
