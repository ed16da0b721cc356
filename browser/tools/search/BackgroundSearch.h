#pragma once

// One missing-picture search at a time on a thread of its own. The thread works only on the
// request it was given and hands everything it tells to the main thread, where the handlers
// run in the order the search made the calls; nothing else is shared.

#include "browser/core/BackgroundRun.h"
#include "browser/tools/search/MissingImageSearch.h"

#include <QObject>

#include <functional>

class BackgroundSearch : public QObject {
    Q_OBJECT

public:
    // Run on the main thread while this object lives.
    struct Handlers {
        std::function<void(const SearchRoot& root)> searchingRoot;
        std::function<void(qint64 itemsMet, qint64 matchesSoFar)> checkingFile;
        std::function<void(const SearchResultEntry& result)> foundMatch;
        std::function<void(const SearchOutcome& outcome)> finished; // the last call of a run
    };

    explicit BackgroundSearch(Handlers handlers, QObject* parent = nullptr);
    // A running search is stopped and waited for; what it had not handed over is dropped.
    ~BackgroundSearch() override;
    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;

    // Starts the search; false, doing nothing, while one runs. Main thread.
    bool start(SearchRequest request);
    // The running search stops after the item it is at (a cancel key does the same).
    void cancel();
    // From start until the finished handler has run.
    bool isRunning() const { return run_.isRunning(); }

private:
    class Relay;

    Handlers handlers_;
    BackgroundRun run_; // after the handlers: stopped before they go
};
