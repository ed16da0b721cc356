// What the panel shows of a found file: dates that cannot be read say so, and the path
// control's URLs give back the very path, however its names are spelled.
#include "browser/tools/search/FoundFileInfo.h"

#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

namespace {

TEST(FoundFileInfo, UnreadableDatesAreUnknown)
{
    testsupport::FixtureTree tree;
    const QString file = tree.add("boats.jpg", "x");
    ASSERT_TRUE(FileModifiedDate(file));
    EXPECT_NE(FormattedDateForList(FileModifiedDate(file)), "Unknown");
    for (const QString& path : { tree.path("gone.jpg"), QString() }) {
        EXPECT_FALSE(FileCreationDate(path));
        EXPECT_EQ(FormattedDateForList(FileModifiedDate(path)), "Unknown");
    }
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormattedDateForList(QDateTime(QDate(2024, 3, 2), QTime(10, 15)), german),
        german.toString(QDateTime(QDate(2024, 3, 2), QTime(10, 15)), QLocale::ShortFormat));
}

TEST(FoundFileInfo, ColorSpaceAndInformationText)
{
    testsupport::FixtureTree tree;
    const auto colorSpace
        = [](const QString& path) { return ColorSpaceString(path, MDItemCreate(path)); };
    EXPECT_EQ(colorSpace(QString()), "-");
    EXPECT_EQ(colorSpace(tree.add("notes.txt", "words")), "Unknown");
    EXPECT_EQ(colorSpace(tree.path("gone.tif")), "Unknown");
    EXPECT_EQ(
        FoundFileInfoText("JPEG image", "12 KB", "a", "b", "RGB"), "JPEG image\r12 KB\ra\rb\rRGB");
}

TEST(FoundFileInfo, PathControlURLsGiveBackThePath)
{
    const QString path = QStringLiteral("/Volumes/Job 100%25 #2/caf\u00E9?/a%20b.tif");
    const std::vector<PathComponent> components = PathComponentsOf(path);
    ASSERT_EQ(components.size(), 5u);
    EXPECT_EQ(components[0].title, "/");
    EXPECT_EQ(components[2].title, "Job 100%25 #2");
    EXPECT_EQ(components[4].title, "a%20b.tif");
    // Each component's URL, in its encoded form, decodes once to the path up to it.
    EXPECT_EQ(PathOfFileURL(components[4].url.toEncoded()), path);
    EXPECT_EQ(PathOfFileURL(components[2].url.toEncoded()), "/Volumes/Job 100%25 #2");
    EXPECT_EQ(PathOfFileURL(components[0].url.toEncoded()), "/");
    EXPECT_EQ(PathOfFileURL("file:///tmp/a%2520b"), "/tmp/a%20b");
    EXPECT_EQ(PathOfFileURL("https://example.com/a.tif"), "");
    EXPECT_EQ(PathOfFileURL("file:///bad%zz"), "");
    EXPECT_TRUE(PathComponentsOf("relative/a.tif").empty());
}

} // namespace
