#pragma once

// Orvella401's main dialog as plain values: its window limits, where its items go for a
// window size, the panel area's steps as it slides open or shut, and its fixed grid.

#include "carbon/common/CellLayout.h"
#include "carbon/common/GridGeometry.h"
#include "carbon/common/MainDialogForm.h"
#include "carbon/common/MainDialogGeometry.h"

#include <array>
#include <optional>

namespace carbon::v401 {

// A stored window whose top is 21 or less, or not wider than 881 or not higher than 694, is
// replaced by 50, 100, 745, 982.
inline constexpr WindowLimits kWindowLimits { 22, 882, 695, { 50, 100, 745, 982 } };

// The items moved for a content of bottom B and right R, each keeping its size; the panel
// area stretches across the window, the lists to its right edge less 1.
ItemRects RepositionedItems(
    const ItemRects& items, std::int16_t bottom, std::int16_t right, bool panelOpen);

// How far the panel area's top moves in all and in each of its eight moving steps.
inline constexpr std::int16_t kPanelAreaTravel = 240;
inline constexpr int kPanelAreaSteps = 9;

// The panel area's rectangle after each of the nine steps from `from`: opening shows it as it
// is in step 0 and moves its top up 30 in steps 1 to 8; closing moves it down 30 in steps 0
// to 7 (step 8 hides it).
std::array<xtrect, kPanelAreaSteps> PanelAreaSteps(const xtrect& from, bool open);

// Thumbnails a row: (width of the grid - 16) / 160, at least 1, as 140-pixel cells 10 in from
// the row's left and 160 apart.
GridGeometry LoadGridGeometry(std::int32_t gridWidth, std::int32_t displayCount);

// The column of a click x with 10 + 160k < x < 150 + 160k among the row's thumbnails; none
// in a gap or past the last column.
std::optional<std::int32_t> GridColumnAt(const GridGeometry& grid, std::int32_t x);

// The 140-pixel square of thumbnail k, 11 right of the row's left and 160 apart, inset by 3
// (its frame), the picture inset by 5 more, the name's baseline 15 below the square.
GridCellLayout GridCellOf(const GridGeometry& grid, const QRect& row, std::int32_t k);

// Rows filled in dark grey (0x1111), the squares rounded in 0x3000, the names in white.
inline constexpr GridDrawing kGridDrawing { &GridCellOf, 0x1111, 0x3000, true };

} // namespace carbon::v401
