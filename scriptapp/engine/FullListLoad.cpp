#include "scriptapp/engine/FullListLoad.h"

#include "platform/launchservices/DefaultApplication.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/FileFacts.h"
#include "scriptapp/engine/PictureInfo.h"
#include "scriptapp/engine/PictureLists.h"

#include <QHash>
#include <QThreadPool>

#include <atomic>
#include <future>
#include <map>
#include <memory>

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

class RowReads final : public PendingRows {
public:
    ~RowReads() override
    {
        stopping_ = true;
        pool_.clear();
        pool_.waitForDone();
    }

    void request(SInt32 row, const FileFactsRequest& request)
    {
        std::shared_ptr<Read>& read = reads_[request];
        if (!read) {
            read = std::make_shared<Read>(request);
            pool_.start([this, read] {
                if (!stopping_)
                    run(*read);
            });
        }
        rows_[row] = read;
    }

    void forget(SInt32 row) { rows_.erase(row); }

    // In row order; a file no thread has started on yet is read here.
    void complete() override
    {
        const SInt32 rows = FullListRowCount();
        for (const auto& [row, read] : rows_) {
            run(*read);
            if (row < rows)
                ChangeLoadingRowInFullList(
                    row, [&](picinfo& record) { ApplyFileFacts(read->facts.get(), record); });
        }
        rows_.clear();
    }

private:
    void run(Read& read)
    {
        if (!read.claimed.exchange(true))
            read.promise.set_value(ReadFileFacts(read.request, applications_));
    }

    launchservices::DefaultApplicationCache applications_;
    QHash<FileFactsRequest, std::shared_ptr<Read>> reads_;
    std::map<SInt32, std::shared_ptr<Read>> rows_;
    std::atomic_bool stopping_ = false;
    QThreadPool pool_; // last, so its threads end before the members they use
};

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
        row, [&](picinfo& record) { request = RecordFromStaging(G_PICINFO_FROMINDESIGN, record); });
    ClearStagingRecord();
    auto* reads = static_cast<RowReads*>(gScriptEngine.pendingRows.get());
    if (request) {
        if (!reads) {
            gScriptEngine.pendingRows = std::make_unique<RowReads>();
            reads = static_cast<RowReads*>(gScriptEngine.pendingRows.get());
        }
        reads->request(row, *request);
    } else if (reads) {
        reads->forget(row);
    }
}

} // namespace scriptapp
