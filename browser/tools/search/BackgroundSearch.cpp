#include "browser/tools/search/BackgroundSearch.h"

#include "browser/core/RunCancel.h"

#include <QMetaObject>

// The search's calls, each posted to the main thread; queued calls to one object keep their
// order.
class BackgroundSearch::Relay final : public SearchProgress {
public:
    explicit Relay(BackgroundSearch& owner)
        : owner_(owner)
    {
    }

    void searchingRoot(const SearchRoot& root) override
    {
        owner_.post([&owner = owner_, root] { owner.handlers_.searchingRoot(root); });
    }
    void checkingFile(qint64 itemsMet, qint64 matchesSoFar) override
    {
        owner_.post([&owner = owner_, itemsMet, matchesSoFar] {
            owner.handlers_.checkingFile(itemsMet, matchesSoFar);
        });
    }
    void foundMatch(const SearchResultEntry& result) override
    {
        owner_.post([&owner = owner_, result] { owner.handlers_.foundMatch(result); });
    }

private:
    BackgroundSearch& owner_;
};

BackgroundSearch::BackgroundSearch(Handlers handlers, QObject* parent)
    : QObject(parent)
    , handlers_(std::move(handlers))
{
    const auto nothing = [](auto&&...) {};
    if (!handlers_.searchingRoot)
        handlers_.searchingRoot = nothing;
    if (!handlers_.checkingFile)
        handlers_.checkingFile = nothing;
    if (!handlers_.foundMatch)
        handlers_.foundMatch = nothing;
    if (!handlers_.finished)
        handlers_.finished = nothing;
}

BackgroundSearch::~BackgroundSearch()
{
    cancel();
    join();
}

bool BackgroundSearch::start(SearchRequest request)
{
    if (running_)
        return false;
    join();
    running_ = true;
    cancel_ = std::make_unique<RunCancel>(); // made here: drops a key press from before
    thread_ = std::thread([this, request = std::move(request), &cancel = *cancel_] {
        Relay relay(*this);
        const SearchOutcome outcome = RunMissingImageSearch(request, cancel, relay);
        post([this, outcome] {
            join();
            running_ = false;
            handlers_.finished(outcome);
        });
    });
    return true;
}

void BackgroundSearch::cancel()
{
    if (cancel_)
        cancel_->cancel();
}

void BackgroundSearch::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void BackgroundSearch::join()
{
    if (thread_.joinable())
        thread_.join();
}
