#pragma once

// The XTensions' thumbnail grid: how many thumbnails a row holds, and how one picture's cell
// is drawn. A cell is the picture's box, S - 35 points square at the top of its S-point row
// (S: "gridViewRowSize"), with the thumbnail inside it, a red rounded frame around it when the
// picture is selected, and the file's name centred below.

#include "browser/views/PictureGridView.h"

#include <QColor>
#include <QFont>
#include <QRectF>

namespace xtension {

// From the stored window width: as many S - 35 point columns as fit its width less 196 points
// for the information panel and 16 for the scroller, and no more than fit the grid's own
// width; 1 to 100.
qint64 XTensionGridThumbnailsPerRow(double windowWidth, qint64 gridWidth, qint64 gridViewRowSize);

struct XTGridCellParts {
    QRectF box; // the frame's path runs through it
    QRectF thumbnail; // inside the box
    QRectF nameLabel; // below the box, 26 points high
};
XTGridCellParts XTensionGridCellParts(const QRectF& cellFrame, qint64 gridViewRowSize);

inline constexpr qreal kXTGridFrameRadius = 6;
inline constexpr qreal kXTGridFrameLineWidth = 4;
QColor XTensionGridFrameColor(); // device red
QFont XTensionGridNameFont(); // "Lucida Grande" 10

void DrawXTensionGridCell(QPainter& painter, const QRectF& cellFrame, qint64 gridViewRowSize,
    const picinfo& record, bool showSelection, const DrawOneThumbnail& drawThumbnail);

// The browser's cell (the thumbnail at the cell's top, the box 17 points below it, the name
// under the box: GridCellLayoutFor) with the XTension's selection frame and name: the box
// stroked red when the picture is selected, never filled, the name in black "Lucida Grande"
// 10 whatever the row size. The version 5 and 6 applications' grid.
void DrawBrowserGridCellWithXTensionFrame(QPainter& painter, const QRectF& cellFrame,
    qint64 gridViewRowSize, const picinfo& record, bool showSelection,
    const DrawOneThumbnail& drawThumbnail);

} // namespace xtension
