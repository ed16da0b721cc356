#pragma once

// The relink of one picture as the XTensions' link tool makes it, which the version 6
// application's makes too: the link requests of the deliverable, the answer checked by reading
// the picture again. The result is the host's own error code where the host gives one.

#include "browser/core/picinfo.h"
#include "browser/tools/links/LinkRequests.h"

#include <QString>

// The relink result when the host said yes, or could not say why not, but the picture, read
// again, does not link the file; also for a picture the full list no longer holds.
inline constexpr qint64 kXTRelinkNotTaken = -2;

namespace xtension {

// relinkPictureWithNewPath in the XTensions' form: 0 when the picture links newPath
// afterwards; -3 without a new path, or a host error the requests give for it; -1 for a picture
// without a disk file (nothing asked); kXTRelinkNotTaken for a picture no longer in the full
// list (nothing asked), or when the host took no relink and gave no error; else the host's
// error (LinkRequests::lastRelinkError). The picture is read again whenever the host was asked.
// With showingErrors each failure is told in an alert.
qint64 XTRelinkPicture(const LinkRequests& requests, const picinfo& record, const QString& newPath,
    bool showingErrors);

} // namespace xtension
