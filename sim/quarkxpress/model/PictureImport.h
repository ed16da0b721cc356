#pragma once

// What the host learns when it imports a picture file (at relink and re-import): its type
// code, colour space, resolution and size, read from the file's contents and headers.

#include "sim/quarkxpress/model/Project.h"

#include <optional>

namespace sim::quarkxpress {

struct ImportedPicture {
    OSType fileType = 0;
    quint32 colorSpace = 0;
    double resolution = 0; // dots per inch; 0 for vector formats
    QSizeF size; // in points
    QDateTime modified; // the file's modification time
};

// Nothing when there is no regular file at the path or it is no picture the host imports.
std::optional<ImportedPicture> importPicture(const QString& path);

} // namespace sim::quarkxpress
