#pragma once

// The XTension's search on a thread of its own, one at a time. The thread works only on its
// request and hands every match and its end to the main thread, where the handlers run in the
// order the search made them; the find table and the views are touched only there.

#include "browser/core/BackgroundRun.h"
#include "browser/tools/search/XTSearchEngine.h"

#include <QObject>

#include <atomic>
#include <functional>

namespace xtension {

class XTBackgroundSearch : public QObject {
    Q_OBJECT

public:
    // Run on the main thread while this object lives.
    struct Handlers {
        std::function<void(const findinfo& match)> foundMatch;
        std::function<void(const XTSearchOutcome& outcome)> finished; // the last call of a run
    };

    explicit XTBackgroundSearch(Handlers handlers, QObject* parent = nullptr);
    // A running search is stopped and waited for; what it had not handed over is dropped.
    ~XTBackgroundSearch() override;
    XTBackgroundSearch(const XTBackgroundSearch&) = delete;
    XTBackgroundSearch& operator=(const XTBackgroundSearch&) = delete;

    // Starts the search with a new cancel token; false, doing nothing, while one runs.
    bool start(XTSearchRequest request);
    // The Cancel button: the running search stops at its next step or before its next volume,
    // whichever comes first.
    void cancel();
    // From start until the finished handler has run.
    bool isRunning() const { return run_.isRunning(); }

private:
    class Relay;

    Handlers handlers_;
    std::atomic<bool> searchDone_ { false }; // G_SEARCHDONE
    BackgroundRun run_; // after what the run reads: stopped before they go
};

} // namespace xtension
