#pragma once

// Small files read whole: the file's own size is allocated, once.

#include <QByteArray>
#include <QString>

#include <optional>

namespace cfprefs {

enum class SymbolicLinks { Follow, Refuse };

// The contents of the regular file at path; nothing, with the reason, when it is missing, a
// refused link, not a regular file (a named pipe is never waited on), larger than maxSize
// bytes, or cannot be read whole.
std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxSize, QString* error,
    SymbolicLinks links = SymbolicLinks::Follow);

} // namespace cfprefs
