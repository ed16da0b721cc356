#pragma once

// What the script side tells the engine of window "Main": its controls were loaded, a
// document's pictures were loaded, the table's selection changed.

#include <QString>

namespace scriptapp {

// The window's settings taken from the preference image, and the custom column titled by
// the stored option.
void HandleLoadControls();
// The loaded full list shown: the display list built, sorted by the stored column and filled
// into the table.
void HandleActivate();
// The table's selected rows, as 1-based numbers joined by commas ("3,4,9"; empty for none),
// become the display records' selected flags. A number outside the rows, or a part that is
// not a number ("1x"), selects nothing.
void HandleListSelectionChanged(const QString& selectedRows);

} // namespace scriptapp
