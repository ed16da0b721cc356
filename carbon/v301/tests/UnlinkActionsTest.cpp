// Version 3.01's unlink over the built host, read back from the host and the refreshed records:
// the name kept without volume or folder (missing), or no disk file; a picture without a disk
// file has no name to keep.
#include "carbon/v301/UnlinkActions.h"

#include "carbon/common/PictureLists.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v301/PictureScan.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "sim/quarkxpress/model/LinkStatus.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

using carbon::test::HostedOrvella301;
using sim::quarkxpress::LinkStatus;
using namespace v5;

TEST(UnlinkActions301, KeepTheNameOrLeaveNoDiskFile)
{
    const struct {
        std::int16_t answer;
        LinkStatus status; // of the unlinked box
        const char* path;
        std::int32_t diskFile; // of its refreshed record
    } cases[] = {
        { 1, LinkStatus::missing, "a.tif", kFileReached },
        { 2, LinkStatus::noDiskFile, "", kNoDiskFile },
        { 0, LinkStatus::ok, nullptr, kFileReached },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        testsupport::FixtureTree tree;
        tree.add("disk/a.tif", carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} }));
        HostedOrvella301 hosted(HostedOrvella301::Example::closed);
        v5::test::OpenLayoutOfBoxes(*hosted.host, tree,
            { v5::test::PictureBox(tree, 1, 1, "disk/a.tif", "TIFF"),
                v5::test::PictureBox(tree, 2, 1, "disk/a.tif", "TIFF") });
        ASSERT_EQ(InitializePictureListsInMemory<picinfo>(v401::GetNumberOfDocPictures()), noErr);
        BuildFullPictureList();
        v401::BuildDisplayPictureList(true, true);
        PictureLists<picinfo>& lists = PicLists<picinfo>();
        const std::int32_t row = lists.display[0].header.boxID == 1 ? 0 : 1;

        UnlinkPictures({ row }, c.answer);
        const auto box = [&](boxid32 id) {
            return *hosted.host->documents().currentLayout()->findBox(id)->picture;
        };
        EXPECT_EQ(sim::quarkxpress::linkStatus(box(1)), c.status);
        EXPECT_EQ(box(1).path, c.path ? QString(c.path) : tree.path("disk/a.tif"));
        EXPECT_EQ(box(2).path, tree.path("disk/a.tif")) << "not selected";
        const picinfo& record = lists.full[lists.full.rowOfBox(1)];
        EXPECT_EQ(record[kDiskFile].value[0], c.diskFile);
        EXPECT_EQ(record.header.refresh, 0);
        if (c.answer == 1) {
            EXPECT_EQ(record[kLinkStatus].value[0], XT_CARBON_MISSING);
            EXPECT_EQ(record[kName].text.toQString(), "a.tif");
            EXPECT_EQ(record.volume, 0);
            EXPECT_EQ(record.folder, 0);
            // Unlinked again, the name stays the name.
            UnlinkPictures({ row }, 1);
            EXPECT_EQ(box(1).path, "a.tif");
        }
        if (c.answer == 2) {
            // No file, no name to keep (the display list rebuilt, as the main dialog does).
            v401::BuildDisplayPictureList(true, true);
            UnlinkPictures({ lists.display[0].header.boxID == 1 ? 0 : 1 }, 1);
            EXPECT_EQ(sim::quarkxpress::linkStatus(box(1)), LinkStatus::noDiskFile);
        }
        EXPECT_TRUE(hosted.host->errorReports().isEmpty());
    }
}

} // namespace
} // namespace carbon::v301
