#pragma once

// PostScript rendered by Ghostscript, run as a separate process with -dSAFER (no file access
// beyond the input, no commands) from an argument list, within the time limit of
// ghostscriptSettings().

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>
#include <stop_token>

namespace quicklook {

// The first page of the file, scaled to fill bound: cropped to boundingBox (points) when it
// is given, else a US Letter page. Null when Ghostscript is missing, fails, takes too long, or
// stop is requested (the process is then ended within a short time).
QImage renderWithGhostscript(const QString& path, const std::optional<QRectF>& boundingBox,
    QSize bound, const std::stop_token& stop);

} // namespace quicklook
