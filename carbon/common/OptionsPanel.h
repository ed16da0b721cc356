#pragma once

// The options panel (dialog 25213, page 4 of the panel area): the list's columns and widths,
// the filters, EPS reading, the double-click action, the shortcut keys and the window reset.
// Every change is written at once: columns and filters into the settings image, the
// double-click action and the shortcut into the record itself.

#include "carbon/common/DialogRecords.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon {

extern std::int32_t G_OPTIONSDIALOGID; // 0 while the panel is closed
extern XTWindowRef G_OPTIONSWINDOWPTR;

XTError OptionsWap(void* cbparam);

// With the main dialog current: the display list rebuilt for the stored filters and sorted,
// the rows deselected.
void HandleClickOnShowMasterPagePictures();
void HandleClickOnShowDuplicates();
// With the main dialog current: the lists freed, made again and the document scanned again
// (the EPS option decides what the scan reads). Lists that cannot be had leave none.
void HandleClickOnReadAdditionalEPSInfo(DialogRecords& records);

// The shortcut of a function-key pop-up and its Shift, Option and Control boxes, stored; the
// panel's own unless told.
struct ShortcutControls {
    std::int16_t functionKey;
    std::int16_t shift;
    std::int16_t option;
    std::int16_t control;
};
void HandleUserActionInShortcutControls();
void HandleUserActionInShortcutControls(const ShortcutControls& controls);
void HandleColumnOptionsPopUpSelection(std::int16_t popup);
void UpdateColumnWidthsFields();
// Keeps the close picture at the panel's right edge after the main dialog resized.
void RepositionOptionsPanelControls();

} // namespace carbon
