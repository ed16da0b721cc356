/*
 * Computes paper, scale, offset and page slices for a printed view without drawing anything. The
 * paper is settled first, since the scale depends on its printable width and the slices on the
 * scale.
 */
#include "browser/tools/openexport/PrintLayout.h"

#include <algorithm>
#include <cmath>

QSizeF PrintLayout::orientedPaperSize() const
{
    return landscape ? paperSize.transposed() : paperSize;
}

QSizeF PrintLayout::printableSize() const
{
    const QSizeF paper = orientedPaperSize();
    // At least one point each way, so that paper smaller than its margins still gives a positive
    // scale and page slices that advance.
    return { std::max<qreal>(paper.width() - 2 * kPrintMargin, 1),
        std::max<qreal>(paper.height() - 2 * kPrintMargin, 1) };
}

QSizeF PaperSizeForCode(qint64 pageSizeCode, const QSizeF& sharedPaperSize)
{
    switch (pageSizeCode) {
    case exportPageSize::USLetter:
        return { 612, 792 };
    case exportPageSize::USLegal:
        return { 612, 1008 };
    case exportPageSize::A4:
        return { 595.276, 841.89 };
    case exportPageSize::B5:
        return { 498.898, 708.661 };
    case exportPageSize::Tabloid:
        return { 792, 1224 };
    default:
        return sharedPaperSize;
    }
}

PrintLayout LayoutForPrinting(const PrintRequest& request)
{
    PrintLayout layout;
    const QSizeF view = request.viewSize.value_or(QSizeF(0, 0));
    const bool onePage = request.pageSizeCode == exportPageSize::ViewSize;
    if (onePage) {
        // Taking the margins off again gives the view's own size, so it is neither scaled nor
        // centred.
        layout.paperSize = view + QSizeF(2 * kPrintMargin, 2 * kPrintMargin);
    } else {
        layout.paperSize = PaperSizeForCode(request.pageSizeCode, request.sharedPaperSize);
        layout.landscape = !request.portrait;
    }

    // Fitted to the width, never enlarged. The one page of code 6 holds the view whole.
    const QSizeF printable = layout.printableSize();
    if (view.width() > printable.width())
        layout.scale = printable.width() / view.width();

    const qreal scaledHeight = view.height() * layout.scale;
    if (scaledHeight < printable.height())
        layout.verticalOffset = (printable.height() - scaledHeight) / 2;

    // The page height in view points. On US Letter portrait, 520 by 700 points are printable; a
    // view 1040 wide gets scale 0.5 and a slice of 1400, which rows of 60 cut to 23 rows or 1380.
    qreal slice = printable.height() / layout.scale;
    if (request.rowHeight > 0 && request.rowHeight <= slice)
        slice = std::floor(slice / request.rowHeight) * request.rowHeight;
    // An empty view still gets one page, of height 0.
    for (qreal top = 0; top < view.height() || layout.pages.empty(); top += slice)
        layout.pages.push_back({ top, std::min(slice, std::max<qreal>(view.height() - top, 0)) });
    return layout;
}
