/*
 * Checks the functions that turn a picture's raw values into page keys and display texts. Each
 * call gets plain values and its result is compared with a literal, mostly through tables where a
 * new case is one more row. Only the resolution test touches shared state, the default QLocale,
 * and it ends by setting the system locale.
 */
#include "browser/core/PictureRecordTexts.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PictureRecordTexts, PageKeys)
{
    EXPECT_EQ(DocumentPageKey(3, "A-", "iii"), (PageKey { 3, "A-iii", false, false }));
    EXPECT_EQ(DocumentPageKey(1, "", "1"), (PageKey { 1, "1", false, false }));
    EXPECT_EQ(PasteboardPageKey(4), (PageKey { 4, "PB (4)", true, false }));
    EXPECT_EQ(PasteboardPageKey(-2), (PageKey { -2, "PB (-2)", true, false }));
    // Master spreads count up from -1000: index 1 gives -1000 + 1 = -999 and index 3 gives -997.
    // The last check below keeps even index 999 under page 1.
    EXPECT_EQ(MasterSpreadPageKey(1, "A-Master"), (PageKey { -999, "A-Master", false, true }));
    EXPECT_EQ(MasterSpreadPageKey(3, "C-Master"), (PageKey { -997, "C-Master", false, true }));
    EXPECT_EQ(PageKey {}, (PageKey { 0, "", false, false }));
    EXPECT_LT(MasterSpreadPageKey(999, "").pageNumber, DocumentPageKey(1, "", "1").pageNumber);
}

TEST(PictureRecordTexts, AngleAndScaling)
{
    EXPECT_EQ(AngleText(15), "15.0°");
    // -7.25 is exact in binary, so this is a true tie: it rounds away from zero, not to the even
    // -7.2.
    EXPECT_EQ(AngleText(-7.25f), "-7.3°");
    EXPECT_EQ(ScalingText(50, 50), "50.0%");
    EXPECT_EQ(ScalingText(75, 60), "75.0%\u2009×\u200960.0%");
}

TEST(PictureRecordTexts, NameIsTheLastPathComponent)
{
    // When nothing follows the last slash, the placeholder stands in for the name. A colon does
    // not split a POSIX name.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        { "/Volumes/Disk/Images/a.tif", "a.tif" },
        { "a.tif", "a.tif" },
        { "No Disk File", "No Disk File" },
        { "/Images/with:colon.tif", "with:colon.tif" },
        { "", "[Not a picture file]" },
        { "/Images/", "[Not a picture file]" },
        { "/", "[Not a picture file]" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureNameFromPosixPath(c.path), c.name) << c.path;
}

TEST(PictureRecordTexts, VolumeAndFolderOfTheHFSPath)
{
    // The folder is the component just before the file name, so "Disk:a.tif" gives the volume
    // again. A lone component counts as the volume and leaves no folder.
    const struct {
        const char* hfsPath;
        bool hasDiskFile;
        const char* volume;
        const char* folder;
    } cases[] = {
        { "Disk:Images:a.tif", true, "Disk", "Images" },
        { "Disk:Images:Scans:a.tif", true, "Disk", "Scans" },
        { "Disk:a.tif", true, "Disk", "Disk" },
        { "a.tif", true, "a.tif", "-" },
        { "", true, "-", "-" },
        { "Disk::a.tif", true, "Disk", "-" },
        { "Disk:Images:a.tif", false, "-", "-" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeFromHFSPath(c.hfsPath, c.hasDiskFile), c.volume) << c.hfsPath;
        EXPECT_EQ(FolderFromHFSPath(c.hfsPath, c.hasDiskFile), c.folder) << c.hfsPath;
    }
}

TEST(PictureRecordTexts, FinderLabelColours)
{
    const char* const names[]
        = { "None", "Gray", "Green", "Purple", "Blue", "Yellow", "Red", "Orange", "None" };
    // The label is the index into names, so the order of that table matters.
    for (qint64 label = 0; label <= 8; ++label)
        EXPECT_EQ(FinderLabelText(label), names[label]) << label;
    EXPECT_EQ(FinderLabelText(-1), "None");
    EXPECT_EQ(FinderLabelText(qint64(1) << 40), "None");
}

// Only a resolution a picture can have is written out.
TEST(PictureRecordTexts, ResolutionTextOnlyForFinitePositiveValues)
{
    QLocale::setDefault(QLocale::c());
    const struct {
        float resolution;
        const char* text;
    } cases[] = {
        { 300.0f, "300 dpi" },
        { 141.2f, "141 dpi" },
        { 0.0f, "-" },
        { -300.0f, "-" },
        { std::numeric_limits<float>::infinity(), "-" },
        { -std::numeric_limits<float>::infinity(), "-" },
        { std::numeric_limits<float>::quiet_NaN(), "-" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolutionText(c.resolution), c.text) << c.resolution;
    QLocale::setDefault(QLocale::system());
}

} // namespace
