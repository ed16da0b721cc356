/*
 * Prints the list or the grid view to a PDF file. Each view is first described by a PrintableView:
 * its size, its row height and a function that draws a slice of it in view coordinates.
 * PrintViewToPDF lays that size out on paper, then for each page sets clip and transform and calls
 * the draw function. The PDF is built in memory and reaches the path only when complete.
 */
#include "browser/tools/openexport/ViewPrinting.h"

#include "browser/views/PictureCellDelegate.h"
#include "browser/views/PictureGridView.h"
#include "browser/views/PictureListModel.h"
#include "platform/appkit/DataFile.h"

#include <QBuffer>
#include <QFont>
#include <QHeaderView>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <cmath>
#include <memory>

namespace {

// One view point is one paper point.
constexpr int kPointsPerInch = 72;

// A column as drawn: the logical index finds its cell in the model, while left and width place it
// in the header's coordinates, which do not depend on scrolling.
struct ListColumn {
    int logical;
    int left;
    int width;
};

std::vector<ListColumn> visibleColumns(const QHeaderView& header)
{
    std::vector<ListColumn> columns;
    // Goes by visual position, so columns the user has moved are taken in the order shown.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical) && header.sectionSize(logical) > 0)
            columns.push_back(
                { logical, header.sectionPosition(logical), header.sectionSize(logical) });
    }
    return columns;
}

// Printed text is shaped without ligatures: a PDF reader gives back each joined glyph as one
// character ("ﬁ" for "fi"), so a name could not be searched for or copied from the report.
QFont unjoined(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

QPageSize pageSizeOf(const QSizeF& points)
{
    // An exact match keeps a size close to a standard one from being replaced by that standard
    // size.
    return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

} // namespace

PrintableView PrintableListView(const QTableView& table)
{
    // A model and cells of its own, so that the selection is not printed.
    auto model = std::make_shared<PictureListModel>();
    model->setShowsSelection(false);
    model->reload();
    auto cells = std::make_shared<PictureCellDelegate>(*model);
    // The new delegate takes over the thumbnail setting of the one on screen; a table with another
    // kind of delegate leaves it at its default.
    if (const auto* shown = qobject_cast<const PictureCellDelegate*>(table.itemDelegate()))
        cells->setDrawOneThumbnail(shown->drawOneThumbnail());
    const std::vector<ListColumn> columns = visibleColumns(*table.horizontalHeader());
    // One height serves for every row, and it is at least 1 because the draw function divides by
    // it.
    const int rowHeight = std::max(table.verticalHeader()->defaultSectionSize(), 1);
    const int rows = model->rowCount();
    QStyleOptionViewItem prototype;
    prototype.initFrom(&table);
    prototype.font = unjoined(table.font());

    PrintableView view;
    view.size = QSizeF(table.horizontalHeader()->length(), qreal(rows) * rowHeight);
    view.rowHeight = rowHeight;
    // The delegate was made from a reference to the model, so the function holds both to keep them
    // alive for as long as it can be called.
    view.draw = [model, cells, columns, rowHeight, rows, prototype](
                    QPainter& painter, qreal top, qreal height) {
        // Rows the slice only touches are included. A slice from 1380 with height 1380 and rows of
        // 60 draws rows 23 to 45.
        const int first = std::max(int(top / rowHeight), 0);
        const int last = std::min(int(std::ceil((top + height) / rowHeight)), rows);
        QStyleOptionViewItem option = prototype;
        for (int row = first; row < last; ++row) {
            for (const ListColumn& column : columns) {
                option.rect = QRect(column.left, row * rowHeight, column.width, rowHeight);
                cells->paint(&painter, option, model->index(row, column.logical));
            }
        }
    };
    return view;
}

PrintableView PrintableGridView(PictureGridView& grid)
{
    const qint64 rowSize = std::max<qint64>(grid.gridLayout().rowSize, 1);
    PrintableView view;
    view.size = grid.documentSize();
    view.rowHeight = qreal(rowSize);
    // The grid is captured by reference and must outlive the returned view, unlike the list's
    // model and delegate, which are shared.
    view.draw = [&grid, rowSize](QPainter& painter, qreal top, qreal height) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(unjoined(grid.font()));
        // For rows of 200, a slice from 0 with height 600 passes rows 0 and 3; whatever is drawn
        // beyond the slice is cut off by the clip in PrintViewToPDF.
        grid.drawDocumentRows(
            painter, qint64(top) / rowSize, qint64(std::ceil(top + height)) / rowSize, false);
    };
    return view;
}

QSizeF SharedPrintSettingsPaperSize()
{
    const QPrinter printer;
    // A page layout keeps the page size apart from the orientation, so this is the paper before
    // turning, as PrintRequest expects it.
    return printer.pageLayout().pageSize().size(QPageSize::Point);
}

PrintOutcome PrintViewToPDF(const PrintableView* view, PrintRequest request, const QString& path,
    const PrintProgress& progress, QString* error)
{
    // View size and row height in the caller's request are overwritten here. Without a view the
    // layout still has a page, and it is printed blank.
    if (view)
        request.viewSize = view->size;
    else
        request.viewSize.reset();
    request.rowHeight = view ? view->rowHeight : 0;
    const PrintLayout layout = LayoutForPrinting(request);

    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends painter and writer, which completes the PDF in the buffer before it
        // is written to the file.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPointsPerInch);
        writer.setPageLayout(QPageLayout(pageSizeOf(layout.paperSize),
            layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(kPrintMargin, kPrintMargin, kPrintMargin, kPrintMargin), QPageLayout::Point));
        QPainter painter(&writer);
        if (!painter.isActive()) {
            if (error)
                *error = QStringLiteral("The PDF could not be made.");
            return PrintOutcome::Failed;
        }
        const QSizeF printable = layout.printableSize();
        for (std::size_t i = 0; i < layout.pages.size(); ++i) {
            // Asked before each page with its index from 0. Canceling leaves the path untouched,
            // as the file is written only after the last page.
            if (progress && !progress(i, layout.pages.size()))
                return PrintOutcome::Canceled;
            // The first page already exists once the painter is active.
            if (i > 0)
                writer.newPage();
            const PrintedPage& page = layout.pages[i];
            if (!view || page.height <= 0)
                continue;
            painter.save();
            // Set before the transform, so in paper points from the corner inside the margins; the
            // second clip is in view points and keeps rows drawn past the slice off this page.
            painter.setClipRect(QRectF(QPointF(0, 0), printable));
            painter.translate(0, layout.verticalOffset);
            painter.scale(layout.scale, layout.scale);
            // Together the steps place view point y at verticalOffset + (y - top) * scale: with
            // top 1380, scale 0.5 and no offset, 1440 lands at 30.
            painter.translate(0, -page.top);
            painter.setClipRect(
                QRectF(0, page.top, view->size.width(), page.height), Qt::IntersectClip);
            view->draw(painter, page.top, page.height);
            painter.restore();
        }
    }
    return appkit::writeToFileAtomically(pdf, path, error) ? PrintOutcome::Written
                                                           : PrintOutcome::Failed;
}
