#pragma once

// Version 3.01's missing-picture search in its main dialog: the volumes pop-up, the Find, the
// result list of the files found, the pop-up of a found file's folders and the buttons that
// act on the selected match. Each routine works on the current dialog, the main dialog
// (MainDialogItems.h).

#include "carbon/common/FindInfo.h"
#include "platform/carbon/LocalString.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon::v301 {

// The all-volumes row, a separator and the volume table's names; the stored row selected
// while it still names one, else all volumes (stored).
void LoadVolumesPopUp();
// The result list's column titles and widths.
void SetFindListColumns();
void HandleVolumePopUpSelection();

// Searches the chosen volumes for files whose names hold item 28's text, into G_FINDINFO and
// the result list; one cancel (Ctrl+. or Esc) ends the whole Find, keeping what it found.
void HandleClickOnFindButton();
// Appends the match's row: its volume, its name, the path pop-up's mark and its kind.
void SetOneFindListRow(findinfo found);
// The file's kind as the desktop's metadata names it; empty when it has none.
void GetFileKindFromFinder(const FSSpec& file, LocalString& kind);

// Opens the pop-up of the row's folders at the click (in the list's coordinates) and reveals
// the one chosen.
void HandleClickOnFindListPathColumn(std::int32_t row, Point click);
// Reveals the folder of that pop-up row of the selected match's path; a beep when it cannot.
void HandleFoundPathPopUpSelection(std::int32_t row);

void UpdateFindButtons();

// The match selected in the result list; none when no row of the last Find is.
const findinfo* SelectedFoundMatch();

// The search items' own actions: Return in the name field, Find, the volumes pop-up, a press
// in the result list, reveal and open. False for any other item.
bool HandleFindListItemAction(const xdwapparamrec& record);

} // namespace carbon::v301
