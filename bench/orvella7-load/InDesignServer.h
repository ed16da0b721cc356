#pragma once

// The simulated InDesign as a process of its own, as the real one runs beside Orvella7ID or
// Orvella6ID: one document open, its Apple events served on a socket, and the process
// registered in the workspace as the running application of an InDesign bundle. No window: the
// simulated program's own window would redraw every graphic of a large document while the
// load is timed.

#include <QString>

namespace bench {

// Writes the bundle of that name and short version (its Info.plist) into an existing folder;
// false when it cannot.
bool writeInDesignBundle(const QString& bundlePath, const QString& name, const QString& version);

// Serves until standard input ends; prints "@ready" on standard output once registered. The
// exit code: 0, or 1 when the document cannot be opened, served or registered.
int serveInDesign(const QString& documentPath, const QString& bundlePath);

} // namespace bench
