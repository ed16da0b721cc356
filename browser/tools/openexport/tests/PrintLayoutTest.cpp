#include "browser/tools/openexport/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

PrintRequest request(qint64 code, bool portrait, QSizeF view, qreal rowHeight = 0)
{
    PrintRequest r;
    r.pageSizeCode = code;
    r.portrait = portrait;
    r.viewSize = view;
    r.sharedPaperSize = QSizeF(500, 700);
    r.rowHeight = rowHeight;
    return r;
}

} // namespace

TEST(PrintLayout, PaperOfEachCodeInTheChosenOrientation)
{
    const struct {
        qint64 code;
        bool portrait;
        QSizeF printed; // oriented
    } cases[] = {
        { exportPageSize::USLetter, true, { 612, 792 } },
        { exportPageSize::USLetter, false, { 792, 612 } },
        { exportPageSize::USLegal, true, { 612, 1008 } },
        { exportPageSize::A4, true, { 595.276, 841.89 } },
        { exportPageSize::B5, false, { 708.661, 498.898 } },
        { exportPageSize::Tabloid, true, { 792, 1224 } },
        { exportPageSize::PrintSettings, true, { 500, 700 } },
        { exportPageSize::PrintSettings, false, { 700, 500 } },
        { 9, true, { 500, 700 } },
        // One page the size of the view and its margins, portrait whatever the buttons say.
        { exportPageSize::ViewSize, false, { 1092, 3092 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const PrintLayout layout = LayoutForPrinting(request(c.code, c.portrait, { 1000, 3000 }));
        EXPECT_EQ(layout.orientedPaperSize(), c.printed);
        if (c.code == exportPageSize::ViewSize) {
            EXPECT_FALSE(layout.landscape);
            EXPECT_EQ(layout.scale, 1);
            EXPECT_EQ(layout.pages, (std::vector<PrintedPage> { { 0, 3000 } }));
        }
    }
    PrintRequest noView = request(exportPageSize::ViewSize, true, {});
    noView.viewSize.reset();
    EXPECT_EQ(LayoutForPrinting(noView).orientedPaperSize(), QSizeF(92, 92));
    EXPECT_EQ(LayoutForPrinting(noView).pages.size(), 1u);
}

TEST(PrintLayout, WideViewsShrinkToTheWidthAndLongOnesTakePages)
{
    // Letter portrait prints 520 by 700 points.
    const PrintLayout narrow
        = LayoutForPrinting(request(exportPageSize::USLetter, true, { 400, 1500 }));
    EXPECT_EQ(narrow.scale, 1); // never enlarged
    EXPECT_EQ(narrow.verticalOffset, 0);
    EXPECT_EQ(narrow.pages, (std::vector<PrintedPage> { { 0, 700 }, { 700, 700 }, { 1400, 100 } }));

    // Twice as wide as the paper: half size, so a page holds 1400 view points.
    const PrintLayout wide
        = LayoutForPrinting(request(exportPageSize::USLetter, true, { 1040, 2900 }));
    EXPECT_DOUBLE_EQ(wide.scale, 0.5);
    EXPECT_EQ(wide.pages.size(), 3u);
    EXPECT_EQ(wide.pages.back(), (PrintedPage { 2800, 100 }));

    // Pages end between rows of 32 points: 21 rows of 700 / 32.
    const PrintLayout rows
        = LayoutForPrinting(request(exportPageSize::USLetter, true, { 400, 1500 }, 32));
    EXPECT_EQ(rows.pages.front(), (PrintedPage { 0, 672 }));
    EXPECT_EQ(rows.pages.size(), 3u);

    // A view shorter than the page sits in its middle; an empty one gives one blank page.
    const PrintLayout shortView
        = LayoutForPrinting(request(exportPageSize::USLetter, true, { 400, 300 }));
    EXPECT_EQ(shortView.verticalOffset, 200);
    EXPECT_EQ(shortView.pages.size(), 1u);
    const PrintLayout empty = LayoutForPrinting(request(exportPageSize::A4, false, { 400, 0 }));
    EXPECT_EQ(empty.pages, (std::vector<PrintedPage> { { 0, 0 } }));
}
