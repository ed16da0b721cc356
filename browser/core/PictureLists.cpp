/*
 * Holds the picture lists and page tables in one global state, to whose members the G_ names are
 * references. Record reads go through spans clamped to both count and allocation, and id lookups
 * run a cached index over such a span. Making the records is split from installing them, so the
 * slow part can run apart from the global lists.
 */
#include "browser/core/PictureLists.h"

#include "browser/core/PictureIDIndex.h"

#include <algorithm>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

PictureListsState gPictureLists;
std::vector<picinfo>& G_FULLPICLIST = gPictureLists.fullPicList;
qint64& G_FULLPICCOUNT = gPictureLists.fullPicCount;
std::vector<picinfo>& G_DISPLAYPICLIST = gPictureLists.displayPicList;
qint64& G_DISPLAYPICCOUNT = gPictureLists.displayPicCount;
std::vector<picinfo>& G_RENAMEPICLIST = gPictureLists.renamePicList;
qint64& G_RENAMEPICCOUNT = gPictureLists.renamePicCount;
std::vector<picinfo>& G_FULLPICLIST_FOR_RENAME = gPictureLists.fullPicListForRename;
qint64& G_FULLPICCOUNT_FOR_RENAME = gPictureLists.fullPicCountForRename;
PageTable<PageInfoRec>& G_PAGEINFOREC = gPictureLists.pageInfo;
PageTable<SpreadInfoRec>& G_SPREADINFOREC = gPictureLists.spreadInfo;
PageTable<MasterSpreadInfoRec>& G_MASTERSPREADINFOREC = gPictureLists.masterSpreadInfo;

namespace {

std::span<const picinfo> recordsInUse(const std::vector<picinfo>& list, qint64 count)
{
    // A count of 12 over 10 allocated records gives 10; a negative count gives 0.
    const qint64 used = std::clamp<qint64>(count, 0, qint64(list.size()));
    return { list.data(), std::size_t(used) };
}

bool copyRecordAt(std::span<const picinfo> records, qint64 index, picinfo* record)
{
    if (!record || index < 0 || index >= qint64(records.size()))
        return false;
    *record = records[std::size_t(index)];
    return true;
}

// A picture is looked up by id several times for each one relinked or read again.
PictureIDIndex gFullListIndex;
// Each list has its own index, since one shared by both would be rebuilt whenever a lookup
// switched lists.
PictureIDIndex gDisplayListIndex;

} // namespace

std::span<const picinfo> FullPictureListRecords()
{
    return recordsInUse(G_FULLPICLIST, G_FULLPICCOUNT);
}

std::span<const picinfo> DisplayPictureListRecords()
{
    return recordsInUse(G_DISPLAYPICLIST, G_DISPLAYPICCOUNT);
}

OSErr AllocatePictureListRecords(qint64 recordCount, PictureListRecords* records)
{
    // Tested before the cast below, which would turn -1 into a huge size.
    if (recordCount < 0)
        return paramErr;
    try {
        const auto size = std::size_t(recordCount);
        // Both vectors are complete before *records is assigned, so when the second one fails the
        // first is freed and the caller's records stay untouched.
        PictureListRecords made { std::vector<picinfo>(size), std::vector<picinfo>(size) };
        *records = std::move(made);
    } catch (const std::bad_alloc&) {
        return memFullErr;
    } catch (const std::length_error&) {
        // A vector throws this instead of bad_alloc when the size is above its max_size.
        return memFullErr;
    }
    return noErr;
}

void InitializePictureListsInMemory(PictureListRecords records)
{
    // The full and display counts keep their values here; until they are set anew, recordsInUse
    // bounds them by the new allocation.
    G_FULLPICLIST = std::move(records.full);
    G_DISPLAYPICLIST = std::move(records.display);
    G_RENAMEPICLIST = {};
    G_RENAMEPICCOUNT = 0;
    G_FULLPICLIST_FOR_RENAME = {};
    G_FULLPICCOUNT_FOR_RENAME = 0;
}

OSErr InitializePictureListsInMemory(qint64 recordCount)
{
    PictureListRecords records;
    if (const OSErr error = AllocatePictureListRecords(recordCount, &records))
        return error;
    InitializePictureListsInMemory(std::move(records));
    return noErr;
}

void DisposePictureListsInMemory()
{
    // Assigns into the existing object, so the G_ references stay bound to its members.
    gPictureLists = {};
}

bool GetPictureRowDataFromFullList(qint64 index, picinfo* record)
{
    return copyRecordAt(FullPictureListRecords(), index, record);
}

bool GetPictureRowDataFromDisplayList(qint64 index, picinfo* record)
{
    return copyRecordAt(DisplayPictureListRecords(), index, record);
}

void SyncronizeOneDisplayEntry(qint64 pictureID, const picinfo& record)
{
    // The index comes from the clamped span, so it is valid for the vector as well. The record is
    // written whole, its own pictureID included; if that differs from the id searched for, the
    // index finds the mismatch at its next lookup and rebuilds.
    const qint64 index = GetIndexInDisplayPictureListByPictureID(pictureID);
    if (index >= 0)
        G_DISPLAYPICLIST[std::size_t(index)] = record;
}

qint64 GetIndexInFullPictureListByPictureID(qint64 pictureID)
{
    return gFullListIndex.indexOf(FullPictureListRecords(), pictureID);
}

qint64 GetIndexInDisplayPictureListByPictureID(qint64 pictureID)
{
    return gDisplayListIndex.indexOf(DisplayPictureListRecords(), pictureID);
}
