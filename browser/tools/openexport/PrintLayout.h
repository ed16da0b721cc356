#pragma once

// How the list or grid view is laid out on paper when the picture list is printed to PDF:
// the paper of the chosen page size code in the chosen orientation, margins of 46 points, the
// view scaled down to the paper's width, cut into pages from the top (between rows where the
// view has them) and centred vertically when it is shorter than one page. Code 6 makes one
// portrait page the size of the view and the margins.

#include <QSizeF>

#include <optional>
#include <vector>

// "exportPageSize"
namespace exportPageSize {
enum : qint64 {
    USLetter = 0,
    USLegal = 1,
    A4 = 2,
    B5 = 3,
    Tabloid = 4,
    PrintSettings = 5, // the paper of the shared print settings
    ViewSize = 6,
};
} // namespace exportPageSize

inline constexpr qreal kPrintMargin = 46;

struct PrintRequest {
    std::optional<QSizeF> viewSize; // the printed view's bounds in points; none without one
    qint64 pageSizeCode = exportPageSize::USLetter;
    bool portrait = true; // "exportPortrait"; code 6 is always portrait
    QSizeF sharedPaperSize { 595, 842 }; // the shared print settings' paper, portrait
    // Pages are cut between rows of this height when one fits a page; 0 cuts anywhere.
    qreal rowHeight = 0;
};

struct PrintedPage {
    qreal top = 0; // the slice of the view the page shows, in view points
    qreal height = 0;

    bool operator==(const PrintedPage&) const = default;
};

struct PrintLayout {
    QSizeF paperSize; // as the paper is named: width at most height, except for code 6
    bool landscape = false;
    qreal scale = 1; // view points to paper points
    qreal verticalOffset = 0; // of the view's top below the top margin
    std::vector<PrintedPage> pages; // at least one

    // The paper as printed, turned for landscape.
    QSizeF orientedPaperSize() const;
    // The part of the oriented paper inside the margins.
    QSizeF printableSize() const;
};

// The paper of a page size code, portrait; the shared paper for codes 5 and any unknown one.
QSizeF PaperSizeForCode(qint64 pageSizeCode, const QSizeF& sharedPaperSize);

PrintLayout LayoutForPrinting(const PrintRequest& request);
