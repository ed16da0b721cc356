#pragma once

// The main dialog's window rectangle (top, left, bottom, right) and the places of its items
// in the window's content, as plain values: the stored rectangle checked at opening, the
// live resize's steps, and where every item goes for a window size.

#include "carbon/common/MainDialogForm.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>
#include <map>

namespace carbon {

inline constexpr std::int16_t kLeastWindowWidth = kVersion5WindowLimits.leastWidth;
inline constexpr std::int16_t kLeastWindowHeight = kVersion5WindowLimits.leastHeight;
// What the panel area takes from the lists' bottom while it is open.
inline constexpr std::int16_t kPanelAreaHeight = 272;

// A rectangle whose top is above the least top or that is smaller than the least size becomes
// the default one.
xtrect CheckedWindowRect(const xtrect& stored, const WindowLimits& limits = kVersion5WindowLimits);

// The rectangle after the mouse moved by (dh, dv) while the grip is held: each edge moves only
// when the window stays at least the least width, or the least height (version 5: 1000 by 720).
xtrect ResizedWindowRect(const xtrect& rect, std::int32_t dh, std::int32_t dv,
    const WindowLimits& limits = kVersion5WindowLimits);

using ItemRects = std::map<std::int16_t, xtrect>;

// The items moved for a content of bottom B and right R, each keeping its size, but for the
// lists and the panel area, which stretch to the right edge (and the lists down to the panel
// area or the bottom bar). Items not in `items` are left out.
ItemRects RepositionedItems(
    const ItemRects& items, std::int16_t bottom, std::int16_t right, bool panelOpen);

} // namespace carbon
