#pragma once

// A picture's link status as the host reports it, worked out from the disk at every request.

#include "sim/quarkxpress/model/Project.h"

namespace sim::quarkxpress {

enum class LinkStatus : qint16 {
    ok = 0,
    missing = 1, // no file at the path
    modified = 2, // the file's modification time is not the one recorded at import
    embedded = 7,
    noDiskFile = 20, // a pasted picture
};

LinkStatus linkStatus(const Picture& picture);

// The status the Carbon-era kits report (CarbonPicture.h): the one set for the picture, else
// the one from the disk (a picture without a disk file is OK).
qint16 carbonLinkStatus(const Picture& picture);

// Seconds since 1904-01-01 00:00 UTC.
qint64 secondsSince1904(const QDateTime& time);

} // namespace sim::quarkxpress
