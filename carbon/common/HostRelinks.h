#pragma once

// Relinking through the host: a box pointed at another file through a host file object and
// the host's import, a box's picture re-imported, and a picture's placement in its box put
// back to the plain one (100 %, no angle, skew or offset).

#include "platform/filemanager/FSCatalog.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>

namespace carbon {

// The host's code when its file object cannot be used.
inline constexpr XTError kUnusableFileErr = 12;

// 0, or the code of the failure, which the host's error service was handed (it stays silent
// while g_supresserrors is set).
XTError ReLinkPictureWithNewPath(boxid32 box, FSRef reference);

// The host's answer; callers ignore it.
XTError MyReimportPic(boxid32 box, std::uint8_t flag);

// The record's placement made plain; its other fields stay.
void ResetPicturePlacement(xtcarbonboxrec& record);

// The box's record with the plain placement written back with redrawing; the write's result,
// or the copy's when there was no record.
XTError ResetBoxPlacement(boxid32 box);

} // namespace carbon
