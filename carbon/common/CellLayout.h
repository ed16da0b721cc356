#pragma once

// Where the owner-drawn cells of the main dialog's lists put what they draw: the cell data
// the meta-list entries carry, the sizes a measure answers, the text sizes and baselines of
// each drawing context, the status icon, the grid's cells and frames and a picture fitted
// into a rectangle. Plain values: no host.

#include <QColor>
#include <QRect>

#include <array>
#include <cstdint>
#include <optional>

namespace carbon {

struct GridGeometry;

// The owner the cells' entries carry ("KRTX", its characters in memory order).
inline constexpr std::uint32_t kMetaListOwner = 0x5854524Bu;

// The 80 bytes of an owner-drawn entry: kind (16-bit), display row (32-bit) and column
// (16-bit) at offsets 0, 4 and 8, then a file specification of 70 bytes (left empty here).
inline constexpr std::size_t kCellDataSize = 80;
namespace cellKind {
enum : std::int16_t {
    ListCell = 0,
    GridRow = 1,
    OpenWithRow = 2,
    FileIcon = 3,
    Preview = 4,
    SmallFileIcon = 5,
};
} // namespace cellKind

struct CellData {
    std::int16_t kind = 0;
    std::int32_t row = 0;
    std::int16_t column = 0;
    bool operator==(const CellData&) const = default;
};
std::array<std::uint8_t, kCellDataSize> PackCellData(const CellData& cell);
// None for bytes of another size.
std::optional<CellData> UnpackCellData(const void* data, std::int32_t size);

// The size a measure answers for a cell of the kind; none for kinds above 5.
std::optional<QSize> MeasuredCellSize(
    std::int16_t kind, std::int32_t listRowHeight, std::int32_t gridRowHeight);

enum class TextContext { list, grid, openWith, caption };
struct TextStyle {
    std::int16_t points = 9;
    std::int16_t raise = 0; // the baseline above the bottom given
    bool bold = false;
    QColor color = Qt::black;
};
TextStyle TextStyleOf(TextContext context, std::int32_t listRowHeight);

// The status icon: 25304 linked, 25305 missing, 25303 any other status; its 12 x 10 pixels
// at the cell's left, raised from its bottom by the row height's step.
std::int16_t StatusIconOf(std::int32_t linkStatus);
QRect StatusIconRect(const QRect& cell, std::int32_t listRowHeight);
inline constexpr std::int32_t kStatusTextIndent = 13;

// Thumbnail k of a grid row: its cell, the grey frame, the thumbnail inside it and where the
// name's line ends (its left and bottom).
struct GridCellLayout {
    QRect cell;
    QRect frame;
    QRect thumbnail;
    QPoint name;
};
GridCellLayout GridCellOf(const GridGeometry& grid, const QRect& row, std::int32_t k);

// How a version's grid rows are drawn otherwise: each thumbnail's cell, the grey the row is
// filled with behind its cells (0: none), the frames' grey and whether the names are white.
struct GridDrawing {
    GridCellLayout (*cellOf)(const GridGeometry& grid, const QRect& row, std::int32_t k);
    std::uint16_t rowFill;
    std::uint16_t frameGrey;
    bool whiteNames;
};

// The picture's bounds fitted into the rectangle keeping their proportions, centred on the
// shorter side; empty for empty bounds.
QRect FitRect(const QSize& bounds, const QRect& target);

// A drawing context clipped to more than the item's visible area draws the cell outside its
// item: nothing is drawn then.
bool ClippedOutsideItem(const QRect& clip, const QRect& visible);

} // namespace carbon
