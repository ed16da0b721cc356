/*
 * Checks how the Window functions that take the script's answers turn nested lists into the flat
 * global tables of pages, spreads and master spreads, and into the document paths and status. Each
 * test calls them directly with hand-made lists, without InDesign or a browser window, and then
 * reads the globals. An outer list entry stands for one page or spread, the inner list for the
 * graphic ids on it, and positions count from 1. Pages, spreads and paths replace what was stored
 * before, while master spreads add up over calls.
 */
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/window/Window.h"

#include <QVariantList>

#include <gtest/gtest.h>

namespace {

class Window7Callbacks : public ::testing::Test {
protected:
    // The tables are program-wide, so they are loaded anew on both sides of a test: entries left
    // by one would upset the sizes the next one expects.
    void SetUp() override { LoadApplicationCGlobals(); }
    void TearDown() override { LoadApplicationCGlobals(); }
};

// Ids first to first + count - 1: idRange(19991, 20) gives 19991 to 20010.
QVariantList idRange(qint64 first, qint64 count)
{
    QVariantList ids;
    for (qint64 id = first; id < first + count; ++id)
        ids.append(id);
    return ids;
}

TEST_F(Window7Callbacks, PagesTakeTheirNamesAndSectionPrefixes)
{
    // A leftover entry that the store must drop; if it were kept, the size below would be 4.
    G_PAGEINFOREC.append({ 9, 999, "old", "" });
    // Three pages of ids but names for two: the third is not a page. The second page has no
    // section prefix; the ids may come as texts.
    Window::StorePageInfo(
        QVariantList { QVariantList { 10, 11 }, QVariantList { "12" }, QVariantList { 13 } },
        { "1", "ii" }, QVariantList { QVariantList { "A-" }, QVariantList {} });

    ASSERT_EQ(G_PAGEINFOREC.size(), 3);
    const PageInfoRec expected[]
        = { { 1, 10, "1", "A-" }, { 1, 11, "1", "A-" }, { 2, 12, "ii", "" } };
    for (qint64 i = 0; i < 3; ++i) {
        EXPECT_EQ(G_PAGEINFOREC[i].pagePosition, expected[i].pagePosition) << i;
        EXPECT_EQ(G_PAGEINFOREC[i].graphicID, expected[i].graphicID) << i;
        EXPECT_EQ(G_PAGEINFOREC[i].pageName, expected[i].pageName) << i;
        EXPECT_EQ(G_PAGEINFOREC[i].sectionPrefix, expected[i].sectionPrefix) << i;
    }

    // Fewer id lists than names: the pages without one hold nothing.
    Window::StorePageInfo({}, { "1", "2" }, {});
    EXPECT_EQ(G_PAGEINFOREC.size(), 0);
}

TEST_F(Window7Callbacks, SpreadsAreReplacedAndMastersAdded)
{
    G_SPREADINFOREC.append({ 5, 999, 5 });
    Window::StoreDocumentSpreadInfo(QVariantList { QVariantList { 20 }, QVariantList { 21, 22 } },
        QVariantList { QVariantList { 1 }, QVariantList { "4" } });
    ASSERT_EQ(G_SPREADINFOREC.size(), 3);
    EXPECT_EQ(G_SPREADINFOREC[0].graphicID, 20);
    EXPECT_EQ(G_SPREADINFOREC[0].firstPageNumber, 1);
    EXPECT_EQ(G_SPREADINFOREC[2].spreadPosition, 2);
    EXPECT_EQ(G_SPREADINFOREC[2].firstPageNumber, 4);

    Window::StoreMasterSpreadInfo(
        QVariantList { QVariantList { 30 } }, QVariantList { QVariantList { "A-Master" } });
    // The empty first list adds no entry but still uses up position 1, so id 31 lands on position
    // 2.
    Window::StoreMasterSpreadInfo(
        QVariantList { QVariantList {}, QVariantList { 31 } }, QVariantList {});
    ASSERT_EQ(G_MASTERSPREADINFOREC.size(), 2);
    EXPECT_EQ(G_MASTERSPREADINFOREC[0].masterName, "A-Master");
    EXPECT_EQ(G_MASTERSPREADINFOREC[1].masterPosition, 2);
    EXPECT_EQ(G_MASTERSPREADINFOREC[1].graphicID, 31);
    EXPECT_EQ(G_MASTERSPREADINFOREC[1].masterName, "");
}

TEST_F(Window7Callbacks, EachTableStopsAfter19999Entries)
{
    // The limit counts entries over all pages: 15000 from the first and 4999 of the second fill
    // the table, so the last entry holds id 19999 on page 2.
    Window::StorePageInfo(
        QVariantList { idRange(1, 15000), idRange(15001, 6000) }, { "1", "2" }, {});
    EXPECT_EQ(G_PAGEINFOREC.size(), 19999);
    EXPECT_EQ(G_PAGEINFOREC[19998].graphicID, 19999);
    EXPECT_EQ(G_PAGEINFOREC[19998].pagePosition, 2);

    Window::StoreDocumentSpreadInfo(QVariantList { idRange(1, 20001) }, {});
    EXPECT_EQ(G_SPREADINFOREC.size(), 19999);

    Window::StoreMasterSpreadInfo(QVariantList { idRange(1, 19990) }, {});
    // Here the limit spans two calls: 19990 entries are there already, so 9 of these 20 ids fit.
    Window::StoreMasterSpreadInfo(QVariantList { idRange(19991, 20) }, {});
    EXPECT_EQ(G_MASTERSPREADINFOREC.size(), 19999);
    EXPECT_EQ(G_MASTERSPREADINFOREC[19998].graphicID, 19999);
}

TEST_F(Window7Callbacks, DocumentPathsAndStatus)
{
    QVariantList paths;
    for (int i = 0; i < 1200; ++i)
        paths.append(QStringLiteral("/docs/%1.indd").arg(i));
    Window::StoreDocumentsPaths(paths);
    EXPECT_EQ(G_NUMBEROFDOCUMENTS, 999);
    EXPECT_EQ(G_DOCUMENTPATH.size(), 999);
    EXPECT_EQ(G_DOCUMENTPATH.first(), "/docs/0.indd");
    EXPECT_EQ(G_DOCUMENTPATH.last(), "/docs/998.indd");

    Window::StoreDocumentsPaths({ "/docs/only.indd" });
    EXPECT_EQ(G_NUMBEROFDOCUMENTS, 1);
    EXPECT_EQ(G_DOCUMENTPATH, QStringList { "/docs/only.indd" });

    Window::StoreDocumentInfo("Brochure", 1, 4);
    EXPECT_EQ(G_DOCSTATUS.documentName, "Brochure");
    EXPECT_EQ(G_DOCSTATUS.horizontalUnits, 1);
    EXPECT_EQ(G_DOCSTATUS.verticalUnits, 4);

    Window::StoreLoadingDocumentGlobalsError(30486, "The document is damaged.");
    EXPECT_EQ(G_LOADINGERROR, 30486);
    EXPECT_EQ(G_LOADINGERRORMESSAGE, "The document is damaged.");

    // No window: no InDesign path to give.
    EXPECT_EQ(Window::GetCurrentInDesignAppPath(), "");
}

} // namespace
