#pragma once

// What the search panel shows of the selected picture and of the chosen match: the picture's
// preview from the image the host keeps of its box, the match's icon and the pop-up of the
// folders that hold it.

#include "browser/tools/info/PathPullDown.h"
#include "carbon/common/FindInfo.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon::v5 {

// The picture's bounds fitted into the area keeping their aspect, the longer side filling it
// and the other centred (16.16 fixed point, rounded); the area itself for empty bounds.
xtrect FittedPreviewRect(const xtrect& area, const xtrect& bounds);

// Into the current dialog's item, its rectangle inset: the box's preview as the host keeps it,
// fitted; a file's icon. Each clears the item first; false when nothing was drawn.
bool DrawBoxPreviewInItem(std::int16_t item, boxid32 box, std::int16_t inset);
bool DrawFileIconInItem(std::int16_t item, const QString& path, std::int16_t inset);

// The folders of the match's path, the volume first and the file last; none when its path
// cannot be made.
std::vector<PathPullDownItem> FoundPathRows(const findinfo& match);
// Reveals the folder that row of them names (the last the file itself); false when it cannot.
bool RevealFoundPathRow(const findinfo& match, std::int32_t chosen);

// With the panel current.
void DrawPictPreviewInRelinkWap(boxid32 box);
void ErasePictPreviewInRelinkWap();
void DisplayFoundFileInfoInRelingWap(const findinfo& match);
void EraseFoundFileIcon();
// The folders of the match's path, the volume first and the file last, the last selected.
void LoadFoundPathPopUp(const findinfo& match);
// Reveals the folder the chosen row names (the last row the file itself); a failure beeps.
void HandleFoundPathPopUpSelection(const findinfo& match);

} // namespace carbon::v5
