#pragma once

// The rules of version 3.01's find list as plain values: the matches in use, the find buttons'
// states, the column a click hits and where the path pop-up opens.

#include "carbon/common/FindInfo.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>
#include <span>

namespace carbon::v301 {

// The rows of G_FINDINFO in use: the stored match count, never past the rows this process's
// Find filled (a count read from a file, or set otherwise, names no row beyond them).
std::int32_t FindMatchesInUse(std::int64_t stored, std::int32_t filled);

struct FindButtonStates {
    bool relink = false; // 44
    bool reveal = false; // 45
    bool open = false; // 46

    bool operator==(const FindButtonStates&) const = default;
};

// For a match selected or not and the main list's selection (0 none, 1 several, 2 one):
// reveal and open need a match, relink one picture besides.
FindButtonStates FindButtonStatesFor(bool matchSelected, std::int16_t pictureSelection);

// The column at x (from the list's left) of columns of those widths; -1 past the last.
std::int32_t ListColumnAt(std::span<const std::int16_t> widths, std::int32_t x);

// Where the found-path pop-up opens in the dialog: the click in the list moved by the list's
// top left, and 5 pixels to the right.
Point FoundPathPopUpPlace(Point click, const xtrect& list);

} // namespace carbon::v301
