#pragma once

// Data written to a file in one step.

#include <QByteArray>
#include <QString>

namespace appkit {

// Writes the data to a temporary file in the path's folder, flushes it to disk and renames it
// over the path: readers see the old file or the whole new one, and a failure (no room, no
// permission, a folder in the way) removes the temporary file and leaves an older file as it
// was. A replaced file keeps its permissions; a new one gets those the user's umask allows.
// A symbolic link at the path is kept and its target replaced. False, with the reason in
// error and the errno of the failed step in errorNumber (each when given), on failure.
bool writeToFileAtomically(const QByteArray& data, const QString& path, QString* error = nullptr,
    int* errorNumber = nullptr);

} // namespace appkit
