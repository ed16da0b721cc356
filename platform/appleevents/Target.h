#pragma once

// Where an Apple event goes: a running application reached by its socket, or a handler table
// in this process. Sending blocks the calling thread until the reply, the time-out or an error.

#include "platform/appleevents/AppleEvent.h"

#include <chrono>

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
};

} // namespace ae
