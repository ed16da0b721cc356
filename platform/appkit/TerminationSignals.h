#pragma once

// Ends the program the way its own quit does when SIGTERM or SIGINT arrives: the signal
// handler only wakes the event loop, which then runs the clean-up and quits.

#include <functional>

namespace appkit {

// Once per process, after the application object exists; false when the signals cannot be
// caught.
bool quitOnTerminationSignals(std::function<void()> cleanUp = {});

} // namespace appkit
