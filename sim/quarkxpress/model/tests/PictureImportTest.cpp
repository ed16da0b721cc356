// What the host reads from picture files when it imports them, and the example project
// agreeing with its files.
#include "sim/quarkxpress/model/PictureImport.h"

#include "sim/quarkxpress/model/LinkStatus.h"
#include "sim/quarkxpress/model/ProjectJson.h"
#include "sim/quarkxpress/tools/PrepareExample.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace sim::quarkxpress {
namespace {

// The pictures are made here, so each expected value follows from what the test itself set.
TEST(PictureImport, ReadsTypeResolutionColourSpaceAndSize)
{
    testsupport::FixtureTree tree;
    QImage rgb(QSize(300, 150), QImage::Format_RGB32);
    rgb.fill(Qt::red);
    // PNG stores dots per metre as whole numbers: 11811 x 0.0254 is 299.9994 dpi, so the 300
    // expected below needs the import to round.
    rgb.setDotsPerMeterX(11811); // 300 dpi
    rgb.setDotsPerMeterY(11811);
    const QString png = tree.path("wide.png");
    ASSERT_TRUE(rgb.save(png, "PNG"));
    const QString jpeg = tree.path("gray.jpg");
    // The conversion leaves a single channel for the JPEG to store, which the Gray check relies
    // on. It also carries the 300 dpi over, so the resolution is set again.
    QImage gray = rgb.convertToFormat(QImage::Format_Grayscale8);
    gray.setDotsPerMeterX(5906); // 150 dpi
    gray.setDotsPerMeterY(5906);
    ASSERT_TRUE(gray.save(jpeg, "JPEG"));
    const QString named = tree.add("fake.jpg", "not a picture at all");

    const auto wide = importPicture(png);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->fileType, FourCC("PNGf"));
    EXPECT_EQ(wide->resolution, 300);
    EXPECT_EQ(wide->colorSpace, *colorSpaceCode("RGB"));
    // 300 pixels x 72 / 300 is 72 points, and 150 pixels give 36. The size has to come from the
    // rounded resolution, as 299.9994 dpi would give about 72.00014.
    EXPECT_EQ(wide->size, QSizeF(72, 36)); // points at 300 dpi
    const auto grey = importPicture(jpeg);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->fileType, FourCC("JPEG"));
    EXPECT_EQ(grey->resolution, 150);
    EXPECT_EQ(grey->colorSpace, *colorSpaceCode("Gray"));
    EXPECT_FALSE(importPicture(named)); // the name says JPEG, the contents say nothing
    EXPECT_FALSE(importPicture(tree.path("none.png")));
}

// Imports every picture file the example names and compares the result with the project's own
// record, so a file changed without its record fails here.
TEST(PictureImport, TheExampleRecordsWhatItsFilesHold)
{
    auto read = readProject(QStringLiteral(ORVELLA_EXAMPLES_DIR "/Catalogue.qxp"));
    ASSERT_TRUE(std::holds_alternative<Project>(read));
    for (const Layout& layout : std::get<Project>(read).layouts) {
        for (const Box& box : layout.boxes()) {
            // A picture with no path has no file to import again.
            if (!box.picture || box.picture->path.isEmpty())
                continue;
            // Adds the box id to a failure, which would otherwise not tell which picture
            // disagrees.
            SCOPED_TRACE(box.id);
            const auto imported = importPicture(box.picture->path);
            ASSERT_TRUE(imported);
            EXPECT_EQ(imported->fileType, box.picture->fileType);
            EXPECT_EQ(imported->colorSpace, box.picture->colorSpace);
            EXPECT_EQ(imported->resolution, box.picture->resolution);
            EXPECT_EQ(imported->size, box.picture->size);
        }
    }
}

// Prepares the example three times: into a new folder, into the same folder again, and into a
// folder that holds someone else's file.
TEST(PrepareExample, GivesTheStatusesTheManifestIntends)
{
    testsupport::FixtureTree tree;
    const auto prepared
        = prepareQuarkXPressExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"));
    ASSERT_TRUE(std::holds_alternative<QStringList>(prepared))
        << std::get<QString>(prepared).toStdString();
    // value(0) gives an empty path for an empty list, so the failure shows up in the check below
    // and not as an index out of range.
    auto read = readProject(std::get<QStringList>(prepared).value(0));
    ASSERT_TRUE(std::holds_alternative<Project>(read));
    const Layout& print = std::get<Project>(read).layouts[0];
    const std::pair<BoxId, LinkStatus> expected[] = { { 101, LinkStatus::ok },
        { 103, LinkStatus::modified }, { 104, LinkStatus::missing }, { 108, LinkStatus::ok },
        { 112, LinkStatus::embedded }, { 113, LinkStatus::noDiskFile } };
    for (const auto& [box, status] : expected)
        EXPECT_EQ(linkStatus(*print.findBox(box)->picture), status) << box;
    // The pictures must lie in the prepared copy; paths still leading to the examples folder would
    // fail here.
    EXPECT_TRUE(print.findBox(101)->picture->path.startsWith(tree.path("work")));

    // A folder it made is renewed, its earlier copy gone; any other that is not empty is
    // refused and left as it is.
    tree.add("work/notes.txt", "mine");
    // The added file does not stop the second run, and its absence afterwards shows that the
    // folder was emptied, not just written over.
    EXPECT_TRUE(std::holds_alternative<QStringList>(
        prepareQuarkXPressExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("work"))));
    EXPECT_FALSE(QFile::exists(tree.path("work/notes.txt")));
    const QString kept = tree.add("mine/notes.txt", "mine");
    const auto refused
        = prepareQuarkXPressExample(QStringLiteral(ORVELLA_EXAMPLES_DIR), tree.path("mine"));
    ASSERT_TRUE(std::holds_alternative<QString>(refused));
    EXPECT_TRUE(
        std::get<QString>(refused).contains("is not empty, and not a folder this tool made"));
    // Hidden entries are listed too, so anything the refused run had left behind, even a dot file,
    // would break the match.
    EXPECT_EQ(
        QDir(tree.path("mine")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
        QStringList { "notes.txt" });
}

} // namespace
} // namespace sim::quarkxpress
