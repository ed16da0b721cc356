#pragma once

// Work handed to the main thread, where the run loop and every window live.

#include <functional>

namespace appkit {

// True on the application's main thread (and when no application exists yet).
bool isMainThread();

// Runs work on the main thread: inline when already there, otherwise queued to the main
// event loop. With wait the caller blocks until the work has run; a caller must not wait
// while the main thread is itself waiting for the caller (joining it).
void performOnMainThread(std::function<void()> work, bool wait);

} // namespace appkit
