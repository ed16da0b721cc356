/*
 * Works out the columns, cell rectangles and drawing of a thumbnail grid. Both cell painters lay
 * out the cell, call the thumbnail callback if one is set, and then draw the frame and name
 * through one shared helper, so the selection frame lies over the picture. They differ only in the
 * layout: one puts the box in the cell's top left corner, the other takes the browser's own
 * rectangles.
 */
#include "browser/window/XTGridCells.h"

#include "browser/views/GridGeometry.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace xtension {

namespace {

constexpr double kInformationPanelWidth = 196.0;
constexpr qint64 kScrollerWidth = 16;
constexpr qreal kNameGap = 2;
constexpr qreal kNameHeight = 26;
constexpr qreal kNamePointSize = 10;

} // namespace

qint64 XTensionGridThumbnailsPerRow(double windowWidth, qint64 gridWidth, qint64 gridViewRowSize)
{
    // The fraction is dropped before the scroller is taken off: a stored width of 1000.7 gives
    // trunc(804.7) - 16 = 788 points.
    const qint64 available
        = qint64(std::trunc(windowWidth - kInformationPanelWidth)) - kScrollerWidth;
    // The information panel can be wider than the width set aside for it: never more columns
    // than the grid shows.
    return std::min(GridThumbnailsPerRow(available, gridViewRowSize),
        GridThumbnailsPerRow(gridWidth, gridViewRowSize));
}

XTGridCellParts XTensionGridCellParts(const QRectF& cellFrame, qint64 gridViewRowSize)
{
    // Only the box and name are placed anew; the thumbnail keeps the rectangle of the browser's
    // layout.
    const GridCellLayout browser = GridCellLayoutFor(cellFrame, gridViewRowSize);
    const qreal side = qreal(GridThumbnailWidth(gridViewRowSize));
    const QRectF box(cellFrame.topLeft(), QSizeF(side, side));
    return { box, browser.thumbnail,
        QRectF(box.left(), box.bottom() + kNameGap, side, kNameHeight) };
}

QColor XTensionGridFrameColor()
{
    return QColor::fromRgbF(1, 0, 0, 1);
}

QFont XTensionGridNameFont()
{
    // Made once: every cell of every paint takes it.
    static const QFont font = [] {
        QFont named(QStringLiteral("Lucida Grande"));
        named.setPointSizeF(kNamePointSize);
        return named;
    }();
    return font;
}

namespace {

// The XTension's frame and name, drawn around and below the box.
void drawFrameAndName(QPainter& painter, const QRectF& box, const QRectF& nameLabel,
    const picinfo& record, bool showSelection)
{
    if (record.selected && showSelection) {
        QPainterPath frame;
        frame.addRoundedRect(box, kXTGridFrameRadius, kXTGridFrameRadius);
        // Saved and restored so that the red pen and its width do not reach whatever is painted
        // next.
        painter.save();
        painter.setPen(QPen(XTensionGridFrameColor(), kXTGridFrameLineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(frame);
        painter.restore();
    }
    // The painter's strategy is kept: printed names are drawn without ligatures.
    QFont font = XTensionGridNameFont();
    font.setStyleStrategy(painter.font().styleStrategy());
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(0, 0, 0, 1));
    const QString name = QFileInfo(record.posixPath).fileName();
    // The metrics come from the painter, so the font must be set before this. Eliding in the
    // middle keeps the start and the extension of a long name.
    painter.drawText(nameLabel, Qt::AlignCenter,
        painter.fontMetrics().elidedText(name, Qt::ElideMiddle, int(nameLabel.width())));
    painter.restore();
}

} // namespace

void DrawXTensionGridCell(QPainter& painter, const QRectF& cellFrame, qint64 gridViewRowSize,
    const picinfo& record, bool showSelection, const DrawOneThumbnail& drawThumbnail)
{
    const XTGridCellParts parts = XTensionGridCellParts(cellFrame, gridViewRowSize);
    // Without a callback the cell still gets its frame and name.
    if (drawThumbnail)
        drawThumbnail(painter, parts.thumbnail, record);
    drawFrameAndName(painter, parts.box, parts.nameLabel, record, showSelection);
}

void DrawBrowserGridCellWithXTensionFrame(QPainter& painter, const QRectF& cellFrame,
    qint64 gridViewRowSize, const picinfo& record, bool showSelection,
    const DrawOneThumbnail& drawThumbnail)
{
    const GridCellLayout layout = GridCellLayoutFor(cellFrame, gridViewRowSize);
    if (drawThumbnail)
        drawThumbnail(painter, layout.thumbnail, record);
    drawFrameAndName(painter, layout.pictureBox, layout.nameLabel, record, showSelection);
}

} // namespace xtension
