/*
 * Turns row heights, cell kinds and rectangles into the positions, sizes and styles that drawing
 * uses, and packs a cell's identity into the bytes of a list entry and back. The functions keep no
 * state, so the same input gives the same answer. TextStyleOf and StatusIconRect depend on the
 * same row height steps, and GridCellOf works inward from cell to frame to thumbnail.
 */
#include "carbon/common/CellLayout.h"

#include "carbon/common/GridGeometry.h"

#include <cstring>

namespace carbon {

namespace {

constexpr std::size_t kKindOffset = 0;
constexpr std::size_t kRowOffset = 4;
constexpr std::size_t kColumnOffset = 8;
constexpr std::int32_t kWideCell = 20000;

constexpr std::int32_t kFrameInset = 18;
constexpr std::int32_t kFrameTop = 5;
constexpr std::int32_t kFrameBottom = 41;
constexpr std::int32_t kThumbnailInset = 7;
constexpr std::int32_t kNameBelowFrame = 20;

constexpr QSize kStatusIconSize(12, 10);

} // namespace

std::array<std::uint8_t, kCellDataSize> PackCellData(const CellData& cell)
{
    // Zero-filled first: kind takes bytes 0-1, row 4-7 and column 8-9, so bytes 2-3 and 10-79 stay
    // 0.
    std::array<std::uint8_t, kCellDataSize> bytes {};
    std::memcpy(bytes.data() + kKindOffset, &cell.kind, sizeof cell.kind);
    std::memcpy(bytes.data() + kRowOffset, &cell.row, sizeof cell.row);
    std::memcpy(bytes.data() + kColumnOffset, &cell.column, sizeof cell.column);
    return bytes;
}

std::optional<CellData> UnpackCellData(const void* data, std::int32_t size)
{
    if (!data || size != std::int32_t(kCellDataSize))
        return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    CellData cell;
    // Copied bytewise, so the entry's data needs no particular alignment.
    std::memcpy(&cell.kind, bytes + kKindOffset, sizeof cell.kind);
    std::memcpy(&cell.row, bytes + kRowOffset, sizeof cell.row);
    std::memcpy(&cell.column, bytes + kColumnOffset, sizeof cell.column);
    return cell;
}

std::optional<QSize> MeasuredCellSize(
    std::int16_t kind, std::int32_t listRowHeight, std::int32_t gridRowHeight)
{
    switch (kind) {
    case cellKind::ListCell:
        return QSize(kWideCell, listRowHeight);
    case cellKind::GridRow:
        return QSize(kWideCell, gridRowHeight);
    case cellKind::OpenWithRow:
        return QSize(24, 24);
    case cellKind::FileIcon:
        return QSize(26, 26);
    case cellKind::Preview:
        return QSize(196, 196);
    case cellKind::SmallFileIcon:
        return QSize(16, 16);
    default:
        return std::nullopt;
    }
}

TextStyle TextStyleOf(TextContext context, std::int32_t listRowHeight)
{
    switch (context) {
    // The limits are exclusive: height 19 gives 9 points, 20 gives 10 and 40 gives 11.
    case TextContext::list:
        if (listRowHeight < 20)
            return { 9, 6 };
        if (listRowHeight < 40)
            return { 10, 8 };
        return { 11, 17 };
    case TextContext::grid:
        return { 9, 2, false, QColor(40, 40, 40) };
    case TextContext::openWith:
        return { 11, 8 };
    case TextContext::caption:
        return { 14, 95, true, QColor(210, 210, 210) };
    }
    return {};
}

std::int16_t StatusIconOf(std::int32_t linkStatus)
{
    switch (linkStatus) {
    case 0:
        return 25304;
    case 1:
        return 25305;
    default:
        return 25303;
    }
}

QRect StatusIconRect(const QRect& cell, std::int32_t listRowHeight)
{
    // Repeats the list raises of TextStyleOf so that the icon stands on the text's baseline;
    // change both together. A cell with top 100 and height 30 has raise 8 and bottom 122, so the
    // icon's top is 112.
    const std::int32_t raise = listRowHeight < 20 ? 6 : listRowHeight < 40 ? 8 : 17;
    const std::int32_t bottom = cell.top() + cell.height() - raise;
    return QRect(QPoint(cell.left(), bottom - kStatusIconSize.height()), kStatusIconSize);
}

GridCellLayout GridCellOf(const GridGeometry& grid, const QRect& row, std::int32_t k)
{
    GridCellLayout layout;
    const std::int32_t left = row.left() + GridCellLeft(grid, k);
    // The row height also serves as the cell's width.
    layout.cell = QRect(left, row.top(), grid.rowHeight, row.height());
    const std::int32_t rowBottom = row.top() + row.height();
    // QRect's corner points are inclusive, hence the -1. With left and top 0 and both heights 150,
    // the frame runs from (18, 5) to (131, 108), the thumbnail inside it is 100 x 90, and the
    // name's point is (18, 129).
    layout.frame = QRect(QPoint(left + kFrameInset, row.top() + kFrameTop),
        QPoint(left + grid.rowHeight - kFrameInset - 1, rowBottom - kFrameBottom - 1));
    layout.thumbnail = layout.frame.adjusted(
        kThumbnailInset, kThumbnailInset, -kThumbnailInset, -kThumbnailInset);
    layout.name = QPoint(layout.frame.left(), layout.frame.bottom() + 1 + kNameBelowFrame);
    return layout;
}

QRect FitRect(const QSize& bounds, const QRect& target)
{
    if (bounds.isEmpty() || target.isEmpty())
        return {};
    // Also enlarges small pictures: 50 x 25 in a 100 x 100 target becomes 100 x 50, placed 25
    // below its top.
    const QSize fitted = bounds.scaled(target.size(), Qt::KeepAspectRatio);
    return QRect(QPoint(target.left() + (target.width() - fitted.width()) / 2,
                     target.top() + (target.height() - fitted.height()) / 2),
        fitted);
}

bool ClippedOutsideItem(const QRect& clip, const QRect& visible)
{
    // Compares sizes only, not positions; a clip of equal size still draws.
    return clip.width() > visible.width() || clip.height() > visible.height();
}

} // namespace carbon
