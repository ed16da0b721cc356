#pragma once

// Version 3.01's unlink: a picture's box left naming its file without volume or folder, or
// left without a disk file. Each marks its row; the caller refreshes the marked rows.

#include "platform/xtkit/xtcarbon.h"

#include <QList>

#include <cstdint>

namespace carbon::v301 {

// The display row's picture linked to the file of its name on volume 0 in folder 0 (so the
// host reports it missing). A picture without a disk file is left alone. 0, or the host's
// error, which its error display was handed.
XTError UnlinkPictureToName(std::int32_t row);

// The display row's picture without its picture-file record: the picture stays in the box
// with no disk file. 0, or the host's error, which its error display was handed.
XTError ConvertPictureToNoDiskFile(std::int32_t row);

// Each display row in turn by the Unlink dialog's answer (1 keep the name, 2 no disk file;
// any other does nothing), then the marked rows refreshed.
void UnlinkPictures(const QList<std::int32_t>& rows, std::int16_t answer);

} // namespace carbon::v301
