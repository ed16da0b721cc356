#pragma once

// The peer of the load: exiv2 printing every picture's metadata, once over all the files and
// once split over several exiv2 processes started by xargs -P.

#include <QStringList>

namespace bench {

// Milliseconds from the start of the run to its end; negative when it failed.
double timedExiv2(const QStringList& pictures);
double timedParallelExiv2(const QStringList& pictures, int processes);

} // namespace bench
