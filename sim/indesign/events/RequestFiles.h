#pragma once

// The linked files one request looks at: each read from the disk once while the request runs
// and its pixel size looked up once. A file is found by its path string's data first (the
// graphics placing one file share one string), by the path itself only the first time; after
// a read ahead, the values asked for in the same order find theirs without a lookup. Lives
// no longer than the request, so the next request sees the disk as it is then.

#include "sim/common/FileStamp.h"
#include "sim/indesign/model/PixelSizeCache.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace sim::indesign {

class RequestFiles {
public:
    std::optional<FileStamp> stamp(const QString& path);
    // Nothing when the file is gone or holds no readable size.
    std::optional<QSize> pixelSize(const QString& path, PixelSizeCache& sizes);
    // Reads the stamps of the files not read yet among those at the paths, on several
    // threads; each path is alive and unchanged until the request ends. Asked for in this
    // order next, they are found without a lookup. With a document's distinct files and each
    // path's position among them, each file is looked up once, not once per path.
    void stampAhead(const std::vector<const QString*>& paths, const QStringList* files = nullptr,
        const std::vector<qsizetype>& positions = {});

private:
    struct File {
        QString path;
        std::optional<FileStamp> stamp;
        bool stamped = false;
        std::optional<std::optional<QSize>> pixels;
    };
    // The data and length of a path string alive during the request: equal keys hold equal
    // paths.
    using Key = std::pair<const QChar*, qsizetype>;
    struct Ahead {
        Key key;
        std::size_t file = 0;
    };
    File& file(const QString& path);
    File& stamped(File& file);

    QHash<Key, std::size_t> byData_;
    QHash<QString, std::size_t> byPath_;
    std::vector<File> files_;
    std::vector<Ahead> ahead_; // the paths of the last read ahead, in their order
    std::size_t nextAhead_ = 0;
};

} // namespace sim::indesign
