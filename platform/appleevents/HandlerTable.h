#pragma once

// The receiving side: handlers by event class and id, typeWildCard matching any. A table
// belongs to the thread that made it; its handlers run there, one at a time.

#include "platform/appleevents/AppleEvent.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class QThread;

namespace ae {

// Gets the event and answers it; a handler that fails answers Reply::failure.
using Handler = std::function<Reply(const AppleEvent& event)>;

class HandlerTable {
public:
    HandlerTable();
    ~HandlerTable();
    HandlerTable(const HandlerTable&) = delete;
    HandlerTable& operator=(const HandlerTable&) = delete;

    // On the owning thread. Replaces a handler installed for the same pair.
    void install(AEEventClass eventClass, AEEventID eventID, Handler handler);
    void remove(AEEventClass eventClass, AEEventID eventID);

    // On the owning thread: the handler of (class, id), else of (class, any), (any, id) and
    // (any, any); errAEEventNotHandled without one. A handler that throws answers
    // errAEEventFailed (memFullErr when out of memory) instead of taking the process down.
    Reply dispatch(const AppleEvent& event) const;

    QThread* thread() const;
    // Lives on the owning thread; events from other threads are queued to it.
    QObject* receiver() const { return receiver_.get(); }

private:
    std::unique_ptr<QObject> receiver_;
    std::map<std::pair<AEEventClass, AEEventID>, std::shared_ptr<const Handler>> handlers_;
};

} // namespace ae
