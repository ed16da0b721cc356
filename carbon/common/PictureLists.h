#pragma once

// The picture lists of the version's record: the full list G_FULLPICLIST (every picture of
// the layout in scan order, G_FULLPICCOUNT its count) and the display list G_DISPLAYPICLIST
// (the rows shown, G_DISPLAYPICCOUNT), each with room for the pictures counted before the
// scan, and the row accessors that keep the two in step by box id (the first row of a box is
// its twin in the other list). The shadow list is G_SHADOWPICLIST (CarbonGlobals.h).
//
// Record holds a PictureRecordHeader `header`, its cells `cells`, the file's path `path`, and
// names the cells of the link status and of the disk file (kStatusCell, kDiskFileCell).
// Records are held and handed out by value, never shared.

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/PictureCells.h"
#include "platform/carbon/MacTypes.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <new>
#include <vector>

namespace carbon {

template <class Record> class PictureList {
public:
    // Room for `room` records, none in use; memFullErr (nothing allocated) when it cannot be had.
    OSErr allocate(std::size_t room)
    {
        dispose();
        try {
            records_.reserve(room);
        } catch (const std::exception&) {
            return memFullErr;
        }
        room_ = room;
        allocated_ = true;
        return noErr;
    }
    void dispose()
    {
        std::vector<Record>().swap(records_);
        room_ = 0;
        allocated_ = false;
        invalidate();
    }

    bool allocated() const { return allocated_; }
    std::size_t room() const { return room_; }
    std::int32_t count() const { return std::int32_t(records_.size()); }
    // False, and nothing stored, when the list is full.
    bool append(Record record)
    {
        if (records_.size() >= room_)
            return false;
        records_.push_back(std::move(record));
        invalidate();
        return true;
    }
    // A new record at the end to fill in place; null, and nothing stored, when the list is full.
    Record* appendNew()
    {
        if (records_.size() >= room_)
            return nullptr;
        invalidate();
        return &records_.emplace_back();
    }
    // Keeps the first `count` records.
    void truncate(std::int32_t count)
    {
        records_.erase(records_.begin() + count, records_.end());
        invalidate();
    }
    // Leaves out, in one pass, the records the test picks; the others keep their order.
    template <class Test> void removeIf(Test test)
    {
        std::erase_if(records_, test);
        invalidate();
    }
    void clear()
    {
        records_.clear();
        invalidate();
    }
    // The rows were moved in place (a sort): the boxes' first rows are looked up again.
    void reordered() { invalidate(); }

    // No range check: the caller passes a row below the count.
    Record& operator[](std::int32_t row) { return records_[std::size_t(row)]; }
    const Record& operator[](std::int32_t row) const { return records_[std::size_t(row)]; }

    // The first row of the box; -1 when the list holds none.
    std::int32_t rowOfBox(boxid32 box) const
    {
        if (!indexed_) {
            firstRows_.clear();
            for (std::int32_t row = count() - 1; row >= 0; --row)
                firstRows_.insert(records_[std::size_t(row)].header.boxID, row);
            indexed_ = true;
        }
        return firstRows_.value(box, -1);
    }

private:
    void invalidate() { indexed_ = false; }

    std::vector<Record> records_;
    std::size_t room_ = 0;
    bool allocated_ = false;
    mutable QHash<boxid32, std::int32_t> firstRows_;
    mutable bool indexed_ = false;
};

template <class Record> struct PictureLists {
    PictureList<Record> full;
    PictureList<Record> display;
};

// The version's lists, one pair in the process.
template <class Record> PictureLists<Record>& PicLists()
{
    static PictureLists<Record> lists;
    return lists;
}

// Room for `count` records in each picture list and as many slots in the shadow list;
// memFullErr as soon as one cannot be had (the ones made stay), else noErr. The rename lists
// are not made here.
template <class Record> OSErr InitializePictureListsInMemory(std::int32_t count)
{
    PictureLists<Record>& lists = PicLists<Record>();
    const std::size_t room = std::size_t(std::max(count, 0));
    for (PictureList<Record>* list : { &lists.full, &lists.display }) {
        if (list->allocate(room) != noErr)
            return memFullErr;
    }
    G_SHADOWPICLIST.clear();
    try {
        G_SHADOWPICLIST.reserve(room);
    } catch (const std::exception&) {
        return memFullErr;
    }
    return noErr;
}

// Frees the lists and every string a record holds.
template <class Record> void DisposePictureListsInMemory()
{
    PicLists<Record>().full.dispose();
    PicLists<Record>().display.dispose();
    std::vector<boxid32>().swap(G_SHADOWPICLIST);
}

template <class Record> void GetPictureRowDataFromFullList(std::int32_t row, Record& record)
{
    record = PicLists<Record>().full[row];
}

template <class Record> void GetPictureRowDataFromDisplayList(std::int32_t row, Record& record)
{
    record = PicLists<Record>().display[row];
}

// Stores the record at the row and over its twin in the other list.
template <class Record>
void SetPictureRowData(
    PictureList<Record>& list, PictureList<Record>& other, std::int32_t row, const Record& record)
{
    list[row] = record;
    if (const std::int32_t twin = other.rowOfBox(record.header.boxID); twin >= 0)
        other[twin] = record;
}

template <class Record> void SetPictureRowDataInFullList(std::int32_t row, const Record& record)
{
    SetPictureRowData(PicLists<Record>().full, PicLists<Record>().display, row, record);
}

template <class Record> void SetPictureRowDataInDisplayList(std::int32_t row, const Record& record)
{
    SetPictureRowData(PicLists<Record>().display, PicLists<Record>().full, row, record);
}

template <class Record>
void SetRefreshRowFlag(PictureList<Record>& list, PictureList<Record>& other, std::int32_t row)
{
    list[row].header.refresh = 1;
    if (const std::int32_t twin = other.rowOfBox(list[row].header.boxID); twin >= 0)
        other[twin].header.refresh = 1;
}

template <class Record> void SetRefreshRowFlagInFullList(std::int32_t row)
{
    SetRefreshRowFlag(PicLists<Record>().full, PicLists<Record>().display, row);
}

template <class Record> void SetRefreshRowFlagInDisplayList(std::int32_t row)
{
    SetRefreshRowFlag(PicLists<Record>().display, PicLists<Record>().full, row);
}

template <class Record> std::int32_t GetPictureStatusFromFullList(std::int32_t row)
{
    return PicLists<Record>().full[row].cells[Record::kStatusCell].value[0];
}

// The last element of the row's path; empty without one.
template <class Record> QString GetPictureNameCFStringFromFullList(std::int32_t row)
{
    const QString path = PicLists<Record>().full[row].path.toQString();
    return path.mid(path.lastIndexOf(u':') + 1);
}

} // namespace carbon
