#pragma once

// The version 3.01 main dialog's rules as plain values: which pop-up rows the selection
// enables, which grid cell a click hits, how far the dialog resizes and when the timer
// re-checks the picture files.

#include <cstdint>
#include <optional>
#include <span>

namespace carbon::v301 {

// What the enabled states ask of one selected picture.
struct SelectedPicture {
    bool diskFile = true;
    bool missing = false;
    bool statusOK = true;
    bool applicationKnown = false;
};

struct ButtonStates {
    bool showInDocument = false; // reveal row 0
    bool revealFile = false; // reveal row 1
    bool replace = false; // link row 0
    bool unlinkAndLinkToFolder = false; // link rows 2 and 3
    bool updateSelected = false; // update row 0
    bool move = false; // move rows 0, 2 and 3
    bool selectRows = false; // select rows 4 on
    bool pathPopUp = false; // the information panel's
    bool openWithApplication = false; // edit-with row 0 and the double-click action 4

    bool operator==(const ButtonStates&) const = default;
};

ButtonStates UpdateButtonStatus(std::span<const SelectedPicture> selected);

// The grid's column at x (from the list's left): 16 to 144, 176 to 304, 336 to 464 or 496 to
// 624; none in a gap or beyond.
std::optional<std::int32_t> GridColumnAt(std::int32_t x);
// The picture a click at x in grid row `row` hits; none past the last of `count`.
std::optional<std::int32_t> GridPictureAt(std::int32_t row, std::int32_t x, std::int32_t count);

// The window's height after the grip moved by dv: it grows while it stays below 4000 and
// shrinks while it stays above 648; else nothing.
std::optional<std::int32_t> ResizedDialogHeight(std::int32_t height, std::int32_t dv);
// The extra height kept while the host runs, of the height the grip was released at.
std::int32_t AdditionalWindowHeight(std::int32_t height);

// One timer tick: true when it re-checks the files (the counter above 5, then zeroed), else
// the counter moves on.
bool TimerTickRechecks(std::int32_t& counter);

} // namespace carbon::v301
