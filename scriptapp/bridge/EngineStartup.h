#pragma once

// The engine's start: its globals at launch, and the picture lists of a document to load.

namespace scriptapp {

// Resets the engine globals at launch, in the order the script side relies on.
void LoadApplicationCGlobals();
// Allocates the lists for the announced count of graphics (a negative count as 0), releasing
// the lists held; without room an alert, counts 0, no lists and the progress bar hidden.
void HandleInitialize();

} // namespace scriptapp
