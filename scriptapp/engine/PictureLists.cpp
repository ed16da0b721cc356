/*
 * Reads and writes the two global picture lists and carries each stored record over to its
 * counterpart in the other list, found by first key id. The get, set and renumber routines
 * complete pending rows before they work out how many rows are readable. The loading-row routines
 * leave out that step, since they serve a load that may still have rows pending, and they mirror
 * from the full list to the display list only.
 */
#include "scriptapp/engine/PictureLists.h"

#include "scriptapp/engine/EngineState.h"

#include <algorithm>
#include <cstring>

namespace scriptapp {
namespace {

// Count 50 with room for 20 gives 20; a negative count or a list without a block gives 0.
SInt32 readableRows(const PictureList& list, SInt32 count)
{
    return std::clamp(count, 0, list.capacity());
}

void copyRow(const PictureList& list, SInt32 rows, SInt32 row, picinfo& record)
{
    if (row >= 0 && row < rows)
        record = list.record(row);
    else
        std::memset(&record, 0, sizeof record);
}

// Stores into the row of one list and over the first record with the same id in the other.
void storeMirrored(PictureList& list, SInt32 rows, SInt32 row, PictureList& other, SInt32 otherRows,
    const picinfo& record)
{
    if (row < 0 || row >= rows)
        return;
    list.store(row, record);
    // The lookup uses the id just stored. A record in the other list that matches only the row's
    // former id is left alone, and so are later duplicates of the new id.
    const SInt32 mirror = other.firstRowWithID(record.firstKeyID, otherRows);
    if (mirror >= 0)
        other.store(mirror, record);
}

// Goes through modify so that the index moves the row from the old id to the new one.
void renumberFirst(PictureList& list, SInt32 rows, SInt32 oldID, SInt32 newID)
{
    const SInt32 row = list.firstRowWithID(oldID, rows);
    if (row >= 0)
        list.modify(row, [newID](picinfo& record) { record.firstKeyID = newID; });
}

// The loading row's record over the first display record with its id.
void mirrorLoadingRow(SInt32 row)
{
    // Read after the change, so a row that was given a new id is matched by that one. The callers
    // have already checked the row against the full list.
    const picinfo& record = G_FULLPICLIST.record(row);
    const SInt32 mirror = G_DISPLAYPICLIST.firstRowWithID(record.firstKeyID, DisplayListRowCount());
    if (mirror >= 0)
        G_DISPLAYPICLIST.store(mirror, record);
}

} // namespace

void CompleteFullListRows()
{
    // Taken first, so that a list routine reached meanwhile finds nothing left to complete.
    if (const std::unique_ptr<PendingRows> pending = std::move(gScriptEngine.pendingRows))
        pending->complete();
}

OSErr InitializePictureListsInMemory(SInt32 count)
{
    gScriptEngine.pendingRows.reset();
    if (G_FULLPICLIST.allocate(count) && G_DISPLAYPICLIST.allocate(count))
        return noErr;
    // The full list may have got its block before the display list failed, so both are released.
    DisposePictureListsInMemory();
    return memFullErr;
}

void DisposePictureListsInMemory()
{
    gScriptEngine.pendingRows.reset();
    G_FULLPICLIST.release();
    G_DISPLAYPICLIST.release();
}

SInt32 FullListRowCount()
{
    return readableRows(G_FULLPICLIST, G_FULLPICCOUNT);
}

SInt32 DisplayListRowCount()
{
    return readableRows(G_DISPLAYPICLIST, G_DISPLAYPICCOUNT);
}

void GetPictureRowDataFromFullList(SInt32 row, picinfo& record)
{
    CompleteFullListRows();
    copyRow(G_FULLPICLIST, FullListRowCount(), row, record);
}

void GetPictureRowDataFromDisplayList(SInt32 row, picinfo& record)
{
    CompleteFullListRows();
    copyRow(G_DISPLAYPICLIST, DisplayListRowCount(), row, record);
}

void SetPictureRowDataInFullList(SInt32 row, const picinfo& record)
{
    CompleteFullListRows();
    StoreLoadingRowInFullList(row, record);
}

void SetPictureRowDataInDisplayList(SInt32 row, const picinfo& record)
{
    CompleteFullListRows();
    storeMirrored(
        G_DISPLAYPICLIST, DisplayListRowCount(), row, G_FULLPICLIST, FullListRowCount(), record);
}

void StoreLoadingRowInFullList(SInt32 row, const picinfo& record)
{
    storeMirrored(
        G_FULLPICLIST, FullListRowCount(), row, G_DISPLAYPICLIST, DisplayListRowCount(), record);
}

void ChangeLoadingRowInFullList(SInt32 row, const std::function<void(picinfo&)>& change)
{
    if (row < 0 || row >= FullListRowCount())
        return;
    G_FULLPICLIST.modify(row, change);
    mirrorLoadingRow(row);
}

void RefillLoadingRowInFullList(SInt32 row, const std::function<void(picinfo&)>& fill)
{
    if (row < 0 || row >= FullListRowCount())
        return;
    // Unlike modify, overwrite does not zero a fresh row first, so a byte that fill left out would
    // keep whatever the block held before.
    G_FULLPICLIST.overwrite(row, fill);
    mirrorLoadingRow(row);
}

void RefillLoadingRowsInFullList(SInt32 count, std::size_t sliceSize,
    const std::function<void(std::size_t begin, std::size_t end, picinfo* records)>& fill)
{
    // Cut to the readable rows, so that fill is not handed records beyond them.
    count = std::min(count, FullListRowCount());
    if (count <= 0)
        return;
    G_FULLPICLIST.overwriteAll(count, sliceSize, fill);
    // A mirror's target depends on the display list's ids alone, which mirroring keeps.
    if (DisplayListRowCount() > 0) {
        // Rows go in ascending order on this thread, so when several share an id, the last of them
        // decides what the display record holds.
        for (SInt32 row = 0; row < count; ++row)
            mirrorLoadingRow(row);
    }
}

void SetRefreshRowFlagInFullList(SInt32 row)
{
    // Works on a copy and stores it back, so that the mark reaches the other list as well. For a
    // row outside the list the copy is a cleared record, and the store ignores it.
    picinfo record;
    GetPictureRowDataFromFullList(row, record);
    record.refreshMark = 1;
    SetPictureRowDataInFullList(row, record);
}

void SetRefreshRowFlagInDisplayList(SInt32 row)
{
    picinfo record;
    GetPictureRowDataFromDisplayList(row, record);
    record.refreshMark = 1;
    SetPictureRowDataInDisplayList(row, record);
}

void SetNewPictureID(SInt32 oldID, SInt32 newID)
{
    CompleteFullListRows();
    // Each list is changed separately, because a mirrored store would search the other list for
    // the new id while it still holds the old one. Ids 4, 4 renumbered from 4 to 9 become 9, 4.
    renumberFirst(G_FULLPICLIST, FullListRowCount(), oldID, newID);
    renumberFirst(G_DISPLAYPICLIST, DisplayListRowCount(), oldID, newID);
    const auto saved = std::find(G_SAVEDHILITEDROWS.begin(), G_SAVEDHILITEDROWS.end(), oldID);
    if (saved != G_SAVEDHILITEDROWS.end())
        *saved = newID;
}

} // namespace scriptapp
