#pragma once

// The list view (item 5) and the thumbnail grid (item 17) of the main dialog: filled from the
// display list, their selection kept with the records' selected bytes, the column titles, the
// grid's clicks and the picture count text.

#include "carbon/common/GridGeometry.h"
#include "carbon/common/RowSelection.h"

#include <QString>

namespace carbon {

extern GridGeometry G_GRIDVIEW;

void FillWapList();
void ForceRebuildOfWapList();
void ForceWapListRedraw();

// The first and next selected display rows (-1 at the end), from the list item in list view
// and from the records in the grid.
std::int32_t GetListFirstSelectionExtended();
std::int32_t GetListNextSelectionExtended(std::int32_t row);
bool IsMultipleSelection();
// 0 none selected, 1 several, 2 one.
std::int16_t GetListSelectionType();
std::int32_t CountSelectedRows();

void SetListSelectionExtended(std::int32_t row);
void DeselectAllListRows();
void SaveListViewHilites();
void SetListViewRowHilites();
RowSelectionBytes SelectedBytes();
// Stores the bytes into the display rows that changed (and their full-list twins).
void StoreSelectedBytes(const RowSelectionBytes& selected);

// After a row-size change: the list reveals its first selected row, or with none scrolls to
// row 0 with every row deselected; the grid scrolls to the grid row of the first selected
// record (row 0 when none; nothing when that row does not exist), its own rows unselected.
void RevealFirstSelectedRow();

void SetListColumnTitle(std::int16_t column, std::int16_t option);
void LoadGridViewTableGlobals();

// A click at x in grid row `gridRow`: the drawn cell it hits, by the modifier keys held.
void HandleClickOnGridViewList(std::int32_t gridRow, std::int32_t x, ClickModifiers modifiers);

// String 72, the display count, string 73, the selected count, string 74: whole numbers.
QString PictureCountText(const QString& before, std::int32_t shown, const QString& between,
    std::int32_t selected, const QString& after);
void SetPictureCountAndSelectedTextField();

// Sorts by the column of the header item (the stored sort order), the selection kept.
void HandleClickOnColumnHeader(std::int16_t headerItem);

} // namespace carbon
