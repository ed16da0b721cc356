#pragma once

// What the XTension has the host do with one box for the thumbnails, the information panel
// and the update tool.

#include "xtension/common/XTHost.h"

#include <QString>

namespace xtension {

// Has the host export the box's picture as a PNG file of that name in the thumbnail folder
// (G_TEMPFOLDERPATH), with the host's live-redraw flag off meanwhile. False without a
// picture, a PNG filter or a thumbnail folder, for a name that is no plain file name, and
// when the export fails.
bool exportBoxThumbnail(const XTHost& host, boxid box, const QString& fileName);
// The same into the PNG file at that absolute POSIX path (a preview's file of its own).
bool exportBoxToFile(const XTHost& host, boxid box, const QString& posixPath);

// Has the host import the box's picture again with the flag; the host's answer. The host's
// flag is set first and left set; a selection of several boxes is given up first.
XTError MyReimportPic(const XTHost& host, boxid box, std::uint8_t flag);

} // namespace xtension
