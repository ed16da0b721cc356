#include "scriptapp/engine/FullListLoad.h"

#include "platform/launchservices/DefaultApplication.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureInfo.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/RowStaging.h"

#include <QHash>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <map>
#include <mutex>

namespace scriptapp {
namespace {

struct Read {
    explicit Read(FileFactsRequest asked)
        : request(std::move(asked))
        , facts(promise.get_future().share())
    {
    }

    const FileFactsRequest request;
    std::atomic_bool claimed = false; // by the thread that reads it
    std::promise<FileFacts> promise;
    std::shared_future<FileFacts> facts;
};

} // namespace

class FileFactsReads {
public:
    ~FileFactsReads()
    {
        {
            const std::lock_guard lock(mutex_);
            queue_.clear();
        }
        pool_.waitForDone();
    }

    // Held as long as these reads are.
    Read& read(const FileFactsRequest& request)
    {
        const std::lock_guard lock(mutex_);
        return *readLocked(request);
    }

    void readAll(const std::vector<FileFactsRequest>& requests)
    {
        const std::lock_guard lock(mutex_);
        for (const FileFactsRequest& request : requests)
            readLocked(request);
    }

    // The facts, read here when no thread has started on them yet.
    const FileFacts& facts(Read& read)
    {
        run(read);
        return read.facts.get();
    }

private:
    std::shared_ptr<Read>& readLocked(const FileFactsRequest& request)
    {
        std::shared_ptr<Read>& read = reads_[request];
        if (!read) {
            read = std::make_shared<Read>(request);
            queue_.push_back(read);
            // A few workers take the queue in turn: a task per file costs more than the queue.
            if (workers_ < pool_.maxThreadCount()) {
                ++workers_;
                pool_.start([this] { work(); });
            }
        }
        return read;
    }

    void work()
    {
        for (;;) {
            std::shared_ptr<Read> read;
            {
                const std::lock_guard lock(mutex_);
                if (queue_.empty()) {
                    --workers_;
                    return;
                }
                read = std::move(queue_.front());
                queue_.pop_front();
            }
            run(*read);
        }
    }

    void run(Read& read)
    {
        if (!read.claimed.exchange(true))
            read.promise.set_value(ReadFileFacts(read.request, applications_));
    }

    launchservices::DefaultApplicationCache applications_;
    std::mutex mutex_;
    QHash<FileFactsRequest, std::shared_ptr<Read>> reads_;
    std::deque<std::shared_ptr<Read>> queue_; // in the order asked, not yet taken by a worker
    int workers_ = 0;
    QThreadPool pool_; // last, so its threads end before the members they use
};

namespace {

class RowReads final : public PendingRows {
public:
    explicit RowReads(std::shared_ptr<FileFactsReads> reads)
        : reads_(std::move(reads))
    {
    }

    void request(SInt32 row, const FileFactsRequest& request)
    {
        if (std::size_t(row) >= rows_.size())
            rows_.resize(
                std::max<std::size_t>(std::size_t(FullListRowCount()), std::size_t(row) + 1));
        rows_[std::size_t(row)] = &reads_->read(request);
    }
    void forget(SInt32 row)
    {
        if (std::size_t(row) < rows_.size())
            rows_[std::size_t(row)] = nullptr;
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
    // By row, a loading list's every row: none where the row reads no file. Held by reads_.
    std::vector<Read*> rows_;
};

} // namespace

std::shared_ptr<FileFactsReads> MakeFileFactsReads()
{
    return std::make_shared<FileFactsReads>();
}

void ReadFileFactsAhead(FileFactsReads& reads, const std::vector<FileFactsRequest>& requests)
{
    reads.readAll(requests);
}

void UseFileFactsReads(std::shared_ptr<FileFactsReads> reads)
{
    CompleteFullListRows();
    gScriptEngine.pendingRows = std::make_unique<RowReads>(std::move(reads));
}

namespace {

constexpr std::size_t kRowsPerStagingSlice = 512;

void readRowFile(SInt32 row, const std::optional<FileFactsRequest>& request)
{
    auto* reads = static_cast<RowReads*>(gScriptEngine.pendingRows.get());
    if (request) {
        if (!reads) {
            gScriptEngine.pendingRows = std::make_unique<RowReads>(MakeFileFactsReads());
            reads = static_cast<RowReads*>(gScriptEngine.pendingRows.get());
        }
        reads->request(row, *request);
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
    readRowFile(row, request);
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
        readRowFile(row, requests[std::size_t(row)]);
    for (SInt32 row = rows; row < count; ++row) {
        stage(row);
        GetAndFillOneFullListEntry(row);
    }
}

} // namespace scriptapp
