#pragma once

// Orvella7ID's load as the user waits for it, in this process: the program's session and
// script object made as its main makes them, the main window shown and exposed on the
// offscreen platform, then, timed, the first activation (which detects the running InDesign
// through the workspace registry and loads its front document over its socket) until the
// sorted list has been painted.

#include <QString>

#include <optional>

namespace bench {

struct WindowLoadRun {
    double milliseconds = 0;
    int countTextPaints = 0; // paints of the count text while the load ran: its progress redraws
    qint64 extraBytes = 0; // the peak while it ran beyond the memory in use before, window shown
};

// Each call makes a fresh session and window, loads once and closes them; nothing when the
// list shown does not hold every graphic, completely read and sorted.
std::optional<WindowLoadRun> loadThroughWindow(qint64 graphics);

} // namespace bench
