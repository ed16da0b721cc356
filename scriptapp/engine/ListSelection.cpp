/*
 * Answers questions about the selection by scanning the display list's selected flags afresh on
 * each call, so no count or position can go stale. The single, multiple and walking routines share
 * one forward search. Only saving keeps a result, as key ids and their count in the globals.
 */
#include "scriptapp/engine/ListSelection.h"

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"

#include <algorithm>

namespace scriptapp {
namespace {

bool rowIsSelected(SInt32 row)
{
    return G_DISPLAYPICLIST.isSelected(row);
}

// The start is 64 bits wide so that "one after" the largest row number can't overflow; a negative
// start means row 0.
SInt32 firstSelectedRowFrom(SInt64 from)
{
    const SInt32 rows = DisplayListRowCount();
    for (SInt64 row = std::max<SInt64>(from, 0); row < rows; ++row) {
        if (rowIsSelected(SInt32(row)))
            return SInt32(row);
    }
    return -1;
}

} // namespace

void SaveListViewHilites()
{
    G_SAVEDHILITEDROWS.clear();
    const SInt32 rows = DisplayListRowCount();
    for (SInt32 row = 0; row < rows; ++row) {
        if (rowIsSelected(row))
            G_SAVEDHILITEDROWS.push_back(G_DISPLAYPICLIST.record(row).firstKeyID);
    }
    G_SAVEDHILITEDROWS.shrink_to_fit();
    G_HILITEDROWSCOUNTER = SInt32(G_SAVEDHILITEDROWS.size());
}

SInt32 CountSelectedRows()
{
    SInt32 count = 0;
    const SInt32 rows = DisplayListRowCount();
    for (SInt32 row = 0; row < rows; ++row)
        count += rowIsSelected(row) ? 1 : 0;
    return count;
}

// Stops at the second selected row: with rows 2 and 5 selected, the search from 3 finds 5 and
// looks no further.
bool IsMultipleSelection()
{
    const SInt32 first = firstSelectedRowFrom(0);
    return first >= 0 && firstSelectedRowFrom(first + 1) >= 0;
}

SInt16 GetListSelectionType(SInt32 row)
{
    if (ExtendedSelection()) {
        if (firstSelectedRowFrom(0) < 0)
            return kNoSelection;
    } else if (row == -1) {
        return kNoSelection;
    }
    // Without the extended bit, a row such as 4 gives kSingleSelection even when no flag is set,
    // since only a second flagged row makes it multiple.
    return IsMultipleSelection() ? kMultipleSelection : kSingleSelection;
}

void GetListFirstSelectionExtended(SInt32& row)
{
    if (ExtendedSelection())
        row = firstSelectedRowFrom(0);
}

void GetListNextSelectionExtended(SInt32 after, SInt32& row)
{
    if (ExtendedSelection())
        row = firstSelectedRowFrom(SInt64(after) + 1);
}

} // namespace scriptapp
