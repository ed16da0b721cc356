/*
 * Keeps raw record memory, a written flag and a selected flag for each row, and a map from first
 * key id to rows in step with one another. The block arrives uninitialised, so a row counts as id
 * 0 until its written flag is set. Single writes adjust the map as they go; bulk writes and
 * reorder take the rows out of it, change the records, then index them again. Row numbers are not
 * checked here.
 */
#include "scriptapp/engine/PictureList.h"

#include "browser/core/QuickSortOrder.h"
#include "scriptapp/engine/EngineSlices.h"

#include <cstring>
#include <utility>

namespace scriptapp {
namespace {

std::optional<SInt32> gAllocationLimit;

constexpr std::size_t kRecordsPerCopySlice = 1024;

} // namespace

PictureList::PictureList(PictureList&& other) noexcept
{
    *this = std::move(other);
}

PictureList& PictureList::operator=(PictureList&& other) noexcept
{
    if (this != &other) {
        release(); // the block held goes back for a later list
        block_ = std::move(other.block_);
        capacity_ = std::exchange(other.capacity_, 0);
        written_ = std::move(other.written_);
        selected_ = std::move(other.selected_);
        firstUnwritten_ = std::exchange(other.firstUnwritten_, 0);
        rowsByID_ = std::move(other.rowsByID_);
        // The standard leaves a moved-from container's contents open, so clearing makes the source
        // an empty list that matches its capacity of 0.
        other.written_.clear();
        other.selected_.clear();
        other.rowsByID_.clear();
    }
    return *this;
}

PictureList::~PictureList()
{
    release();
}

bool PictureList::allocate(SInt32 count)
{
    // Released first, so that the block just given back can be handed out again and a refusal
    // leaves the list empty.
    release();
    if (count < 0 || (gAllocationLimit && count > *gAllocationLimit))
        return false;
    block_ = TakeRecordBlock(count);
    if (!block_.records)
        return false;
    // The count asked for, not the block's own capacity: a kept block may be larger, and its extra
    // rows have no flags.
    capacity_ = count;
    written_.assign(std::size_t(count), false);
    selected_.assign(std::size_t(count), 0);
    // A load writes every row: the index grows once, not by doubling as it fills.
    rowsByID_.reserve(count);
    return true;
}

void PictureList::release()
{
    GiveBackRecordBlock(std::move(block_));
    // The move empties the pointer but leaves the block's capacity number behind.
    block_ = {};
    capacity_ = 0;
    written_.clear();
    selected_.clear();
    firstUnwritten_ = 0;
    rowsByID_.clear();
}

const picinfo& PictureList::zeroRecord()
{
    static const picinfo zero {};
    return zero;
}

void PictureList::store(SInt32 row, const picinfo& record)
{
    picinfo& held = block_.records.get()[row];
    selected_[std::size_t(row)] = record.selected;
    // A row never written holds leftover bytes, so its old id must not be read or looked up in the
    // index.
    if (!written_[std::size_t(row)]) {
        std::memcpy(&held, &record, sizeof held);
        markWritten(row);
        index(row, record.firstKeyID);
        return;
    }
    const SInt32 before = held.firstKeyID;
    std::memcpy(&held, &record, sizeof held);
    if (record.firstKeyID != before)
        moveRow(row, before, record.firstKeyID);
}

void PictureList::overwriteAll(SInt32 count, std::size_t sliceSize,
    const std::function<void(std::size_t begin, std::size_t end, picinfo* records)>& fill)
{
    // The old ids are needed to find the index entries, so this comes before fill replaces them.
    // The slices write records only: the flags and the map are shared, and vector<bool> packs
    // several rows into one word.
    unindexRows(count);
    picinfo* records = block_.records.get();
    RunInSlices(std::size_t(count), sliceSize,
        [&](std::size_t begin, std::size_t end) { fill(begin, end, records); });
    indexWrittenRows(count);
}

void PictureList::storeAll(SInt32 count, const std::function<const picinfo&(SInt32 row)>& recordAt)
{
    // Tens of thousands of large records: the copies are most of the time.
    overwriteAll(
        count, kRecordsPerCopySlice, [&](std::size_t begin, std::size_t end, picinfo* records) {
            for (std::size_t row = begin; row < end; ++row)
                std::memcpy(&records[row], &recordAt(SInt32(row)), sizeof(picinfo));
        });
}

void PictureList::unindexRows(SInt32 count)
{
    const picinfo* records = block_.records.get();
    for (SInt32 row = 0; row < count; ++row) {
        if (written_[std::size_t(row)])
            unindex(row, records[row].firstKeyID);
    }
}

// The rows must be out of the index beforehand: adding a row that is already the lowest of its id
// would put it among the others too.
void PictureList::indexWrittenRows(SInt32 count)
{
    const picinfo* records = block_.records.get();
    for (SInt32 row = 0; row < count; ++row) {
        written_[std::size_t(row)] = true;
        selected_[std::size_t(row)] = records[row].selected;
        index(row, records[row].firstKeyID);
    }
    skipWrittenRows();
}

picinfo& PictureList::writable(SInt32 row)
{
    picinfo& held = block_.records.get()[row];
    if (!written_[std::size_t(row)]) {
        std::memset(&held, 0, sizeof held);
        markWritten(row);
        index(row, 0);
    }
    return held;
}

void PictureList::markWritten(SInt32 row)
{
    written_[std::size_t(row)] = true;
    skipWrittenRows();
}

// Moves only forward, since no row becomes unwritten while the block is held. With rows 0 and 2 of
// four written it stands at 1; writing row 1 takes it to 3.
void PictureList::skipWrittenRows()
{
    while (firstUnwritten_ < capacity_ && written_[std::size_t(firstUnwritten_)])
        ++firstUnwritten_;
}

void PictureList::reorder(std::vector<std::size_t>& order, SInt32 rows)
{
    picinfo* records = block_.records.get();
    // Unwritten rows are cleared for real here, because their bytes move with the rest and every
    // row ends up marked as written.
    for (SInt32 row = 0; row < rows; ++row) {
        if (written_[std::size_t(row)])
            unindex(row, records[row].firstKeyID);
        else
            std::memset(&records[row], 0, sizeof(picinfo));
    }
    const auto held = std::make_unique<picinfo>();
    listsort::MoveAlongOrder(
        order, [&](std::size_t at) { std::memcpy(held.get(), &records[at], sizeof(picinfo)); },
        [&](std::size_t to, std::size_t from) {
            std::memcpy(&records[to], &records[from], sizeof(picinfo));
        },
        [&](std::size_t at) { std::memcpy(&records[at], held.get(), sizeof(picinfo)); });
    indexWrittenRows(rows);
}

// Id 0 has two candidates, the first unwritten row and the lowest written row with id 0, and the
// smaller wins. With row 0 holding id 5, row 1 unwritten and row 2 holding id 0, a search for 0
// over three rows gives 1.
SInt32 PictureList::firstRowWithID(SInt32 firstKeyID, SInt32 rows) const
{
    SInt32 first = firstKeyID == 0 && firstUnwritten_ < rows ? firstUnwritten_ : -1;
    const auto found = rowsByID_.constFind(firstKeyID);
    if (found != rowsByID_.cend() && found->lowest < rows && (first < 0 || found->lowest < first))
        first = found->lowest;
    return first;
}

void PictureList::moveRow(SInt32 row, SInt32 fromID, SInt32 toID)
{
    unindex(row, fromID);
    index(row, toID);
}

// Rows 4, 2 and 7 added in turn under one id leave 2 as lowest and 4 and 7 as others: the 2 pushes
// the 4 out.
void PictureList::index(SInt32 row, SInt32 id)
{
    const auto found = rowsByID_.find(id);
    if (found == rowsByID_.end())
        rowsByID_.insert(id, RowsWithID { row, {} });
    else if (row < found->lowest)
        found->others.insert(found->others.begin(), std::exchange(found->lowest, row));
    else
        found->others.insert(row);
}

// The row must be indexed under this id, as the lookup result is used without a test. When the
// lowest row goes, the smallest of the others takes its place; when no other is left, the whole
// entry goes.
void PictureList::unindex(SInt32 row, SInt32 id)
{
    const auto from = rowsByID_.find(id);
    if (row != from->lowest) {
        from->others.erase(row);
    } else if (from->others.empty()) {
        rowsByID_.erase(from);
    } else {
        from->lowest = *from->others.begin();
        from->others.erase(from->others.begin());
    }
}

void PictureList::setAllocationLimitForTesting(std::optional<SInt32> records)
{
    gAllocationLimit = records;
}

} // namespace scriptapp
