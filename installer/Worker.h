#pragma once

// The installer's thread for its work on disk: each piece of work runs there, one after the
// other, and its result is handed to the receiver on the main thread, in order. Destroying the
// worker waits until every piece given to it is done, so a receiver that owns it outlives
// them all (results not yet handed over are dropped with the receiver).

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <functional>
#include <utility>

namespace installer {

class Worker {
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    template <class Result>
    void run(QObject* receiver, std::function<Result()> work, std::function<void(Result)> done)
    {
        QMetaObject::invokeMethod(
            context_,
            [receiver, work = std::move(work), done = std::move(done)] {
                Result result = work();
                QMetaObject::invokeMethod(
                    receiver, [done, result = std::move(result)] { done(result); },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }

private:
    QThread thread_;
    QObject* context_; // lives in thread_
};

} // namespace installer
