#pragma once

// The thumbnail grid: rows of picture cells, each a thumbnail with its file name below and a
// rounded frame when the picture is selected. It draws only the rows in sight, straight from
// the display list, and hands clicks to the list controller as grid row and column.

#include "browser/thumbnails/KindIconThumbnails.h"
#include "browser/views/GridGeometry.h"

#include <QAbstractScrollArea>

#include <functional>

// Draws one picture's cell of the grid into the frame the grid gives it (the row size high):
// its thumbnail through drawThumbnail, its name and, when showSelection is set and the
// picture is selected, its selection frame.
using DrawGridCell = std::function<void(QPainter& painter, const QRectF& cellFrame,
    qint64 gridViewRowSize, const picinfo& record, bool showSelection,
    const DrawOneThumbnail& drawThumbnail)>;

// The browser's grid cell: the thumbnail at the cell's top, the box below it filled grey when
// the picture is selected, the name centred under the box.
void DrawBrowserGridCell(QPainter& painter, const QRectF& cellFrame, qint64 gridViewRowSize,
    const picinfo& record, bool showSelection, const DrawOneThumbnail& drawThumbnail);

class PictureGridView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PictureGridView(QWidget* parent = nullptr);

    struct Layout {
        qint64 rowSize = 240; // "gridViewRowSize"
        qint64 thumbnailsPerRow = 1;
        qint64 numberOfRows = 0;
        qint64 horizontalSpacing = 0;
    };
    void setGridLayout(const Layout& layout);
    const Layout& gridLayout() const { return layout_; }

    void setDrawOneThumbnail(DrawOneThumbnail draw) { drawOneThumbnail_ = std::move(draw); }
    // DrawBrowserGridCell unless another is set.
    void setDrawGridCell(DrawGridCell draw);

    // The frame the grid gives a cell, and the cell under a point of the viewport (row and
    // column -1 when none).
    QRectF cellFrame(qint64 row, qint64 column) const;
    std::pair<qint64, qint64> cellAt(const QPoint& viewportPoint) const;
    void scrollRowToVisible(qint64 row);

    // The whole grid, every row laid out below the one before: the viewport's width by the
    // rows' height.
    QSizeF documentSize() const;
    // Draws rows first to last of the whole grid, its top at the painter's origin; selected
    // pictures get their frame when showSelection is set.
    void drawDocumentRows(QPainter& painter, qint64 firstRow, qint64 lastRow, bool showSelection);

signals:
    void cellClicked(qint64 row, qint64 column, ClickModifiers modifiers);
    void cellDoubleClicked();
    // The picture under a right click; -1 for none.
    void contextMenuRequested(qint64 pictureIndex, const QPoint& globalPosition);
    void widthChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollBar();
    QRectF documentCellFrame(qint64 row, qint64 column) const;

    Layout layout_;
    DrawOneThumbnail drawOneThumbnail_;
    DrawGridCell drawGridCell_ = DrawBrowserGridCell;
};
