#pragma once

// Small files read whole: the file's own size is allocated, once.

#include <QByteArray>
#include <QString>

#include <optional>

namespace cfprefs {

// The contents of the regular file at path (a link is followed); nothing, with the reason,
// when it is missing, not a regular file (a named pipe is never waited on), larger than
// maxSize bytes, or cannot be read whole.
std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxSize, QString* error);

} // namespace cfprefs
