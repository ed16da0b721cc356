#pragma once

// What a version's main dialog does otherwise than version 5's over the same items: its window
// limits, panel pages and buttons, layout, panel area, grid, select pop-up rows, row heights,
// and the items it has besides the common ones. A version without one
// (CarbonVersion::mainDialog) has version 5's.

#include "carbon/common/GridGeometry.h"
#include "platform/xtkit/xtcarbon.h"

#include <cstdint>
#include <optional>
#include <span>

namespace carbon {

struct GridDrawing;

struct WindowLimits {
    std::int16_t leastTop; // a stored top above it is replaced
    std::int16_t leastWidth;
    std::int16_t leastHeight;
    xtrect defaultRect; // top, left, bottom, right
};

// Version 5's: a top of 22 on, 1000 by 720 at least, else 50, 100, 770, 1100.
inline constexpr WindowLimits kVersion5WindowLimits { 22, 1000, 720, { 50, 100, 770, 1100 } };

struct PanelButton {
    std::int16_t item;
    std::int16_t open; // pictures
    std::int16_t closed;
    std::int16_t made = 0; // the picture it is made with; 0: none until the panels are set
};

// A picture button that is the dialog's default button: its picture, and while pressed.
struct DonePictures {
    std::int16_t normal = 0; // 0: the host's push button
    std::int16_t pressed = 0;
};

// Rows of the select pop-up, counted from 0: all 0, none 1; -1 for a row the menu lacks.
struct SelectPopUpRows {
    std::int16_t invert;
    std::int16_t sameLabel; // always disabled
    std::int16_t firstSameAttribute; // attribute 0, the next ones follow
    std::int16_t lastSameAttribute;
};

// Version 5's: invert 2, select same rows 5 to 24 for attributes 0 to 19.
inline constexpr SelectPopUpRows kVersion5SelectRows { 2, 4, 5, 24 };

struct MainDialogForm {
    WindowLimits window;
    std::span<const PanelButton> panelButtons; // by page, each opening settings bit 3 + page
    std::span<std::int32_t* const> panelProcedures; // by page
    std::int16_t optionsPage;
    // Nothing on the panel area but the lists' room when `animate` is false; the layout for
    // the window's size. Null: version 5's.
    void (*openOrClosePanelArea)(bool open, bool animate);
    void (*repositionControls)();
    // The grid for the widths of item 17 and of the window.
    GridGeometry (*gridGeometry)(std::int32_t gridWidth, std::int32_t windowWidth,
        std::int32_t displayCount, std::int32_t spacing);
    std::optional<std::int32_t> (*gridColumnAt)(const GridGeometry& grid, std::int32_t x);
    SelectPopUpRows selectRows;
    // The list's row height by the stored choice; empty: the stored height.
    std::span<const std::int16_t> listRowHeights;
    std::int16_t listCellInset;
    std::int16_t gridRowHeight; // 0: the stored height
    bool rowSizeSlider;
    bool refreshButton;
    std::span<const std::int16_t> decorations; // pictures made without a picture
    // Items made after the common ones, and item actions handled before the common dispatch
    // (true: handled); null: none.
    void (*createOwnItems)();
    bool (*ownItemAction)(xdwapparamrec& record);
    // The items' text colours and sizes at opening; null: the host's own style.
    void (*setControlColors)();
    const GridDrawing* gridDrawing = nullptr; // null: version 5's
    // The options panel chooses the list's row height (pop-up 39) and has no EPS option, About
    // or user guide buttons.
    bool optionsChooseRowHeight = false;
    std::int16_t logoPicture = 0; // item 39's; 0: version 5's
    DonePictures done {};
};

// The form of the version activated.
const MainDialogForm& MainForm();

// The list's and the grid's row heights in the form of the version activated.
std::int16_t CurrentListRowHeight();
std::int16_t CurrentGridRowHeight();
// With the main dialog current: the list's row height and cell inset.
void SetListViewRowHeight();

} // namespace carbon
