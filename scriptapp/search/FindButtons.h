#pragma once

// The result list's selection and what the buttons beside it do: Reveal (action 514) and Open
// (515) act on the selected match's file; Relink is enabled with exactly one picture selected.

#include "platform/carbon/MacTypes.h"

namespace scriptapp {

// The script side's row, counted from 1; 0, or a row past the matches, selects none.
void HandleFindListSelectionChanged(SInt32 row);
void UpdateFindButtons();

// The selected match's file shown in the file viewer, opened in its default application; a
// beep when no match is selected or its file is gone.
void RevealSelectedFindMatch();
void OpenSelectedFindMatch();

} // namespace scriptapp
