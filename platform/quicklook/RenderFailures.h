#pragma once

// The files an outside renderer (Ghostscript, Poppler, GraphicsMagick) could not draw, or
// gave up on at its time limit, remembered by their version on disk: such a file is tried
// once per change, not at every request for its thumbnail. The memory lasts while the
// program runs and holds at most kMaxRememberedFailures files.

#include "platform/quicklook/FileVersion.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

namespace quicklook {

// Empty when the file cannot be stat'ed.
std::optional<FileVersion> fileVersion(const QString& path);

// The renderer's image of the file, unless this version of the file failed before. A null
// image is remembered as a failure, except when the render was stopped.
QImage renderOncePerVersion(
    const QString& path, const std::stop_token& stop, const std::function<QImage()>& render);

} // namespace quicklook
