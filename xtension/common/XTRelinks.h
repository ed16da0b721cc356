#pragma once

// The XTension's relinks and updates through the host. The link tool's requests relink a box
// to a file through the host and update a box by re-importing its picture; the relink of one
// picture in the XTension's form answers the host's own error code and is believed only once
// the box, read again, links the new file.

#include "browser/core/picinfo.h"
#include "browser/tools/links/LinkRequests.h"
#include "xtension/common/XTHost.h"

#include <QString>

// The relink result when the host said yes but the box, read again, does not link the file.
inline constexpr qint64 kXTRelinkNotTaken = -2;

namespace xtension {

// Relinks and updates of a box through the host (main thread only). The requests keep the
// host's answer to the last relink for LastHostRelinkResult.
LinkRequests XTensionLinkRequests(const XTHost& host);
// The host's answer to the last relink the requests sent (0 before any).
XTError LastHostRelinkResult();

// relinkPictureWithNewPath in the XTension's form: 0 when the box links newPath afterwards;
// -3 without a new path, or when the host holds the path as an empty string; -1 for a picture
// without a disk file (nothing asked); -1000 when the host makes no string of the path;
// kXTRelinkNotTaken when the host answered success but did not relink; else the host's
// error. The box is read again whenever the host was asked. With showingErrors each failure
// is told in an alert.
qint64 XTRelinkPicture(const LinkRequests& requests, const picinfo& record, const QString& newPath,
    bool showingErrors);

} // namespace xtension
