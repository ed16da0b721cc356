#pragma once

// The thumbnails the main dialog's lists draw: the host's preview of each box's picture
// (asked to rebuild it once when it has none), fitted to the size drawn by the box's picture
// bounds and kept. A cell drawn before its thumbnail is kept asks for it and draws without
// it; the previews are asked between paints, a few milliseconds' worth at a time, and the
// visible list redrawn after each batch, so a paint never waits on the host.

#include "platform/xtkit/xtcarbon.h"

#include <QRect>

namespace carbon {

struct KeptThumbnail {
    XTImageRef image = nullptr; // null: the picture has no preview
    QSize requested;
    QRect fitted; // within a rectangle of the requested size at 0, 0
};

// The thumbnail of the box at the size, when kept; asks for it otherwise.
const KeptThumbnail* ThumbnailOfBox(boxid32 box, const QSize& size);
// Whether thumbnails are still being asked for.
bool ThumbnailsPending();
// Asks the pending previews now (tests, and the fetch between paints).
void FetchPendingThumbnails();
// Releases every kept thumbnail and forgets those asked for (the dialog closes).
void DisposeThumbnails();

} // namespace carbon
