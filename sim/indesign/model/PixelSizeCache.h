#pragma once

// Pixel sizes of picture files, read once per version of a file: an entry holds while the
// file keeps its modification time and size.

#include "sim/common/FileStamp.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <optional>

namespace sim::indesign {

class PixelSizeCache {
public:
    // Nothing when the file is gone or holds no readable size.
    std::optional<QSize> pixelSize(const QString& path);

    // The same from a stamp of the file already read.
    std::optional<QSize> pixelSize(const QString& path, const std::optional<FileStamp>& stamp);

private:
    struct Entry {
        qint64 modifiedMs = 0;
        qint64 size = 0;
        std::optional<QSize> pixels;
    };
    static constexpr qsizetype kMaxEntries = 4096;

    QHash<QString, Entry> entries_;
};

} // namespace sim::indesign
