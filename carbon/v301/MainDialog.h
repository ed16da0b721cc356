#pragma once

// Orvella301's main dialog (resource 25300): the list or the grid beside the information
// panel in tab 27, the search and its find list below, the options, and the pop-up buttons
// that act on the selected pictures. Its procedure is registered under the main dialog's
// callback code; the window only grows and shrinks in height, through the grip.

#include "carbon/common/MainDialogForm.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon::v301 {

// The height added to the least one (649) while the host runs.
extern std::int32_t G_ADDITIONALWINDOWHEIGHT;

XTError Wap_Orvella(void* cbparam);

// What the shared list, grid and select pop-up read of this dialog: four thumbnails a row.
const MainDialogForm& Orvella301MainDialogForm();

// The items below the lists moved down by `offset` pixels and the lists made taller by it.
void RepositionControlsVertically(std::int16_t offset);
// While the grip is held the window's height follows the mouse, within 649 to 3999.
void HandleResizeDialogWindow();

// The list's rectangle and its columns' widths into the settings image.
void LoadDialogItemsInfo();
// Pop-up 56: strings 80 to 89.
void LoadCustomColumnPopUp();
// The custom column (list column 6) shows the row's attribute under string 80 + row; the list
// sorted again.
void HandleCustomColumnPopUpSelection(std::int16_t row);
// Check box 22 or 26 into its settings bit; the display list rebuilt and sorted, no row
// selected.
void HandleUserActionInCheckButton(std::int16_t checkBox);

// Item 18: string 105, the pictures shown, string 106, the selected ones, string 107.
void SetPictureCountAndSelectedTextField();

} // namespace carbon::v301
