#pragma once

// The bytes of a picture file that its metadata lies in, read with plain reads. Metadata
// readers working on many threads at once must not map their files: every mapping and
// unmapping takes the process's address-space lock, and the readers end up waiting on each
// other instead of reading.
//
// A JPEG's metadata precedes its first scan, so only that prefix is read. Any other file, or
// a JPEG whose markers cannot be walked, is read whole up to kWholeFileReadLimit. Nothing
// for a larger file, which the caller reads in place.

#include <QByteArray>
#include <QString>

#include <optional>

namespace spotlight {

inline constexpr qint64 kWholeFileReadLimit = 16 * 1024 * 1024;

std::optional<QByteArray> ReadMetadataBytes(const QString& path);

} // namespace spotlight
