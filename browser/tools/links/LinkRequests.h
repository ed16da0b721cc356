#pragma once

// What the link tool asks of the host: one picture linked to another file, one picture's link
// brought up to date. Each answers whether the host reported success, which proves nothing:
// the tool reads the picture again afterwards and believes only what it reads. The
// deliverable fills both and hands them to the session in its BrowserHost.

#include "browser/core/Action.h"

#include <QString>

struct LinkRequests {
    // showError: the host may show its own error for a relink it cannot do.
    Action<bool(qint64 pictureID, const QString& newPosixPath, bool showError)> relinkPicture;
    Action<bool(qint64 pictureID)> updatePicture;
};
