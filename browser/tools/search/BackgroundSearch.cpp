/*
 * Runs a missing-picture search on a worker thread and brings its progress and result to the
 * handlers on the main thread. start moves the request into the job; there a Relay turns the
 * search's calls into posted ones, and the job's return value is the closing call to finished.
 */
#include "browser/tools/search/BackgroundSearch.h"

#include "browser/core/RunCancel.h"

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
        // The root is captured by value, since the call runs later, when the search may have moved
        // on.
        owner_.run_.post([&owner = owner_, root] { owner.handlers_.searchingRoot(root); });
    }
    void checkingFile(qint64 itemsMet, qint64 matchesSoFar) override
    {
        owner_.run_.post([&owner = owner_, itemsMet, matchesSoFar] {
            owner.handlers_.checkingFile(itemsMet, matchesSoFar);
        });
    }
    void foundMatch(const SearchResultEntry& result) override
    {
        owner_.run_.post([&owner = owner_, result] { owner.handlers_.foundMatch(result); });
    }

private:
    BackgroundSearch& owner_;
};

BackgroundSearch::BackgroundSearch(Handlers handlers, QObject* parent)
    : QObject(parent)
    , handlers_(std::move(handlers))
{
    // Calling an empty std::function throws, so missing handlers get a call that does nothing and
    // the posted calls need no test.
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

BackgroundSearch::~BackgroundSearch() = default;

bool BackgroundSearch::start(SearchRequest request)
{
    return run_.start([this, request = std::move(request)](RunCancel& cancel) {
        Relay relay(*this);
        const SearchOutcome outcome = RunMissingImageSearch(request, cancel, relay);
        return std::function<void()>([this, outcome] { handlers_.finished(outcome); });
    });
}

void BackgroundSearch::cancel()
{
    run_.cancel();
}
