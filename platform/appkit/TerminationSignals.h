#pragma once

// Ends the program the way its own quit does when SIGTERM or SIGINT arrives: the signal
// handler only wakes the event loop, which then runs the clean-up and quits.
//
// Nobody is there to answer a question while a signal ends the program: from the moment the
// clean-up starts, isTerminatingOnSignal() is true and the Qt alert service shows nothing and
// waits for nothing (an alert is written on standard error and answered as if closed; panels
// answer as if cancelled). A second signal ends the program at once.

#include <functional>

namespace appkit {

// Once per process, after the application object exists; false when the signals cannot be
// caught.
bool quitOnTerminationSignals(std::function<void()> cleanUp = {});

// True once a termination signal has started the quit. Callable from any thread.
bool isTerminatingOnSignal();

} // namespace appkit
