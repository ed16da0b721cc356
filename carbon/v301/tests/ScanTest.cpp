// Version 3.01's scan: files whose names share their first 63 bytes stay two pictures when
// duplicates are merged, where two boxes of one file become one row; the dimensions of a unit
// row the menu has not are in the document's units.
#include "carbon/common/DialogRecords.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/HostedCarbon.h"
#include "carbon/v301/Orvella301Records.h"
#include "carbon/v301/PictureScan.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "tests/support/RecordingApplications.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

using carbon::test::HostedOrvella301;
using namespace v5;

// Three boxes use two files: boxes 2 and 4 show one, box 3 the other. Merging may join the first
// two but must keep box 3 apart, although the two long names begin alike.
TEST(Scan301, FilesSharingTheirFirst63BytesStayTwoWhenDuplicatesAreMerged)
{
    testsupport::FixtureTree tree;
    const QString stem(60, u'a');
    for (const char* end : { "-one.tif", "-two.tif" })
        testsupport::writeFile(tree.path(stem + end), "II*\0");
    const QJsonArray boxes { v5::test::PictureBox(tree, 2, 1, stem + "-one.tif", "TIFF"),
        v5::test::PictureBox(tree, 3, 1, stem + "-two.tif", "TIFF"),
        v5::test::PictureBox(tree, 4, 2, stem + "-one.tif", "TIFF") };
    HostedOrvella301 hosted(HostedOrvella301::Example::closed);
    v5::test::OpenLayoutOfBoxes(*hosted.host, tree, boxes);
    // The count is of boxes, not of files, so it is 3 before anything is merged. The lists are
    // allocated for that number, which is enough with or without merging.
    const std::int32_t count = v401::GetNumberOfDocPictures();
    ASSERT_EQ(count, 3);
    ASSERT_EQ(InitializePictureListsInMemory<picinfo>(count), noErr);
    BuildFullPictureList();
    // With false as the second argument the boxes of one file share a row; the other tests here
    // pass true.
    v401::BuildDisplayPictureList(true, false);
    QList<boxid32> listed;
    for (std::int32_t row = 0; row < Lists().display.count(); ++row)
        listed << Lists().display[row].header.boxID;
    // The merged row carries the first box of its file, so 2 stands for itself and for box 4 on
    // the second page.
    EXPECT_EQ(listed, (QList<boxid32> { 2, 3 }));
}

TEST(Scan301, AUnitRowTheMenuHasNotShowsTheDocumentsUnits)
{
    testsupport::FixtureTree tree;
    testsupport::writeFile(tree.path("a.tif"), "II*\0");
    HostedOrvella301 hosted(HostedOrvella301::Example::closed);
    v5::test::OpenLayoutOfBoxes(
        *hosted.host, tree, QJsonArray { v5::test::PictureBox(tree, 2, 1, "a.tif", "TIFF") });
    // The same steps as in the test above, through the records interface the dialog uses: allocate
    // for the counted pictures, build the full list, then the display list from it.
    DialogRecords& records = Orvella301Records();
    ASSERT_EQ(records.allocate(records.countPictures()), noErr);
    records.buildFullList();
    records.buildDisplayList(true, true);
    ASSERT_EQ(records.displayCount(), 1);
    // Sets the unit and asks for the text again, so each call must follow the preference as it is
    // now and not a text kept from before.
    const auto dimensions = [&](std::int64_t row) {
        UserPrefs().setInteger(PrefItem::dimensionsUnit, row);
        return records.attributeText(0, kDimensions).toQString();
    };
    const QString document = dimensions(0);
    // Makes sure that the text to compare with is a real pair of dimensions. Two empty texts would
    // otherwise count as equal below.
    EXPECT_TRUE(document.contains(" x ")) << document.toStdString();
    EXPECT_NE(dimensions(2), document); // inches, not the layout's millimetres
    // Rows 1 and 7 give the same text as row 0, while row 2 above differs, which shows that the
    // preference is looked at and not ignored.
    EXPECT_EQ(dimensions(1), document);
    EXPECT_EQ(dimensions(7), document);
}

TEST(Scan301, ABoxOnThePasteboardHasADaggerBeforeItsPagesLabel)
{
    testsupport::FixtureTree tree;
    testsupport::writeFile(tree.path("a.tif"), "II*\0");
    // Both boxes belong to page 1 and show the same file, so the placement is the one thing that
    // can make their labels differ.
    QJsonObject beside = v5::test::PictureBox(tree, 3, 1, "a.tif", "TIFF");
    beside.insert("placement", QJsonObject { { "pasteboard", 1 } });
    HostedOrvella301 hosted(HostedOrvella301::Example::closed);
    v5::test::OpenLayoutOfBoxes(*hosted.host, tree,
        QJsonArray { v5::test::PictureBox(tree, 2, 1, "a.tif", "TIFF"), beside });
    DialogRecords& records = Orvella301Records();
    ASSERT_EQ(records.allocate(records.countPictures()), noErr);
    records.buildFullList();
    records.buildDisplayList(true, true);
    ASSERT_EQ(records.displayCount(), 2);
    QStringList pages;
    for (std::int32_t row = 0; row < 2; ++row)
        pages << records.attributeText(row, kPage).toQString();
    // The escape takes exactly four hexadecimal digits, so this is the dagger U+2020 followed by
    // the digit 1.
    EXPECT_EQ(pages, (QStringList { "1", QStringLiteral("\u20201") }));
}

} // namespace
} // namespace carbon::v301
