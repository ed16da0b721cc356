#pragma once

// Keeping the user's selection across a change: saved by picture id, restored afterwards.

#include <functional>

// Saves the ids of the selected display records, in display order, as the saved selection
// (G_SAVEDHILITEDROWS, G_HILITEDROWSCOUNTER).
void SaveListViewHilites();

// The sequence every operation that changes pictures, their order or the whole list runs so
// that the user's selection survives it: list events held back, the selection saved by
// picture id, the change, the list rebuilt or the table reloaded, the selection restored and
// scrolled to, events allowed again, the panel and buttons refreshed.
enum class ListRefresh {
    Resort, // the display list is rebuilt and re-sorted, then the table reloaded
    ReloadTable, // the display list stays; only the table is reloaded
};

void KeepSelectionAround(ListRefresh refresh, const std::function<void()>& change);
