#pragma once

// What the link tool asks of the host: one picture linked to another file, one picture's link
// brought up to date, one picture's file embedded. Each answers whether the host reported
// success, which proves nothing: the tool reads the picture again afterwards and believes only
// what it reads. The deliverable fills what its host does and hands them to the session in its
// BrowserHost.

#include "browser/core/Action.h"

#include <QString>

struct LinkRequests {
    // showError: the host may show its own error for a relink it cannot do.
    Action<bool(qint64 pictureID, const QString& newPosixPath, bool showError)> relinkPicture;
    Action<bool(qint64 pictureID)> updatePicture;
    // Only where the host embeds links; the link panel offers embedding exactly then.
    Action<bool(qint64 pictureID)> embedPicture;
    // The host's own error code for the last relink it was sent; 0 for none or a host that
    // gives no codes.
    Action<qint64()> lastRelinkError;
};
