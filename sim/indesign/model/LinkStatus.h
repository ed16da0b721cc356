#pragma once

// A link's status, worked out from the disk each time it is asked for.

#include "platform/carbon/MacTypes.h"
#include "sim/common/FileStamp.h"
#include "sim/indesign/model/Document.h"

#include <optional>

namespace sim::indesign {

// The host's link status values; noLink stands for a graphic without a disk file.
enum class LinkStatus : FourCharCode {
    normal = FourCC("norm"),
    outOfDate = FourCC("lood"),
    missing = FourCC("lmis"),
    embedded = FourCC("Lmbd"),
    noLink = 0,
};

// Embedded whatever the disk holds; missing when no file is at the path; out of date when the
// file's modification time is not the recorded one; normal otherwise.
LinkStatus linkStatus(const Link& link);
LinkStatus linkStatus(const std::optional<Link>& link);

// The same from a stamp of the link's file already read.
LinkStatus linkStatus(const Link& link, const std::optional<FileStamp>& stamp);

} // namespace sim::indesign
