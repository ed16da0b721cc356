/*
 * Runs a picture search on a thread of its own and hands matches and outcome back through calls
 * queued to this object. start launches the thread, Relay queues each match, and the last queued
 * call joins the thread, clears running_ and reports the outcome. Matches and outcome share one
 * queue, so finished comes after the matches.
 */
#include "xtension/common/XTBackgroundSearch.h"

#include "browser/core/RunCancel.h"

#include <QMetaObject>

namespace xtension {

// Each match posted to the main thread; queued calls to one object keep their order.
class XTBackgroundSearch::Relay final : public XTSearchProgress {
public:
    explicit Relay(XTBackgroundSearch& owner)
        : owner_(owner)
    {
    }

    void foundMatch(const findinfo& match) override
    {
        owner_.post([&owner = owner_, match] { owner.handlers_.foundMatch(match); });
    }

private:
    XTBackgroundSearch& owner_;
};

XTBackgroundSearch::XTBackgroundSearch(Handlers handlers, QObject* parent)
    : QObject(parent)
    , handlers_(std::move(handlers))
{
    if (!handlers_.foundMatch)
        handlers_.foundMatch = [](const findinfo&) {};
    if (!handlers_.finished)
        handlers_.finished = [](const XTSearchOutcome&) {};
}

XTBackgroundSearch::~XTBackgroundSearch()
{
    // Cancelled first, or join would wait for the whole search to run out.
    cancel();
    join();
}

bool XTBackgroundSearch::start(XTSearchRequest request)
{
    // Stays true until the outcome is delivered, not merely until the thread has ended.
    if (running_)
        return false;
    // Assigning to a std::thread that is still joinable would end the program.
    join();
    running_ = true;
    searchDone_.store(false);
    cancel_ = std::make_unique<RunCancel>(); // made here: drops a key press from before
    thread_ = std::thread([this, request = std::move(request), &cancel = *cancel_] {
        Relay relay(*this);
        const XTSearchOutcome outcome = RunXTensionSearch(request, cancel, searchDone_, relay);
        post([this, outcome] {
            join();
            running_ = false;
            handlers_.finished(outcome);
        });
    });
    return true;
}

void XTBackgroundSearch::cancel()
{
    searchDone_.store(true);
    if (cancel_)
        cancel_->cancel();
}

void XTBackgroundSearch::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void XTBackgroundSearch::join()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace xtension
