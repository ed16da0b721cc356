#pragma once

// File replacement that never leaves a half-written file and never replaces a file by
// accident.

#include <QByteArray>
#include <QString>

#include <optional>

namespace cfprefs {

// Writes the contents to a temporary file in the target's folder, flushes it to disk and
// renames it over the target (through a symbolic link to the file it points at). An existing
// target keeps its permissions; a new one is private to the user. On failure the temporary
// file is removed, the target is untouched, error holds the reason and errorNumber (when
// given) the errno of the step that failed.
bool writeFileAtomically(
    const QString& path, const QByteArray& contents, QString* error, int* errorNumber = nullptr);

// Renames the file to path + suffix, or path + suffix + "-1", "-2" … when that name is taken;
// no existing file is ever replaced. Returns the new path, or nothing when it cannot be moved.
std::optional<QString> moveAside(const QString& path, const QString& suffix);

} // namespace cfprefs
