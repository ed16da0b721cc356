#pragma once

// Application-modal runs of a window: the call returns when the run is stopped.

#include "platform/appkit/ModalResponse.h"

#include <Qt>

class QWidget;

namespace appkit {

// Shows the window application-modally (a window already up as a sheet or modal window
// keeps its modality) and runs the event loop until the run is stopped; returns the code of
// stopModalWithCode, or ModalResponseCancel when the window was closed, hidden or destroyed
// first. Runs nest; a window that was not modal before is non-modal again afterwards.
// Main thread only.
int runModalForWindow(QWidget* window);

// Stops the innermost modal run, which returns the code once the current event has been
// handled. The last stop before the run returns wins. Nothing when no run is going on.
void stopModalWithCode(int code);
void stopModal();

// Turns a window flag on or off (which takes a window on screen off and shows it again, in
// the state it was in) without ending a modal run of the window.
void setWindowFlagKeepingModalRun(QWidget& window, Qt::WindowType flag, bool on);

} // namespace appkit
