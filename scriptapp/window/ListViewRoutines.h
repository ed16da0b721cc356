#pragma once

// The picture table "imainwap_list" of window "Main" kept in step with the display records'
// selected flags.

#include "platform/carbon/MacTypes.h"

#include <functional>

namespace scriptapp {

// Selects again the rows of the saved selection's ids (whatever the extended-selection bit),
// each one alone: the table ends up with exactly those rows selected.
void SetListViewRowHilites();
// Clears every record's selected flag and, with the extended-selection bit, the table's rows.
void DeselectAllListRows();
// With the extended-selection bit: selects and shows the first selected display row.
void SetInitialListRowSelection();
// With the extended-selection bit: -1 deselects every row, another number selects that row.
void SetListSelectionExtended(SInt32 row);
void SetListMultiSelectionExtended(SInt32 firstRowIndex, SInt32 count);

// Runs an operation that rebuilds the table with the user's selection kept: the table's
// selection reports suppressed and the selected ids saved before; after it those rows selected
// again in their new places, the first scrolled into view, and the forced selection report.
void KeepingTheSelection(const std::function<void()>& operation);

} // namespace scriptapp
