/*
 * Works out the thumbnail grid by plain arithmetic and changes the records' selection flags in
 * place. The window width gives the available width, which gives the thumbnails per row, and that
 * number in turn gives the row count, the spacing and the mapping between cells and display
 * indexes. Layout and clicks must use the same number per row, or a click selects another picture
 * than the one drawn.
 */
#include "browser/views/GridGeometry.h"

#include <algorithm>

namespace {

constexpr double kWindowMargin = 10.0;
constexpr qint64 kScrollerWidth = 16;
constexpr qint64 kThumbnailInset = 35; // of a column from the row size
constexpr qint64 kImageInset = 37; // of the image from the row size
constexpr qreal kBoxOffset = 17; // from the cell's top to the picture box
constexpr qreal kNameGap = 2;
constexpr qreal kNameHeight = 26;
constexpr qint64 kLargeNameRowSize = 180;
constexpr qint64 kMinimumSpreadWidth = 100;

// Both ends are included, so last must be below the span's size.
void selectRange(std::span<picinfo> records, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i <= last; ++i)
        records[i].selected = true;
}

void deselectAll(std::span<picinfo> records)
{
    for (picinfo& r : records)
        r.selected = false;
}

// With 3 and 6 selected, a click on 8 selects 3 to 8, on 5 selects 3 to 5, and on 1 selects 1 to
// 6. A click on 3 itself takes the second branch and gives 3 to 6.
void shiftClick(std::span<picinfo> records, std::size_t clicked)
{
    const auto isSelected = [](const picinfo& r) { return r.selected; };
    const auto first = std::find_if(records.begin(), records.end(), isSelected);
    if (first == records.end()) {
        records[clicked].selected = true;
        return;
    }
    const std::size_t f = std::size_t(first - records.begin());
    const std::size_t l = records.size() - 1
        - std::size_t(
            std::find_if(records.rbegin(), records.rend(), isSelected) - records.rbegin());
    // Both ends must be found before this clears the flags they are read from.
    deselectAll(records);
    if (f < clicked)
        selectRange(records, f, clicked);
    else
        selectRange(records, clicked, l);
}

} // namespace

qint64 GridAvailableWidth(double windowWidth, double informationPanelWidth, bool showTools)
{
    const qint64 width = qint64(windowWidth - informationPanelWidth - kWindowMargin);
    // A window of 1000 with a panel of 294 leaves 696, then 398 beside the tools and 382 beside
    // the scroller. The result can be negative; GridThumbnailsPerRow still returns 1 for it.
    return (showTools ? width - kToolsPanelWidth : width) - kScrollerWidth;
}

qint64 GridThumbnailWidth(qint64 gridViewRowSize)
{
    return std::max<qint64>(gridViewRowSize - kThumbnailInset, 1);
}

qint64 GridThumbnailsPerRow(qint64 availableWidth, qint64 gridViewRowSize)
{
    return std::clamp<qint64>(
        availableWidth / GridThumbnailWidth(gridViewRowSize), 1, kMaximumGridThumbnailsPerRow);
}

qint64 GridNumberOfRows(qint64 displayCount, qint64 thumbnailsPerRow)
{
    if (displayCount <= 0)
        return 0;
    const qint64 perRow = std::max<qint64>(thumbnailsPerRow, 1);
    // Rounds up: 7 pictures at 3 per row give 9 / 3 = 3 rows.
    return (displayCount + perRow - 1) / perRow;
}

qint64 GridHorizontalSpacing(qint64 clipViewWidth, qint64 gridViewRowSize, qint64 thumbnailsPerRow)
{
    if (clipViewWidth <= kMinimumSpreadWidth)
        return 0;
    const qint64 perRow = std::max<qint64>(thumbnailsPerRow, 1);
    const qint64 spare = clipViewWidth - GridThumbnailWidth(gridViewRowSize) * perRow;
    // Rounds down to an even gap: a width of 382 with 3 thumbnails of 100 has 82 spare, and 82 / 6
    // * 2 = 26.
    return std::max<qint64>(spare / (perRow * 2) * 2, 0);
}

qint64 GridPictureIndex(qint64 row, qint64 column, qint64 thumbnailsPerRow)
{
    // A column past the used ones would otherwise map to a picture in the next row. The row has no
    // upper limit here, so ApplyGridClick compares the index with the record count.
    if (row < 0 || column < 0 || column >= thumbnailsPerRow)
        return -1;
    return row * thumbnailsPerRow + column;
}

qint64 GridRowOfPicture(qint64 displayIndex, qint64 thumbnailsPerRow)
{
    return displayIndex / std::max<qint64>(thumbnailsPerRow, 1);
}

GridCellLayout GridCellLayoutFor(const QRectF& cellFrame, qint64 gridViewRowSize)
{
    const qreal imageSide = qreal(std::max<qint64>(gridViewRowSize - kImageInset, 0));
    const qreal boxSide = qreal(GridThumbnailWidth(gridViewRowSize));
    const QPointF boxOrigin = cellFrame.topLeft() + QPointF(0, kBoxOffset);
    const bool large = gridViewRowSize >= kLargeNameRowSize;
    return {
        QRectF(cellFrame.topLeft() + QPointF(1, 1), QSizeF(imageSide, imageSide)),
        QRectF(boxOrigin, QSizeF(boxSide, boxSide)),
        QRectF(boxOrigin.x(), boxOrigin.y() + boxSide + kNameGap, boxSide, kNameHeight),
        large ? 10.0 : 9.0,
        large,
    };
}

QColor GridSelectionFillColor()
{
    return QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.45f);
}

QColor GridNameColor()
{
    return QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3, 1);
}

GridClickResult ApplyGridClick(std::span<picinfo> displayRecords, qint64 row, qint64 column,
    qint64 thumbnailsPerRow, ClickModifiers modifiers)
{
    const qint64 index = GridPictureIndex(row, column, thumbnailsPerRow);
    if (index < 0 || index >= qint64(displayRecords.size())) {
        deselectAll(displayRecords);
        return GridClickResult::PastLastPicture;
    }
    const std::size_t clicked = std::size_t(index);
    // Command wins when Shift is held as well.
    if (modifiers.command) {
        displayRecords[clicked].selected = !displayRecords[clicked].selected;
    } else if (modifiers.shift) {
        shiftClick(displayRecords, clicked);
    } else {
        deselectAll(displayRecords);
        displayRecords[clicked].selected = true;
    }
    return GridClickResult::SelectionChanged;
}
