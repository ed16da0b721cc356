#pragma once

// The host's JPEG exports of a graphic. A raster file is rendered from the file itself; EPS,
// PDF and movie graphics, graphics without a disk file and files that cannot be read get a
// plain placeholder bearing the graphic's name (the host's own preview is not simulated).

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/Result.h"

#include <QImage>
#include <QString>

namespace sim::indesign {

inline constexpr int kWebExportMaxSide = 1024;

// The graphic's picture scaled to fit maxSide pixels, on white.
QImage renderGraphic(const Graphic& graphic, int maxSide = kWebExportMaxSide);

// Writes the picture as a JPEG into an existing folder, named after the linked file (or the
// graphic) with " 2", " 3" … added when that name is taken: no file is ever replaced. Answers
// the name of the file written.
Result<QString> exportGraphicForWeb(const Graphic& graphic, const QString& folder);

// Writes the picture as a JPEG to exactly that file, replacing it: the caller named it.
Status exportGraphicAsJpeg(const Graphic& graphic, const QString& filePath);

} // namespace sim::indesign
