#pragma once

// Orvella6ID's batch rename as the user waits for it, in this process: the program's session
// as its main makes it (the glue and the built bundle's CalledMethods), the simulated InDesign
// CC 2014 serving the document from a thread of its own and registered as the running
// InDesign, the document loaded through the window (untimed); then, timed, the rename preview
// built, "Rename" confirmed and the batch run on the main thread (each file renamed, its
// occurrences relinked by the handler and read again), the document saved, and "Done" ending
// the sheet with the list re-sorted.

#include <QString>

#include <optional>

namespace bench {

struct Rename6Run {
    double previewMs = 0; // the rename list built and shown
    double batchMs = 0; // "Rename" confirmed until "Done" is offered
    double endMs = 0; // "Done" until the list is re-sorted
    double totalMs() const { return previewMs + batchMs + endMs; }
};

// Nothing when the run did not rename every file and save every new link.
std::optional<Rename6Run> renameThroughOrvella6ID(
    const QString& document, const QString& folder, int files);

} // namespace bench
