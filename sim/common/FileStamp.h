#pragma once

// What the disk says about a linked file: its modification time and size, or that it is gone.

#include <QDateTime>
#include <QHash>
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

// The stamps of the files one request looks at, each file read from the disk once. Lives no
// longer than the request, so the next request sees the disk as it is then.
class FileStamps {
public:
    const std::optional<FileStamp>& stamp(const QString& path);

private:
    QHash<QString, std::optional<FileStamp>> stamps_;
};

} // namespace sim
