#pragma once

// The owner-drawn cells of the main dialog's list view and thumbnail grid: the drawing
// procedure the host measures and draws them through, and what it draws of each.

#include "carbon/common/CellLayout.h"
#include "platform/carbon/LocalString.h"
#include "platform/xtkit/xtcarbon.h"

namespace carbon {

// The host's measure and draw record: the cell's size, or its drawing by kind (0 a list
// cell, 1 a grid row, 2 an open-with row; 3 to 5 draw nothing, as no item of this host shows
// them).
XTError DrawMultipleLineProc(void* cbparam);

// What a cell draws into: the host's context and the item's visible area.
struct CellCanvas {
    XTGraphicsRef context = nullptr;
    QRect visible;
};

void DrawOneListViewListRow(
    const CellCanvas& canvas, const QRect& cell, const CellData& data, bool selected);
void DrawOneGridViewListRow(const CellCanvas& canvas, const QRect& row, std::int32_t gridRow);
// An open-with row: the application's icon at the row's left, its name 32 pixels in.
void DrawOneOpenWithTextRow(
    const CellCanvas& canvas, const QRect& row, std::int32_t index, bool selected);
// A file's or folder's icon, when it is there, from the host's icon look-up.
void DrawFileIcon(const CellCanvas& canvas, const QString& path, const QRect& rect);
void DrawThumbnailInRow(const CellCanvas& canvas, boxid32 box, bool hasFile, const QRect& rect);
// A line of text from its left end, its baseline raised from `bottom` by the context's style.
void DrawOneLineOfText(TextContext context, const LocalString& text, const CellCanvas& canvas,
    std::int32_t h, std::int32_t bottom, bool italic, bool bold, bool white);

} // namespace carbon
