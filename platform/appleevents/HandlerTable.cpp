/*
 * Keeps handlers by class and id and passes each event to the single best match, turning
 * exceptions into failure replies. The map has no lock, so install, remove and dispatch must stay
 * on the thread where the receiver was made.
 */
#include "platform/appleevents/HandlerTable.h"

#include <QThread>

#include <exception>
#include <new>

namespace ae {

HandlerTable::HandlerTable()
    : receiver_(std::make_unique<QObject>())
{
}

HandlerTable::~HandlerTable() = default;

void HandlerTable::install(AEEventClass eventClass, AEEventID eventID, Handler handler)
{
    handlers_[{ eventClass, eventID }] = std::make_shared<const Handler>(std::move(handler));
}

void HandlerTable::remove(AEEventClass eventClass, AEEventID eventID)
{
    handlers_.erase({ eventClass, eventID });
}

Reply HandlerTable::dispatch(const AppleEvent& event) const
{
    // From the most exact to the most general. The first one found decides: if it fails, the
    // wildcard handlers are not tried.
    const std::pair<AEEventClass, AEEventID> candidates[] = {
        { event.eventClass(), event.eventID() },
        { event.eventClass(), typeWildCard },
        { typeWildCard, event.eventID() },
        { typeWildCard, typeWildCard },
    };
    for (const auto& key : candidates) {
        const auto found = handlers_.find(key);
        if (found == handlers_.end())
            continue;
        // Held here so a handler may remove or replace itself while it runs.
        const std::shared_ptr<const Handler> handler = found->second;
        try {
            // bad_alloc is caught first because it is itself a std::exception and would otherwise
            // be answered as errAEEventFailed.
            return (*handler)(event);
        } catch (const std::bad_alloc&) {
            return Reply::failure(memFullErr);
        } catch (const std::exception& error) {
            return Reply::failure(errAEEventFailed, QString::fromUtf8(error.what()));
        } catch (...) {
            return Reply::failure(errAEEventFailed);
        }
    }
    return Reply::failure(errAEEventNotHandled);
}

QThread* HandlerTable::thread() const
{
    return receiver_->thread();
}

} // namespace ae
