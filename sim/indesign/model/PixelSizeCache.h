#pragma once

// Pixel sizes of picture files, read once per version of a file: an entry holds while the
// file keeps its modification time and size. The cache holds at least 4,096 files and as
// many as its owner says are in use, so that a document of more pictures is not read again
// at every request; beyond that it starts afresh.

#include "sim/common/FileStamp.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace sim::indesign {

class PixelSizeCache {
public:
    // Nothing when the file is gone or holds no readable size.
    std::optional<QSize> pixelSize(const QString& path);

    // The same from a stamp of the file already read.
    std::optional<QSize> pixelSize(const QString& path, const std::optional<FileStamp>& stamp);

    // Room for `files` entries, when that is more than the least the cache holds.
    void holdAtLeast(qsizetype files) { capacity_ = std::max(kMinEntries, files); }

    // Reads the sizes of the files it does not hold as they are now, on several threads, so
    // that the first requests about them cost what later ones do.
    void readAhead(const QStringList& paths);

private:
    struct Entry {
        qint64 modifiedMs = 0;
        qint64 size = 0;
        std::optional<QSize> pixels;
    };
    static constexpr qsizetype kMinEntries = 4096;

    QHash<QString, Entry> entries_;
    qsizetype capacity_ = kMinEntries;
};

} // namespace sim::indesign
