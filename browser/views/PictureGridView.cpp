/*
 * Lays out, draws and hit-tests a grid of pictures by arithmetic on one Layout, with no widget per
 * cell. setGridLayout stores the layout, updateScrollBar turns it into a scroll range, and
 * documentCellFrame places cells in whole-grid coordinates, from which painting and cellFrame take
 * off the scroll value. Mouse events go the other way, through cellAt to a row and column, and
 * leave as signals; the view changes no selection itself.
 */
#include "browser/views/PictureGridView.h"

#include "browser/core/PictureLists.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <algorithm>

namespace {

ClickModifiers clickModifiers(Qt::KeyboardModifiers modifiers)
{
    // On macOS Qt reports the Command key as ControlModifier.
    return { modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier) };
}

} // namespace

void DrawBrowserGridCell(QPainter& painter, const QRectF& cellFrame, qint64 gridViewRowSize,
    const picinfo& record, bool showSelection, const DrawOneThumbnail& drawThumbnail)
{
    const GridCellLayout cell = GridCellLayoutFor(cellFrame, gridViewRowSize);
    // The frame is filled before the thumbnail is drawn because the two overlap; the other way
    // round it would cover part of the picture.
    if (record.selected && showSelection) {
        QPainterPath frame;
        frame.addRoundedRect(
            cell.pictureBox, kGridSelectionCornerRadius, kGridSelectionCornerRadius);
        painter.fillPath(frame, GridSelectionFillColor());
    }
    if (drawThumbnail)
        drawThumbnail(painter, cell.thumbnail, record);
    QFont font = painter.font();
    font.setPointSizeF(cell.nameFontPointSize);
    font.setBold(cell.nameBold);
    painter.setFont(font);
    painter.setPen(GridNameColor());
    const QString name = QFileInfo(record.posixPath).fileName();
    painter.drawText(cell.nameLabel, Qt::AlignHCenter | Qt::AlignTop,
        painter.fontMetrics().elidedText(name, Qt::ElideMiddle, int(cell.nameLabel.width())));
}

PictureGridView::PictureGridView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport equally wide whether or not the rows overflow,
    // so a new layout cannot alter the width it was worked out from.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void PictureGridView::setDrawGridCell(DrawGridCell draw)
{
    // An empty function falls back to the browser's own cell, so drawDocumentRows can call the
    // member without a test.
    drawGridCell_ = draw ? std::move(draw) : DrawGridCell(DrawBrowserGridCell);
    viewport()->update();
}

void PictureGridView::setGridLayout(const Layout& layout)
{
    layout_ = layout;
    layout_.thumbnailsPerRow = std::max<qint64>(layout_.thumbnailsPerRow, 1);
    updateScrollBar();
    viewport()->update();
}

void PictureGridView::updateScrollBar()
{
    const qint64 height = layout_.numberOfRows * layout_.rowSize;
    QScrollBar* bar = verticalScrollBar();
    // The height is worked out in 64 bits and clamped because the bar holds ints. Three rows of
    // 240 in a viewport 500 high give 0 to 220; a grid shorter than the viewport gives 0 to 0.
    bar->setRange(0, int(std::clamp<qint64>(height - viewport()->height(), 0, INT_MAX)));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(int(std::max<qint64>(layout_.rowSize / 4, 1)));
}

QRectF PictureGridView::documentCellFrame(qint64 row, qint64 column) const
{
    const qreal width = qreal(GridThumbnailWidth(layout_.rowSize));
    const qreal spacing = qreal(layout_.horizontalSpacing);
    // Half the spacing goes before the first column. With cells 205 wide and a spacing of 44,
    // column 0 starts at 22 and column 1 at 271.
    return QRectF(qreal(column) * (width + spacing) + spacing / 2, qreal(row * layout_.rowSize),
        width, qreal(layout_.rowSize));
}

QRectF PictureGridView::cellFrame(qint64 row, qint64 column) const
{
    return documentCellFrame(row, column).translated(0, -verticalScrollBar()->value());
}

QSizeF PictureGridView::documentSize() const
{
    return QSizeF(viewport()->width(), qreal(layout_.numberOfRows * layout_.rowSize));
}

std::pair<qint64, qint64> PictureGridView::cellAt(const QPoint& point) const
{
    const qint64 y = qint64(point.y()) + verticalScrollBar()->value();
    const qint64 row = y / std::max<qint64>(layout_.rowSize, 1);
    // The gap counts as part of the pitch, so a click in it still names a column: with 205 and 44,
    // x = 230 lies past the first cell's frame and gives column 0.
    const qint64 pitch = GridThumbnailWidth(layout_.rowSize) + layout_.horizontalSpacing;
    // Negative x is tested first, since integer division would round -5 / 249 to column 0.
    const qint64 column = point.x() < 0 ? -1 : qint64(point.x()) / std::max<qint64>(pitch, 1);
    if (point.y() < 0 || row >= layout_.numberOfRows || column >= layout_.thumbnailsPerRow)
        return { row < layout_.numberOfRows ? row : -1, -1 };
    return { row, column };
}

void PictureGridView::scrollRowToVisible(qint64 row)
{
    // Scrolls no further than needed, and not at all for a row in full view. With rows of 240 in a
    // viewport 500 high at scroll 0, row 2 ends at 720, so the bar goes to 220.
    const qint64 top = row * layout_.rowSize;
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(int(top));
    else if (top + layout_.rowSize > bar->value() + viewport()->height())
        bar->setValue(int(top + layout_.rowSize - viewport()->height()));
}

void PictureGridView::drawDocumentRows(
    QPainter& painter, qint64 firstRow, qint64 lastRow, bool showSelection)
{
    const std::span<const picinfo> records = DisplayPictureListRecords();
    const qint64 perRow = layout_.thumbnailsPerRow;
    // The row above also draws: its name label reaches into this one.
    for (qint64 row = std::max<qint64>(firstRow - 1, 0);
         row <= std::min(lastRow, layout_.numberOfRows - 1); ++row) {
        for (qint64 column = 0; column < perRow; ++column) {
            const qint64 index = row * perRow + column;
            // Pictures run row by row, so the first index past the list ends the drawing, even
            // inside a part-filled last row.
            if (index >= qint64(records.size()))
                return;
            drawGridCell_(painter, documentCellFrame(row, column), layout_.rowSize,
                records[std::size_t(index)], showSelection, drawOneThumbnail_);
        }
    }
}

void PictureGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const qint64 offset = verticalScrollBar()->value();
    const qint64 rowSize = std::max<qint64>(layout_.rowSize, 1);
    // Moving the origin up by the scroll value lets the rows draw in whole-grid coordinates. At
    // scroll 500 in a viewport 600 high, rows of 240 are asked for from 2 to 4.
    painter.translate(0, -qreal(offset));
    drawDocumentRows(painter, offset / rowSize, (offset + viewport()->height()) / rowSize, true);
}

void PictureGridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const auto [row, column] = cellAt(event->position().toPoint());
    emit cellClicked(row, column, clickModifiers(event->modifiers()));
}

void PictureGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit cellDoubleClicked();
}

void PictureGridView::contextMenuEvent(QContextMenuEvent* event)
{
    const auto [row, column] = cellAt(event->pos());
    const qint64 index = GridPictureIndex(row, column, layout_.thumbnailsPerRow);
    // cellAt knows only the grid's shape. Nine pictures at four to a row leave row 2, column 1
    // with index 9, which is past the list and is sent as -1.
    const bool onPicture = index >= 0 && index < qint64(DisplayPictureListRecords().size());
    emit contextMenuRequested(onPicture ? index : -1, event->globalPos());
}

void PictureGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scroll range depends on the viewport's height, so it is renewed here. The number of
    // columns is not: whoever hears widthChanged has to set a new layout.
    updateScrollBar();
    emit widthChanged();
}
