#include "scriptapp/engine/FullListLoad.h"

#include "browser/files/FileFactsReader.h"
#include "platform/launchservices/DefaultApplication.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureInfo.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/RowStaging.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace scriptapp {

// The reader takes one caller at a time, and a load asks for its files ahead from two threads
// at once (the links' statuses, then their types, each told as it comes).
class FileFactsReads {
public:
    FileFactsReads()
        : reader_([this](const FileFactsRequest& request) {
            return ReadFileFacts(request, applications_);
        })
    {
    }

    // Each request not yet asked for is read in the background.
    void read(const std::vector<FileFactsRequest>& requests)
    {
        const std::lock_guard lock(mutex_);
        reader_.prefetch(requests);
    }

    // Read here when no thread has started on it yet. Valid as long as these reads.
    const FileFacts& facts(const FileFactsRequest& request)
    {
        const std::lock_guard lock(mutex_);
        return reader_.facts(request);
    }

private:
    launchservices::DefaultApplicationCache applications_;
    std::mutex mutex_;
    FileFactsReader<FileFactsRequest, FileFacts> reader_; // last: its threads use the rest
};

namespace {

class RowReads final : public PendingRows {
public:
    explicit RowReads(std::shared_ptr<FileFactsReads> reads)
        : reads_(std::move(reads))
    {
    }

    void request(SInt32 row, FileFactsRequest request)
    {
        if (std::size_t(row) >= rows_.size())
            rows_.resize(
                std::max<std::size_t>(std::size_t(FullListRowCount()), std::size_t(row) + 1));
        reads_->read({ request });
        rows_[std::size_t(row)] = std::move(request);
    }
    void forget(SInt32 row)
    {
        if (std::size_t(row) < rows_.size())
            rows_[std::size_t(row)].reset();
    }

    // In row order.
    void complete() override
    {
        const std::size_t rows = std::min(rows_.size(), std::size_t(FullListRowCount()));
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            if (!rows_[row])
                continue;
            const FileFacts& facts = reads_->facts(*rows_[row]);
            if (row < rows)
                ChangeLoadingRowInFullList(
                    SInt32(row), [&](picinfo& record) { ApplyFileFacts(facts, record); });
        }
        rows_.clear();
    }

private:
    std::shared_ptr<FileFactsReads> reads_;
    // By row, a loading list's every row: the file it reads, none where it reads no file.
    std::vector<std::optional<FileFactsRequest>> rows_;
};

} // namespace

std::shared_ptr<FileFactsReads> MakeFileFactsReads()
{
    return std::make_shared<FileFactsReads>();
}

void ReadFileFactsAhead(FileFactsReads& reads, const std::vector<FileFactsRequest>& requests)
{
    reads.read(requests);
}

void UseFileFactsReads(std::shared_ptr<FileFactsReads> reads)
{
    CompleteFullListRows();
    gScriptEngine.pendingRows = std::make_unique<RowReads>(std::move(reads));
}

namespace {

constexpr std::size_t kRowsPerStagingSlice = 512;

void readRowFile(SInt32 row, std::optional<FileFactsRequest> request)
{
    auto* reads = static_cast<RowReads*>(gScriptEngine.pendingRows.get());
    if (request) {
        if (!reads) {
            gScriptEngine.pendingRows = std::make_unique<RowReads>(MakeFileFactsReads());
            reads = static_cast<RowReads*>(gScriptEngine.pendingRows.get());
        }
        reads->request(row, std::move(*request));
    } else if (reads) {
        reads->forget(row);
    }
}

} // namespace

void GetAndFillOneFullListEntry(SInt32 row)
{
    if (row < 0 || row >= FullListRowCount()) {
        ClearStagingRecord();
        return;
    }
    std::optional<FileFactsRequest> request;
    // Built in place, and cleared only once: a record is large, and a load fills tens of
    // thousands.
    RefillLoadingRowInFullList(
        row, [&](picinfo& record) { request = RecordFromStaging(StagingRecord(), record); });
    ClearStagingRecord();
    readRowFile(row, std::move(request));
}

void GetAndFillFullListEntries(SInt32 count, const std::function<void(SInt32 row)>& stage)
{
    const SInt32 rows = std::clamp(FullListRowCount(), 0, std::max(count, 0));
    std::vector<std::optional<FileFactsRequest>> requests(std::size_t(rows), std::nullopt);
    std::vector<std::map<SInt32, bool>> notes(
        (std::size_t(rows) + kRowsPerStagingSlice - 1) / kRowsPerStagingSlice);
    RefillLoadingRowsInFullList(
        rows, kRowsPerStagingSlice, [&](std::size_t begin, std::size_t end, picinfo* records) {
            SliceStaging staging;
            for (std::size_t row = begin; row < end; ++row) {
                stage(SInt32(row));
                requests[row] = RecordFromStaging(staging.record(), records[row]);
                ClearStagingRecord();
            }
            notes[begin / kRowsPerStagingSlice] = staging.takeNotes();
        });
    for (const std::map<SInt32, bool>& slice : notes)
        SliceStaging::applyNotes(slice);
    if (rows > 0)
        ClearStagingRecord();
    // In row order, as one by one.
    for (SInt32 row = 0; row < rows; ++row)
        readRowFile(row, std::move(requests[std::size_t(row)]));
    for (SInt32 row = rows; row < count; ++row) {
        stage(row);
        GetAndFillOneFullListEntry(row);
    }
}

} // namespace scriptapp
