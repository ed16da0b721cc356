// The link panel's plain rules: the summary's parts and order, name parts and swap names, the
// names a file can have and the chooser's custom area asked of the dialog.
#include "carbon/v5/LinkPanelRules.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

TEST(LinkPanelRules, TheSummaryCountsNoDiskFileBeforeStatusInItsOrder)
{
    struct Row {
        std::int32_t diskFile;
        std::int32_t status;
    };
    const struct {
        std::vector<Row> rows;
        const char* text;
    } cases[] = {
        { {}, "There are no pictures currently selected." },
        { { { 1, XT_CARBON_MODIFIED } }, "There is one picture currently selected (1 Modified)" },
        // A pasted picture reports OK, but it has no disk file.
        { { { 0, XT_CARBON_OK }, { 1, XT_CARBON_OK } },
            "There are 2 pictures currently selected (1 OK, 1 No Disk File)" },
        { { { 1, XT_CARBON_INUSE }, { 1, XT_CARBON_MISSING }, { 1, XT_CARBON_MODIFIED },
              { 1, XT_CARBON_MISSING }, { 1, XT_CARBON_OK } },
            "There are 5 pictures currently selected (1 OK, 2 Missing, 1 Modified, 1 Other "
            "Status)" },
    };
    for (const auto& c : cases) {
        SelectionTotals totals;
        for (const Row& row : c.rows)
            CountSelectedRow(totals, row.diskFile, row.status);
        EXPECT_EQ(SelectionSummaryText(totals), c.text);
    }
}

TEST(LinkPanelRules, SwapNamesByOption)
{
    const struct {
        const char* name;
        std::int32_t option;
        const char* extension;
        const char* wanted;
    } cases[] = {
        { "photo.jpg", kSameBaseName, "", "photo" },
        { "photo.jpg", kSameWholeName, "", "photo.jpg" },
        { "photo.jpg", kCustomExtension, "xyz", "photo.xyz" },
        { "photo.jpg", kCustomExtension, ".xyz", "photo.xyz" },
        { "archive.tar.gz", kSameBaseName, "", "archive.tar" },
        // The only dot first, or last: no extension to drop.
        { ".hidden", kSameBaseName, "", ".hidden" },
        { "trailing.", kSameBaseName, "", "trailing" },
        { "x", kCustomExtension, "tif", "x.tif" },
        { "", kSameBaseName, "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseStringForProperSwapName(c.name, c.option, c.extension), c.wanted) << c.name;
    EXPECT_EQ(GetFileNameComponents("photo.jpg").extension, "jpg");
    EXPECT_EQ(GetFileNameComponents(".hidden").extension, "");
}

TEST(LinkPanelRules, NamesAFileCanHave)
{
    EXPECT_TRUE(IsUsableFileName("photo.tif"));
    EXPECT_TRUE(IsUsableFileName(QString(255, u'a')));
    EXPECT_FALSE(IsUsableFileName(QString(254, u'a') + QChar(0xE9))) << "256 UTF-8 bytes";
    for (const QString& bad :
        { QString(), QStringLiteral("a/b.tif"), QStringLiteral("a") + QChar(0) })
        EXPECT_FALSE(IsUsableFileName(bad)) << bad.toStdString();
}

TEST(LinkPanelRules, TheCustomAreaIsAskedAndRaisedUnlessOfferedAgain)
{
    CustomAreaRequest request;
    request.offered = { 400, 20, 400, 20 };
    const xtrect first = CustomAreaAsked(request);
    EXPECT_EQ(first.right, 370);
    EXPECT_EQ(first.bottom, 430);
    // Offered less than asked: raised once; offered the same again: taken.
    request.offered = { 400, 20, 420, 300 };
    const xtrect raised = CustomAreaAsked(request);
    EXPECT_EQ(raised.right, 370);
    EXPECT_EQ(raised.bottom, 430);
    request.lastRight = 300;
    request.lastBottom = 420;
    const xtrect kept = CustomAreaAsked(request);
    EXPECT_EQ(kept.right, 300);
    EXPECT_EQ(kept.bottom, 420);
}

} // namespace
} // namespace carbon::v5
