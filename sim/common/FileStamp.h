#pragma once

// What the disk says about a linked file: its modification time and size, or that it is gone.

#include <QDateTime>
#include <QString>

#include <optional>

namespace sim {

// The file's modification time (UTC, to the millisecond) and size as a link records them.
struct FileStamp {
    QDateTime modified;
    qint64 size = 0;
};

// Nothing when there is no regular file at the path.
std::optional<FileStamp> fileStamp(const QString& path);

} // namespace sim
