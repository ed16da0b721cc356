#pragma once

// Small camera pictures, JPEG and TIFF in turn, each with its own Exif: make, model, exposure,
// focal length, ISO speed, date and GPS position.

#include <QString>
#include <QStringList>

#include <optional>

namespace bench {

// Writes `count` pictures into an existing folder, on every core, keeping those of the same
// names written before (the first pictures of a larger set are those of a smaller one);
// answers their paths, or nothing when one cannot be written.
std::optional<QStringList> writeExifPictures(const QString& folder, int count);

} // namespace bench
