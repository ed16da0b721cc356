/*
 * Keeps the list control's highlighted rows and the records' selected flags in step, and carries a
 * selection across an operation on the list. KeepingTheSelection has the highlights saved, runs
 * the operation and lets SetListViewRowHilites put them back by picture ID.
 */
#include "scriptapp/window/ListViewRoutines.h"

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

namespace scriptapp {
namespace {

// Each full record stored back unselected, so that its display record follows.
void clearSelectedFlags()
{
    const SInt32 rows = FullListRowCount();
    picinfo record;
    for (SInt32 row = 0; row < rows; ++row) {
        GetPictureRowDataFromFullList(row, record);
        record.selected = 0;
        SetPictureRowDataInFullList(row, record);
    }
}

} // namespace

void SetListViewRowHilites()
{
    DeselectListRows(kPictureList, kMainWindow);
    clearSelectedFlags();
    const SInt32 rows = DisplayListRowCount();
    for (const SInt32 id : G_SAVEDHILITEDROWS) {
        // The saved values are IDs, so a picture is found again even if its row has changed. One
        // that is no longer displayed is skipped.
        const SInt32 row = G_DISPLAYPICLIST.firstRowWithID(id, rows);
        if (row < 0)
            continue;
        G_DISPLAYPICLIST.modify(row, [](picinfo& record) { record.selected = 1; });
        SetListMultiSelectExtending(kPictureList, kMainWindow, row, 1);
    }
}

void DeselectAllListRows()
{
    // The flags are cleared in either selection mode, the control's rows only in extended
    // selection.
    clearSelectedFlags();
    if (ExtendedSelection())
        DeselectListRows(kPictureList, kMainWindow);
}

void SetInitialListRowSelection()
{
    if (!ExtendedSelection())
        return;
    SInt32 row = -1;
    GetListFirstSelectionExtended(row);
    if (row < 0)
        return;
    // SetListSelection counts rows from 1, ScrollListToRow from 0: for row 4 they get 5 and 4.
    SetListSelection(kPictureList, kMainWindow, row + 1);
    ScrollListToRow(kPictureList, kMainWindow, row);
}

// The row goes to SetListSelection unchanged, so it counts from 1 here; -1 deselects everything.
void SetListSelectionExtended(SInt32 row)
{
    if (!ExtendedSelection())
        return;
    if (row == -1)
        DeselectAllListRows();
    else
        SetListSelection(kPictureList, kMainWindow, row);
}

// Unlike the row above, firstRowIndex counts from 0.
void SetListMultiSelectionExtended(SInt32 firstRowIndex, SInt32 count)
{
    if (ExtendedSelection())
        SetListMultiSelectExtending(kPictureList, kMainWindow, firstRowIndex, count);
}

void KeepingTheSelection(const std::function<void()>& operation)
{
    G_SUPPRESSMAINLISTEVENTS = true;
    // Read once, so that highlights are restored only if they were saved, even if the operation
    // changes the mode.
    const bool extended = ExtendedSelection();
    if (extended)
        SaveListViewHilites();
    operation();
    if (extended) {
        SetListViewRowHilites();
        SInt32 row = -1;
        GetListFirstSelectionExtended(row);
        if (row >= 0)
            ScrollListToRow(kPictureList, kMainWindow, row);
    }
    // Lifted before the selection change is forced, so that this one notice is not suppressed like
    // the events during the operation.
    G_SUPPRESSMAINLISTEVENTS = false;
    ForceSelectionChangedOnList();
}

} // namespace scriptapp
