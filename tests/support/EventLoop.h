#pragma once

// Runs the event loop of a test until something the loop brings about has happened.

#include <functional>

namespace testsupport {

// Runs the event loop (so that timers, queued calls and run-loop observers get their turn)
// until the condition holds or the time is up; answers the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

} // namespace testsupport
