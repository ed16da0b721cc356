#pragma once

// The pop-up lists of the version 3.01 main dialog that show only their rows: filled, and
// shown under their button or at the mouse.

#include <QStringList>

#include <cstdint>
#include <vector>

namespace carbon::v301 {

// The rows replaced, each enabled unless `enabled` says otherwise.
void FillPopUpList(
    std::int16_t popup, const QStringList& rows, const std::vector<bool>& enabled = {});
// The rows shown with none checked.
void ShowPopUpList(std::int16_t popup);
// The list moved so that its top left is 1 pixel right of and below the mouse, then shown with
// the row `checked` (-1: none).
void ShowPopUpListAtMouse(std::int16_t popup, std::int32_t checked = -1);

} // namespace carbon::v301
