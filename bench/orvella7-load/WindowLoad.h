#pragma once

// Orvella7ID's or Orvella6ID's load as the user waits for it, in this process: the program's
// session and its way to InDesign (the script object; the glue and CalledMethods of the built
// Orvella6ID bundle) made as its main makes them, the main window shown and exposed on the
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

enum class Deliverable { orvella7ID, orvella6ID };

// Each call makes a fresh session and window, loads once and closes them; nothing when the
// list shown does not hold every graphic, completely read and sorted.
std::optional<WindowLoadRun> loadThroughWindow(qint64 graphics, Deliverable deliverable);

// Orvella6ID's handler call, its script loaded anew, "ismodaldialogopen" answered by the running
// InDesign: the median of the calls in microseconds; nothing when one did not run.
std::optional<double> handlerCallMicroseconds(int calls);

} // namespace bench
