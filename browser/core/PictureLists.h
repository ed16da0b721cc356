#pragma once

// The four picture lists with the page tables of the front document, their allocation and
// access to their records. The lists are plain arrays of records; records are copied whole
// into and out of them. An index is valid below the list's count and its allocation; every
// access checks it.

#include "browser/core/PageTables.h"
#include "browser/core/picinfo.h"
#include "platform/carbon/MacTypes.h"

#include <span>
#include <vector>

// Freed together. Each list holds as many records as were allocated; its count is the number
// of records in use. Readers never go past the allocation, whatever the count says.
struct PictureListsState {
    std::vector<picinfo> fullPicList; // every occurrence, in scan order
    qint64 fullPicCount = 0;
    std::vector<picinfo> displayPicList; // filtered and sorted view; holds the selection
    qint64 displayPicCount = 0;
    std::vector<picinfo> renamePicList; // rows of the rename preview
    qint64 renamePicCount = 0;
    std::vector<picinfo> fullPicListForRename; // full list sorted for the rename tool
    qint64 fullPicCountForRename = 0;
    PageTable<PageInfoRec> pageInfo;
    PageTable<SpreadInfoRec> spreadInfo;
    PageTable<MasterSpreadInfoRec> masterSpreadInfo;
};
extern PictureListsState gPictureLists;

extern std::vector<picinfo>& G_FULLPICLIST;
extern qint64& G_FULLPICCOUNT;
extern std::vector<picinfo>& G_DISPLAYPICLIST;
extern qint64& G_DISPLAYPICCOUNT;
extern std::vector<picinfo>& G_RENAMEPICLIST;
extern qint64& G_RENAMEPICCOUNT;
extern std::vector<picinfo>& G_FULLPICLIST_FOR_RENAME;
extern qint64& G_FULLPICCOUNT_FOR_RENAME;
extern PageTable<PageInfoRec>& G_PAGEINFOREC;
extern PageTable<SpreadInfoRec>& G_SPREADINFOREC;
extern PageTable<MasterSpreadInfoRec>& G_MASTERSPREADINFOREC;

// Allocates the full and the display list, each with room for recordCount default
// (zero-filled) records, replacing the lists held before, and frees the two rename lists
// (their counts 0): the rename tool allocates them, for as many records as the full list
// holds, each time it builds its list, so a load does not hold two more records per picture.
// Both or none: on failure every list held before stays as it was. memFullErr (-108) when
// memory is short, paramErr for a negative count.
OSErr InitializePictureListsInMemory(qint64 recordCount);

// The full and the display list's default records, made apart from the lists: a large
// document's lists take long to map, so a scan has them made on a thread of its own while it
// reads its host's answers, then takes them (InitializePictureListsInMemory).
struct PictureListRecords {
    std::vector<picinfo> full;
    std::vector<picinfo> display;
};
// recordCount records in each; safe on any thread. memFullErr when memory is short, paramErr
// for a negative count, *records then untouched.
OSErr AllocatePictureListRecords(qint64 recordCount, PictureListRecords* records);
// As InitializePictureListsInMemory(qint64), with the records made before.
void InitializePictureListsInMemory(PictureListRecords records);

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
