/*
 * Runs one of two search forms on a background thread and passes its matches, then its outcome, to
 * the owner's handlers. Each run gets a Relay, which turns the search's direct calls into posted
 * ones. Stopping goes through two signals, a shared flag and the run's cancel token, and both are
 * handed to the search.
 */
#include "browser/tools/search/XTBackgroundSearch.h"

#include "browser/core/RunCancel.h"
#include "browser/tools/search/FileManagerSearch.h"
#include "browser/tools/search/XTensionSearch.h"

namespace xtension {

namespace {

// The form the request names.
XTSearchOutcome runOlderSearch(const XTSearchRequest& request, RunCancel& cancel,
    const std::atomic<bool>& searchDone, XTSearchProgress& progress)
{
    return request.form == XTSearchForm::fileManager
        ? RunFileManagerSearch(request, cancel, searchDone, progress)
        : RunXTensionSearch(request, cancel, searchDone, progress);
}

} // namespace

// Each match posted to the main thread; queued calls to one object keep their order.
class XTBackgroundSearch::Relay final : public XTSearchProgress {
public:
    explicit Relay(XTBackgroundSearch& owner)
        : owner_(owner)
    {
    }

    void foundMatch(const findinfo& match) override
    {
        // The match is captured by value because the call runs later, when the search's own object
        // may be gone; the relay itself is not captured, as it ends with the run.
        owner_.run_.post([&owner = owner_, match] { owner.handlers_.foundMatch(match); });
    }

private:
    XTBackgroundSearch& owner_;
};

XTBackgroundSearch::XTBackgroundSearch(Handlers handlers, QObject* parent)
    : QObject(parent)
    , handlers_(std::move(handlers))
{
    // Calling an empty std::function throws, so a missing handler becomes one that does nothing.
    if (!handlers_.foundMatch)
        handlers_.foundMatch = [](const findinfo&) {};
    if (!handlers_.finished)
        handlers_.finished = [](const XTSearchOutcome&) {};
}

XTBackgroundSearch::~XTBackgroundSearch()
{
    cancel();
}

bool XTBackgroundSearch::start(XTSearchRequest request)
{
    if (run_.isRunning())
        return false;
    // Cleared only after the running check, so a refused start cannot undo a pending cancel; left
    // set, it would carry an earlier cancel into this run.
    searchDone_.store(false);
    return run_.start([this, request = std::move(request)](RunCancel& cancel) {
        Relay relay(*this);
        const XTSearchOutcome outcome = runOlderSearch(request, cancel, searchDone_, relay);
        return std::function<void()>([this, outcome] { handlers_.finished(outcome); });
    });
}

void XTBackgroundSearch::cancel()
{
    searchDone_.store(true);
    run_.cancel();
}

} // namespace xtension
