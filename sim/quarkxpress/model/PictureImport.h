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

// The type codes of the formats importPicture takes, in the host's order.
QList<OSType> importableFileTypes();

// The imported facts taken into a picture, whose import is then no longer pending.
void takeImport(Picture& picture, const ImportedPicture& imported);

// The type code the host gives the file by its contents (and, for the formats whose signature
// is weak, its suffix); 0 when it is no picture or cannot be read.
OSType fileTypeOfFile(const QString& path);

} // namespace sim::quarkxpress
