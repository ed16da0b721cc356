/*
 * Checks path conversion between the slash-separated POSIX form and the colon-separated HFS form,
 * in both directions. The conversion functions take only a path and find the volumes in shared
 * state, so a test must keep an InstalledVolumeTable alive while it calls them. Input with no
 * counterpart gives std::nullopt.
 */
#include "platform/filemanager/HFSPath.h"

#include "platform/filemanager/tests/InstalledVolumeTable.h"

#include <gtest/gtest.h>

namespace {

// The returned object can be neither copied nor moved. It is built directly in the caller's
// variable, so the table stays installed until the test ends.
InstalledVolumeTable twoVolumesNested()
{
    return InstalledVolumeTable({ { "/", "System" }, { "/media/disk", "Photos" },
        { "/media/disk/inner", "Inner" }, { "/srv/a:b", "a:b" } });
}

TEST(HFSPath, RoundTrips)
{
    const auto installed = twoVolumesNested();
    const struct {
        const char* posix;
        const char* hfs;
    } cases[] = {
        { "/", "System:" },
        { "/etc/hosts", "System:etc:hosts" },
        { "/media/disk", "Photos:" },
        { "/media/disk/Job 12/pic:1.jpg", "Photos:Job 12:pic/1.jpg" },
        { "/media/disk/inner/a/b", "Inner:a:b" },
        { "/media/diskette/x", "System:media:diskette:x" },
        { "/srv/a:b/x/y", "a/b:x:y" },
        { "/srv/a:b", "a/b:" },
    };
    // Both directions use the same row, so a path that needs cleaning cannot stand here.
    for (const auto& c : cases) {
        EXPECT_EQ(HFSPathFromPOSIXPath(c.posix), QString(c.hfs)) << c.posix;
        EXPECT_EQ(POSIXPathFromHFSPath(c.hfs), QString(c.posix)) << c.hfs;
    }
}

TEST(HFSPath, POSIXPathsAreCleanedAndBadOnesGiveNothing)
{
    const auto installed = twoVolumesNested();
    EXPECT_EQ(HFSPathFromPOSIXPath("/media/disk//Job/./x/"), QString("Photos:Job:x"));
    EXPECT_EQ(HFSPathFromPOSIXPath("/media/disk/inner/../b"), QString("Photos:b"));
    for (const QString& bad : { QString(), QString("relative/x.jpg"), QString("x.jpg"),
             QString("/media/disk/a") + QChar(0) + "b" })
        EXPECT_EQ(HFSPathFromPOSIXPath(bad), std::nullopt) << bad.toStdString();

    // Replaces the table installed above. With no volume at "/", "/etc/hosts" lies under no mount
    // point.
    const InstalledVolumeTable noRoot(
        std::vector<filemanager::Volume> { { "/media/disk", "Photos" } });
    EXPECT_EQ(HFSPathFromPOSIXPath("/etc/hosts"), std::nullopt);
}

TEST(HFSPath, HFSPathsThatCannotBeMadePOSIX)
{
    const auto installed = twoVolumesNested();
    EXPECT_EQ(POSIXPathFromHFSPath("Photos:Job:"), QString("/media/disk/Job"));
    // Volume names match by case, and one trailing colon is the most a path may have.
    for (const QString& bad :
        { QString(), QString("Photos"), QString(":Photos:x"), QString("Unknown:x"),
            QString("photos:x"), QString("Photos::x"), QString("Photos:Job::"),
            QString("Photos:..:etc"), QString("Photos:."), QString("Photos:a") + QChar(0) })
        EXPECT_EQ(POSIXPathFromHFSPath(bad), std::nullopt) << bad.toStdString();
}

} // namespace
