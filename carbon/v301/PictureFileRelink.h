#pragma once

// Version 3.01's relink of one box: a new picture-file record attached to a copy of the box
// and the box written back, the host linking it from the record.

#include "platform/carbon/FSSpec.h"
#include "platform/xtkit/xtcarbon.h"

#include <QByteArray>

#include <cstdint>

namespace carbon::v301 {

// The record a relink writes: zeroed, the host's own fields taken over from the box's current
// record (when there is one), then the location and full path. False for a path longer than
// the record holds.
bool MakeRelinkPictureFileRecord(const std::uint8_t* current, std::int16_t volume,
    std::int32_t folder, const QByteArray& path, std::uint8_t* record);

// The box relinked to the file the spec names, which need not exist (volume 0 and folder 0:
// the bare name, which the host reports missing). 0, or the host's error, which its error
// display was handed.
XTError ReLinkPictureWithNewPath(boxid32 box, const FSSpec& file);

} // namespace carbon::v301
