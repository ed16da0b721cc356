#pragma once

// The user-cancel test of the event queue: Esc or Ctrl+. (Command-period on the Mac).
// An application-wide event filter notes the key; background threads read the note as an
// atomic flag. Called on the main thread, the check first lets pending events through so a
// key press made during a long loop is seen, while every other user input is held back.
//
// A press is noted whenever it happens, so an operation that starts should consume any note
// left from before it (one call of the check) before it polls.

class QCoreApplication;

// Installs the event filter on the application; idempotent.
void InstallUserCancelMonitor(QCoreApplication* app);

// True when a cancel key was pressed since the last call; the press is consumed. On the main
// thread the filter is installed first when it is not yet.
bool CheckEventQueueForUserCancel();

// True when a cancel key press is waiting; reads the note from any thread without consuming
// it and without letting events through.
bool UserCancelPending();
// True on the main thread while a check lets events through: a handler run then is inside
// another operation and must not start one of its own.
bool InsideUserCancelCheck();
