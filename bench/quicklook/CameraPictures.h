#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace bench {

// Writes count JPEGs of the size into folder, on every core: smooth gradients under sensor-like
// noise, each picture its own, so they compress like photos rather than like flat colour.
// Returns their paths, or an empty list when one cannot be written.
QStringList writeCameraPictures(const QString& folder, int count, QSize size);

} // namespace bench
