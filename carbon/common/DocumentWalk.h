#pragma once

// The boxes of the current layout in the order the Carbon-era scans list them: with master
// pages shown, the boxes of master spreads 3 to the last (the first two are the host's own);
// then, with them hidden, page by page the boxes of the page's spread that lie on that page
// or on the pasteboard beside it (page numbers from 2001 stand for the pasteboard, the second
// page number for the page beside it). The host's master pages switch is restored afterwards.

#include "platform/xtkit/xtcarbon.h"

#include <cstdint>
#include <functional>

namespace carbon {

struct WalkedBox {
    boxid32 box = 0;
    std::int16_t masterSpread = 0; // 0 for a box of a page
    const xtcarbonboxrec* record = nullptr; // the host's record, valid during the visit
};

// Visits every box the host gives a record of; a visit answering false ends the walk.
void WalkDocumentBoxes(const std::function<bool(const WalkedBox&)>& visit);

// The boxes of master spreads 3 on as above, then with master pages hidden every box of
// spreads 1 to the last, whatever page it lies on.
void WalkDocumentSpreads(const std::function<bool(const WalkedBox&)>& visit);

// The picture boxes the walk meets (IsPictureBox).
std::int32_t GetNumberOfDocPictures();

} // namespace carbon
