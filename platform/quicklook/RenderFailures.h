#pragma once

// The files an outside renderer (Ghostscript, Poppler, GraphicsMagick) could not draw, or
// gave up on at its time limit, remembered by their version on disk: such a file is tried
// once per change, not at every request for its thumbnail. The memory lasts while the
// program runs and holds at most kMaxRememberedFailures files.

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

namespace quicklook {

inline constexpr int kMaxRememberedFailures = 4096;

// What tells one version of a file from the next.
struct FileVersion {
    QString path;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const FileVersion&) const = default;
};

// Empty when the file cannot be stat'ed.
std::optional<FileVersion> fileVersion(const QString& path);

// The renderer's image of the file, unless this version of the file failed before. A null
// image is remembered as a failure, except when the render was stopped.
QImage renderOncePerVersion(
    const QString& path, const std::stop_token& stop, const std::function<QImage()>& render);

} // namespace quicklook
