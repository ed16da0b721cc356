#pragma once

// What the InDesign applications' mains share: the bundle identifier they run under, the
// allocator's set-up for their loads, and running the session's window until it quits.

#include <QString>

class BrowserSession;

// The main bundle's identifier, which names the preferences and the caches; outside its
// bundle the program uses the one it is built with.
QString applicationBundleIdentifier(const QString& builtIdentifier);

// A load's many small allocations on the reader threads would otherwise be handed back to the
// system after each load and faulted in again at the next. Blocks of 256 KB and more (the
// columns of a large answer, the lists) are mapped apart and handed back once freed: what a
// load has read and let go does not stay in the heap beside its records. Before anything is
// allocated.
void keepLoadMemoryAcrossLoads();

// Starts the window (awakeFromNib), registers the program in the workspace while it runs
// (not outside its bundle), follows the application's activation, quits cleanly on a
// termination signal, shows the window and runs the event loop; answers its exit code.
int runApplication(BrowserSession& session);
