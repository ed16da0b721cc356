/*
 * Measures and draws the owner-drawn cells of the list, the thumbnail grid and the open-with
 * panel. The host calls DrawMultipleLineProc, which unpacks the cell's data and either answers a
 * size or passes the cell to the drawing function of its kind. Those read the shared dialog
 * records, settings and grid state afresh at each call, and put text and pictures through
 * DrawOneLineOfText and DrawThumbnailInRow, which skip the work when the clip lies outside the
 * item.
 */
#include "carbon/common/ListCellDrawing.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogForm.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OpenWithPanel.h"
#include "carbon/common/Thumbnails.h"
#include "platform/filemanager/FSCatalog.h"

#include <QFile>

namespace carbon {

namespace {

using xtkit::XTOp;

// These two are attribute numbers of the ListColumns table, not column options: Name is option 12
// but attribute 10.
constexpr std::int16_t kNameAttribute = 10;
constexpr std::int16_t kStatusAttribute = 18;
constexpr std::int16_t kFrameCorner = 10;
constexpr std::uint16_t kFrameGrey = 0xE000;
constexpr std::int32_t kOpenWithNameIndent = 32;

QRect qRectOf(const xtrect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Adds the height and width itself because QRect's bottom() and right() name the last pixel
// inside: a rect at left 3, 20 wide, must end at 23, where right() gives 22.
xtrect xtRectOf(const QRect& rect)
{
    return { std::int16_t(rect.top()), std::int16_t(rect.left()),
        std::int16_t(rect.top() + rect.height()), std::int16_t(rect.left() + rect.width()) };
}

std::int32_t listRowHeight()
{
    return CurrentListRowHeight();
}

bool drawsOutsideItem(const CellCanvas& canvas)
{
    xtrect clip {};
    // Without a clip to compare, the cell counts as outside and its text or thumbnail isn't drawn.
    if (Host<XTOp::gfxClipBounds>(canvas.context, &clip) != XT_NOERR)
        return true;
    return ClippedOutsideItem(qRectOf(clip), canvas.visible);
}

void setColor(const CellCanvas& canvas, const QColor& color)
{
    // Spreads 8 bits over 16, so that 255 becomes 65535 exactly.
    const auto component = [](int value) { return std::uint16_t(value * 257); };
    Host<XTOp::gfxSetColor>(
        canvas.context, component(color.red()), component(color.green()), component(color.blue()));
}

// Draws one cell by its column's option. Text is placed from the cell's bottom edge, which
// DrawOneLineOfText raises to the baseline.
void drawListCell(const CellCanvas& canvas, const QRect& cell, std::int32_t row,
    std::int16_t option, bool selected)
{
    const DialogRecords& records = Records();
    const DisplayRowFacts facts = records.facts(row);
    const std::int32_t bottom = cell.top() + cell.height();
    const auto text = [&](std::int16_t attribute, std::int32_t h, bool italic, bool bold) {
        DrawOneLineOfText(TextContext::list, records.attributeText(row, attribute), canvas, h,
            bottom, italic, bold, selected);
    };
    switch (option) {
    case columnOption::Name:
        // Bold marks a suppressed picture and italic one on a master page; when both hold, only
        // bold is used.
        text(kNameAttribute, cell.left(), facts.onMaster && !facts.printSuppressed,
            facts.printSuppressed);
        return;
    case columnOption::Page:
        // Read without a test because the Page option has an attribute in the table; an option
        // added here without one would break this.
        text(*AttributeOfColumnOption(option), cell.left(), facts.onMaster, false);
        return;
    case columnOption::Status: {
        const xtrect icon = xtRectOf(StatusIconRect(cell, listRowHeight()));
        Host<XTOp::gfxPlotIcon>(canvas.context, StatusIconOf(facts.linkStatus), &icon);
        text(kStatusAttribute, cell.left() + kStatusTextIndent, false, false);
        return;
    }
    case columnOption::Thumb: {
        // The thumbnail takes a square as high as the row, at the cell's left end, whatever the
        // column's width.
        const std::int32_t side = listRowHeight();
        DrawThumbnailInRow(
            canvas, facts.box, facts.hasFile, QRect(cell.left(), cell.top(), side, side));
        return;
    }
    default:
        // An option without an attribute, such as 0 or 1, leaves the cell blank.
        if (const std::optional<std::int16_t> attribute = AttributeOfColumnOption(option))
            text(*attribute, cell.left(), false, false);
    }
}

} // namespace

// Serves both of the host's requests through one record. It returns XT_NOERR on each path and
// reports through the handled field, which stays untouched when the data can't be unpacked or the
// kind has no size.
XTError DrawMultipleLineProc(void* cbparam)
{
    auto* record = static_cast<xdcelldrawrec*>(cbparam);
    const std::optional<CellData> cell = UnpackCellData(record->data, record->datasize);
    if (!cell)
        return XT_NOERR;
    if (record->action == XD_CELL_MEASURE) {
        const std::optional<QSize> size
            = MeasuredCellSize(cell->kind, listRowHeight(), CurrentGridRowHeight());
        if (!size)
            return XT_NOERR;
        // The size goes back in the same rectangle, measured from its own top left corner.
        record->rect.right = std::int16_t(record->rect.left + std::min(size->width(), 32767));
        record->rect.bottom = std::int16_t(record->rect.top + size->height());
        record->handled = 1;
        return XT_NOERR;
    }
    const CellCanvas canvas { record->context, qRectOf(record->visible) };
    const QRect rect = qRectOf(record->rect);
    if (cell->kind == cellKind::ListCell)
        DrawOneListViewListRow(canvas, rect, *cell, record->selected != 0);
    else if (cell->kind == cellKind::GridRow)
        DrawOneGridViewListRow(canvas, rect, cell->row);
    else if (cell->kind == cellKind::OpenWithRow)
        DrawOneOpenWithTextRow(canvas, rect, cell->row, record->selected != 0);
    // Set for the kinds that draw nothing too, so the host gets the same answer for them.
    record->handled = 1;
    return XT_NOERR;
}

void DrawOneListViewListRow(
    const CellCanvas& canvas, const QRect& cell, const CellData& data, bool selected)
{
    // The host's cell data may name a row the list no longer has, and the column is about to index
    // the settings, so both are checked first.
    if (data.row < 0 || data.row >= Records().displayCount() || data.column < 0
        || data.column >= kListColumnCount)
        return;
    const auto option = std::int16_t(Setting(PrefItem::columnOptions, std::size_t(data.column)));
    drawListCell(canvas, cell, data.row, option, selected);
}

// Draws one row of the grid from the layout and greys of the form's gridDrawing, or the default
// below when the form has none. A row fill of 0 means no background is painted.
void DrawOneGridViewListRow(const CellCanvas& canvas, const QRect& row, std::int32_t gridRow)
{
    static constexpr GridDrawing kVersion5 { &GridCellOf, 0, kFrameGrey, false };
    const GridDrawing& drawing = MainForm().gridDrawing ? *MainForm().gridDrawing : kVersion5;
    const auto grey = [](std::uint16_t level) { return QColor::fromRgba64(level, level, level); };
    if (drawing.rowFill) {
        const xtrect all = xtRectOf(row);
        setColor(canvas, grey(drawing.rowFill));
        Host<XTOp::gfxFillRoundRect>(canvas.context, &all, std::int16_t(0));
    }
    const DialogRecords& records = Records();
    for (std::int32_t k = 0; k < G_GRIDVIEW.thumbsPerRow; ++k) {
        // With 4 thumbnails to a row, grid row 2 covers pictures 8 to 11; if there are only 10
        // pictures, the loop ends at the third cell.
        const std::int32_t index = gridRow * G_GRIDVIEW.thumbsPerRow + k;
        if (index < 0 || index >= records.displayCount())
            break;
        const GridCellLayout layout = drawing.cellOf(G_GRIDVIEW, row, k);
        const DisplayRowFacts facts = records.facts(index);
        const xtrect frame = xtRectOf(layout.frame);
        // Set again for each cell, because drawing the name leaves the text's colour in the
        // context.
        setColor(canvas, grey(drawing.frameGrey));
        Host<XTOp::gfxFillRoundRect>(canvas.context, &frame, kFrameCorner);
        DrawThumbnailInRow(canvas, facts.box, facts.hasFile, layout.thumbnail);
        DrawOneLineOfText(TextContext::grid, records.attributeText(index, kNameAttribute), canvas,
            layout.name.x(), layout.name.y(), false, facts.printSuppressed, drawing.whiteNames);
        // Drawn last, so the ring lies over the frame and the thumbnail.
        if (records.selected(index))
            Host<XTOp::gfxFocusRing>(canvas.context, &frame);
    }
}

void DrawOneOpenWithTextRow(
    const CellCanvas& canvas, const QRect& row, std::int32_t index, bool selected)
{
    const OpenWithRowApplication* application = OpenWithRow(index);
    if (!application)
        return;
    const std::int32_t side = row.height();
    // The icon's square is one pixel smaller on each side and moved 3 to the right: in a row 20
    // high it is 18 by 18, 4 from the left and 1 from the top.
    DrawFileIcon(canvas, application->path,
        QRect(row.left(), row.top(), side, side).adjusted(1, 1, -1, -1).translated(3, 0));
    DrawOneLineOfText(TextContext::openWith, application->name, canvas,
        row.left() + kOpenWithNameIndent, row.top() + row.height(), false, false, selected);
}

void DrawFileIcon(const CellCanvas& canvas, const QString& path, const QRect& rect)
{
    FSRef file;
    const QByteArray bytes = QFile::encodeName(path);
    // The path is turned into a file reference only after the cheap tests; a path that gives no
    // reference, as for a file that is gone, draws nothing.
    if (path.isEmpty() || rect.isEmpty()
        || FSPathMakeRef(reinterpret_cast<const UInt8*>(bytes.constData()), &file, nullptr)
            != noErr)
        return;
    const xtrect drawn = xtRectOf(rect);
    Host<XTOp::gfxPlotFileIcon>(canvas.context, &file, &drawn);
}

void DrawThumbnailInRow(const CellCanvas& canvas, boxid32 box, bool hasFile, const QRect& rect)
{
    if (!hasFile || rect.isEmpty() || drawsOutsideItem(canvas))
        return;
    // Looked up only after the tests above, so a cell outside the clip asks for no thumbnail. The
    // size is part of the request, as list and grid draw the same box at different sizes.
    const KeptThumbnail* thumbnail = ThumbnailOfBox(box, rect.size());
    if (!thumbnail || !thumbnail->image)
        return;
    // The fitted rectangle is relative to the thumbnail's own area, so it is moved to where the
    // cell lies.
    const xtrect drawn = xtRectOf(thumbnail->fitted.translated(rect.topLeft()));
    Host<XTOp::gfxDrawImage>(canvas.context, thumbnail->image, &drawn);
}

void DrawOneLineOfText(TextContext context, const LocalString& text, const CellCanvas& canvas,
    std::int32_t h, std::int32_t bottom, bool italic, bool bold, bool white)
{
    if (drawsOutsideItem(canvas))
        return;
    // The list's row height is passed for each context, the grid and the open-with panel included.
    const TextStyle style = TextStyleOf(context, listRowHeight());
    QXStringRef family = NewHostString(QStringLiteral("Lucida Grande"));
    Host<XTOp::gfxSetFont>(canvas.context, family, style.points,
        std::int16_t(((bold || style.bold) ? XD_GFX_BOLD : 0) | (italic ? XD_GFX_ITALIC : 0)));
    // Both host strings made here belong to this function and are released once the host call that
    // uses them returns.
    Host<XTOp::stringRelease>(family);
    setColor(canvas, white ? QColor(Qt::white) : style.color);
    QXStringRef drawn = NewHostString(text.toQString());
    Host<XTOp::gfxDrawText>(
        canvas.context, drawn, std::int16_t(h), std::int16_t(bottom - style.raise));
    Host<XTOp::stringRelease>(drawn);
}

} // namespace carbon
