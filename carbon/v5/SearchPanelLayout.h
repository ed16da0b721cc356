#pragma once

// The search panel's appearance and its layout for the panel area's width: the right-hand
// group follows the right edge, the found list, the scope pop-up and the name field take the
// width between.

#include "carbon/common/MainDialogGeometry.h"

#include <array>

namespace carbon::v5 {

struct SearchPanelPlaces {
    ItemRects items;
    std::array<std::int16_t, 3> columns; // the found list's column widths
};

// The places for a panel `width` wide, from the items' present places (those missing are
// left out) and the found list's columns: the relink button's right edge 100 inside the
// panel's, the right-hand group moved with it by d, the list and its columns (d/6, d/6 and the
// rest) wider by d, the scope pop-up by d/2, the name field moved and widened by d/2, the
// close button at the right edge less 2.
SearchPanelPlaces RepositionedSearchItems(const SearchPanelPlaces& present, std::int16_t width);

// With the main dialog current or not; nothing while the panel is closed.
void SetSearchControlColors();
void RepositionSearchPanelControls();

} // namespace carbon::v5
