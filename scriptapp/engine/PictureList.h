#pragma once

// One picture list: a block of records addressed by row that reads as zeros where nothing was
// written, and an index of the written rows that hold each first key id, so that "the first
// record with this id" is answered without walking the list and exactly as a walk from the
// front would answer it, equal ids and never-written (zero) rows included. Every write goes
// through here to keep the index.

#include "scriptapp/engine/RecordBlocks.h"
#include "scriptapp/engine/picinfo.h"

#include <QHash>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace scriptapp {

class PictureList {
public:
    PictureList() = default;
    PictureList(PictureList&& other) noexcept;
    PictureList& operator=(PictureList&& other) noexcept;
    ~PictureList();

    // Room for count records, all reading as zeros, in place of any held; false, holding
    // none, when the room cannot be had.
    bool allocate(SInt32 count);
    void release();
    bool allocated() const { return block_.records != nullptr; }
    SInt32 capacity() const { return capacity_; }

    // Rows from 0 to capacity() - 1.
    const picinfo& record(SInt32 row) const
    {
        return written_[std::size_t(row)] ? block_.records.get()[row] : zeroRecord();
    }
    // The record's selected flag, read without touching the record: a walk over the flags of
    // every row stays in the cache.
    bool isSelected(SInt32 row) const { return selected_[std::size_t(row)] != 0; }
    void store(SInt32 row, const picinfo& record);
    // Changes a record in place, its id included.
    template <typename Change> void modify(SInt32 row, Change change)
    {
        picinfo& held = writable(row);
        const SInt32 before = held.firstKeyID;
        change(held);
        selected_[std::size_t(row)] = held.selected;
        if (held.firstKeyID != before)
            moveRow(row, before, held.firstKeyID);
    }

    // Writes a whole record in place: fill sets every byte of it, so a row never written is
    // not zeroed first.
    template <typename Fill> void overwrite(SInt32 row, Fill fill)
    {
        picinfo& held = block_.records.get()[row];
        const bool written = written_[std::size_t(row)];
        const SInt32 before = written ? held.firstKeyID : 0;
        fill(held);
        selected_[std::size_t(row)] = held.selected;
        if (!written) {
            markWritten(row);
            index(row, held.firstKeyID);
        } else if (held.firstKeyID != before) {
            moveRow(row, before, held.firstKeyID);
        }
    }

    // Writes rows 0 to count - 1 whole, as overwrite would one by one: fill(begin, end,
    // records) sets every byte of records[begin] to records[end - 1], for slices of at most
    // sliceSize rows on several threads at once, so it must be safe to call so.
    void overwriteAll(SInt32 count, std::size_t sliceSize,
        const std::function<void(std::size_t begin, std::size_t end, picinfo* records)>& fill);

    // Stores the records recordAt gives for rows 0 to count - 1, as store would one by one;
    // the records are copied on several threads, so recordAt must be safe to call so.
    void storeAll(SInt32 count, const std::function<const picinfo&(SInt32 row)>& recordAt);

    // Rows 0 to rows - 1 in a new order: row p takes the record that was at order[p]. Each
    // record moves once. The order is consumed.
    void reorder(std::vector<std::size_t>& order, SInt32 rows);

    // The first of rows 0 to rows - 1 whose record has the id, or -1.
    SInt32 firstRowWithID(SInt32 firstKeyID, SInt32 rows) const;

    // Allocations beyond this many records fail, as on a full heap; none lifts the limit.
    static void setAllocationLimitForTesting(std::optional<SInt32> records);

private:
    static const picinfo& zeroRecord();

    // The row's record to write, zeroed and indexed first if it was never written.
    picinfo& writable(SInt32 row);
    void markWritten(SInt32 row);
    void skipWrittenRows();
    // Before and after rows 0 to count - 1 are written whole at once.
    void unindexRows(SInt32 count);
    void indexWrittenRows(SInt32 count);
    void moveRow(SInt32 row, SInt32 fromID, SInt32 toID);
    void unindex(SInt32 row, SInt32 id);

    // The rows holding one id: most ids are held by one row, which then takes no node.
    struct RowsWithID {
        SInt32 lowest = 0;
        std::set<SInt32> others; // each above lowest
    };

    void index(SInt32 row, SInt32 id);

    RecordBlock block_;
    SInt32 capacity_ = 0;
    std::vector<bool> written_;
    std::vector<UInt8> selected_; // each row's record's selected flag
    SInt32 firstUnwritten_ = 0;
    // Written rows only: the unwritten ones all read as id 0.
    QHash<SInt32, RowsWithID> rowsByID_;
};

} // namespace scriptapp
