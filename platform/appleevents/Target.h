#pragma once

// Where an Apple event goes: a running application reached by its socket, or a handler table
// in this process. Sending blocks the calling thread until the reply, the time-out or an error.

#include "platform/appleevents/AppleEvent.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace ae {

enum class SendMode {
    waitReply, // the reply, errAETimeout after the time-out
    noReply, // noErr once the event is on its way; the handler's answer is dropped
};

inline constexpr std::chrono::milliseconds kDefaultTimeout { 60'000 };

class Target {
public:
    virtual ~Target() = default;
    // Safe to call from several threads at once; each caller gets the reply to its own event.
    virtual Reply send(const AppleEvent& event, std::chrono::milliseconds timeout = kDefaultTimeout,
        SendMode mode = SendMode::waitReply)
        = 0;
    // The replies to the events in their order, each as if sent in turn with the time-out. A
    // transport may have them all on their way at once, so that the application works on the
    // next while the sender reads the last reply.
    virtual std::vector<Reply> sendAll(
        const std::vector<AppleEvent>& events, std::chrono::milliseconds timeout = kDefaultTimeout)
    {
        std::vector<Reply> replies;
        replies.reserve(events.size());
        for (const AppleEvent& event : events)
            replies.push_back(send(event, timeout));
        return replies;
    }
    // A sender's reading of the replies of sendAllTaking: the position of the reply among the
    // events, and the reply, which it may empty once it has read what it keeps.
    using ReplyTaker = std::function<void(std::size_t position, Reply& reply)>;
    // As sendAll, with the replies from the first on handed to take in their order as they are
    // read, each before the next is read: a large answer is read into what the sender keeps,
    // and let go, while the application works on the next. The replies not handed (here none;
    // those after a transport's failure) come back as they are, the others as take left them.
    virtual std::vector<Reply> sendAllTaking(const std::vector<AppleEvent>& events,
        std::chrono::milliseconds timeout, const ReplyTaker& take)
    {
        static_cast<void>(take);
        return sendAll(events, timeout);
    }
};

} // namespace ae
