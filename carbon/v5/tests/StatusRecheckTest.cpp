// The refresh of the listed pictures: a file changed since the scan, and a missing picture
// whose file is there again, are read again into both lists; an unchanged one is not.
#include "carbon/v5/StatusRecheck.h"

#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "tests/support/Printers.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace carbon::v5 {
namespace {

using test::AttributeText;
using test::HostedOrvella5;
using test::RowOfBox;

QByteArray tiffOfSize(int padding)
{
    return carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} })
        + QByteArray(padding, '\0');
}

TEST(StatusRecheck5, ChangedAndReappearingFilesAreReadAgain)
{
    testsupport::FixtureTree tree;
    tree.add("changing.tif", tiffOfSize(0));
    tree.add("steady.tif", tiffOfSize(0));
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    test::OpenLayoutOfBoxes(hosted, tree,
        { test::PictureBox(tree, 1, 1, "changing.tif", "TIFF"),
            test::PictureBox(tree, 2, 1, "returning.tif", "TIFF"),
            test::PictureBox(tree, 3, 2, "steady.tif", "TIFF") });
    test::ScanCurrentLayout();
    PictureLists<picinfo>& lists = Lists();
    // The display list holds the rows in another order.
    for (const std::int32_t row : { 2, 0, 1 })
        lists.display.append(lists.full[row]);
    ASSERT_EQ(AttributeText(RowOfBox(2), kLinkStatus), "Missing");
    const sim::quarkxpress::LiveHandles scanned = hosted.host->handles().live();

    g_selectionchanged = 0;
    CheckForPicStatusChange();
    EXPECT_EQ(g_selectionchanged, 0) << "nothing changed";

    tree.add("changing.tif", tiffOfSize(4096));
    QFile returning(tree.add("returning.tif", tiffOfSize(0)));
    ASSERT_TRUE(returning.open(QIODevice::ReadWrite));
    returning.setFileTime(hosted.host->documents().currentLayout()->findBox(2)->picture->modified,
        QFileDevice::FileModificationTime);
    returning.close();
    CheckForPicStatusChange();
    EXPECT_EQ(g_selectionchanged, 1);

    const struct {
        boxid32 box;
        QStringList texts; // status, size, resolution
    } expected[] = {
        { 1, { "Modified", "4K ", "300 dpi " } },
        { 2, { "OK", "0K ", "300 dpi " } },
        { 3, { "OK", "0K ", "300 dpi " } },
    };
    for (const auto& e : expected) {
        const std::int32_t rows[] = { lists.full.rowOfBox(e.box), lists.display.rowOfBox(e.box) };
        for (const std::int32_t row : rows) {
            const picinfo& record = row == rows[0] ? lists.full[row] : lists.display[row];
            QStringList texts;
            for (const std::int16_t attribute : { kLinkStatus, kFileSize, kResolution })
                texts << AttributeText(record, attribute);
            EXPECT_EQ(texts, e.texts) << e.box;
            EXPECT_EQ(record.header.refresh, 0);
        }
    }
    // Re-read rows and their twins release the host strings they replace.
    EXPECT_EQ(hosted.host->handles().live(), scanned);
}

} // namespace
} // namespace carbon::v5
