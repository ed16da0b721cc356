// Version 3.01's relink of one box through its picture-file record, read back from the built
// host: the new location and full path with the host's own fields kept, the bare name of an
// unlink, the host's refusals shown and returned, and a record written back unchanged that
// changes nothing.
#include "carbon/v301/PictureFileRelink.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/tests/PictureFileFixtures.h"
#include "carbon/v301/PictureScan.h"
#include "carbon/v301/UnlinkActions.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v5/tests/ScanFixture.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/xtkit/XTPictureFile.h"
#include "sim/quarkxpress/model/LinkStatus.h"
#include "tests/support/Printers.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace carbon::v301 {
namespace {

using carbon::test::HostedOrvella301;
using sim::quarkxpress::LinkStatus;
using xtkit::XTOp;

using Record = std::array<std::uint8_t, XT_PICFILE_SIZE>;

// A host with one open layout whose box 1 is linked to old/a.tif, while new/b.tif lies ready as a
// target. The tree is declared before the host, so it is destroyed after it and the files are
// there as long as the host runs.
struct Relinking {
    testsupport::FixtureTree tree;
    HostedOrvella301 hosted { HostedOrvella301::Example::closed };
    Relinking()
    {
        tree.add("old/a.tif", carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} }));
        tree.add("new/b.tif", carbon::test::TIFFBytes({ true, 1, 2, 2, { { 300, 1 } }, {} }));
        v5::test::OpenLayoutOfBoxes(
            *hosted.host, tree, { v5::test::PictureBox(tree, 1, 1, "old/a.tif", "TIFF") });
    }
    // Looks the box up on each call and returns the host's own picture, not a copy, so a test sees
    // what the last write did. It relies on box 1 being in the current layout.
    sim::quarkxpress::Picture& picture()
    {
        return *hosted.host->documents().currentLayout()->findBox(1)->picture;
    }
    // The record the host gives with a copy of box 1.
    Record record()
    {
        xtcarbonboxrec* copy = nullptr;
        Record bytes {};
        EXPECT_EQ(Host<XTOp::boxRecordCopy32>(boxid32(1), &copy), XT_NOERR);
        // EXPECT_EQ doesn't end the function, so a failed copy gets here with null; zeros are
        // returned instead of reading through it.
        if (!copy)
            return bytes;
        EXPECT_EQ(copy->haspicfile, 1);
        // The bytes must be taken out before the dispose below, since the record is reached
        // through the copy.
        std::memcpy(bytes.data(), copy->picfile, XT_PICFILE_SIZE);
        Host<XTOp::boxRecordDispose32>(copy);
        return bytes;
    }
    // Box 1's copy written back with its record changed by `change`.
    template <class Change> XTError writeBack(Change change)
    {
        xtcarbonboxrec* copy = nullptr;
        EXPECT_EQ(Host<XTOp::boxRecordCopy32>(boxid32(1), &copy), XT_NOERR);
        change(copy->picfile);
        // The result is held until the copy is disposed of, so a refused write releases it as
        // well.
        const XTError result = Host<XTOp::boxRecordWrite32>(copy, boxid32(1), std::uint8_t(1));
        Host<XTOp::boxRecordDispose32>(copy);
        return result;
    }
};

// Also used for new/not-there.tif, where the folder exists but the file doesn't; volume, folder
// and name are still needed there.
FSSpec specOf(const QString& path)
{
    FSSpec spec;
    FSSpecForPath(path, &spec);
    return spec;
}

// Equal over [offset, offset + length).
bool sameBytes(const Record& a, const Record& b, int offset, int length)
{
    return std::memcmp(a.data() + offset, b.data() + offset, std::size_t(length)) == 0;
}

TEST(PictureFileRelink301, TheNewLocationAndPathAreWrittenAndTheHostsFieldsKept)
{
    // The second target has no file: the relink must succeed all the same and leave the picture
    // missing.
    for (const char* target : { "new/b.tif", "new/not-there.tif" }) {
        SCOPED_TRACE(target);
        Relinking relinking;
        // The host's own fields as an earlier write left them.
        ASSERT_EQ(relinking.writeBack([](std::uint8_t* record) {
            // Each byte gets its offset plus one, so 4 holds 5 and 37 holds 38. The values are
            // nonzero and differ, which shows up a field that was cleared or shifted. The offsets
            // include the first and last byte of the fields at 4, 10, 32 and 36.
            for (const int offset : { 4, 5, 10, 17, 25, 32, 35, 36, 37 })
                record[offset] = std::uint8_t(offset + 1);
        }),
            XT_NOERR);
        // Read back from the host after the write, so the comparison starts from what the host
        // really stored.
        const Record before = relinking.record();
        const QString path = relinking.tree.path(target);

        ASSERT_EQ(ReLinkPictureWithNewPath(1, specOf(path)), XT_NOERR);
        const Record after = relinking.record();
        const FSSpec expected = specOf(path);
        EXPECT_EQ(xtkit::pictureFileVolume(after.data()), expected.vRefNum);
        EXPECT_EQ(xtkit::pictureFileFolder(after.data()), expected.parID);
        EXPECT_EQ(QString::fromUtf8(xtkit::pictureFilePath(after.data())),
            HFSPathFromPOSIXPath(path).value());
        // Pairs of offset and length. Bytes 26 to 31 and those from 38 on are left out, because
        // the relink may change them with the new location and path.
        for (const auto& [offset, length] :
            { std::pair { 0, 4 }, { 4, 2 }, { 6, 4 }, { 10, 16 }, { 32, 4 }, { 36, 2 } })
            EXPECT_TRUE(sameBytes(before, after, offset, length)) << "field at " << offset;
        EXPECT_EQ(relinking.picture().path, path);
        // Compares two truth values: the status is missing exactly when the file doesn't exist.
        // For new/b.tif any other status passes.
        EXPECT_EQ(sim::quarkxpress::linkStatus(relinking.picture()) == LinkStatus::missing,
            !QFileInfo::exists(path));
        EXPECT_TRUE(relinking.hosted.host->errorReports().isEmpty());
    }
}

TEST(PictureFileRelink301, ANewRecordIsZeroedWhereTheBoxHadNone)
{
    Record current;
    // Two different fillers tell leftovers apart: 0xAB comes from the old record, 0xCD from an
    // output byte that was never written.
    current.fill(0xAB);
    Record made;
    made.fill(0xCD);
    ASSERT_TRUE(MakeRelinkPictureFileRecord(nullptr, 3, 77, "V:f:x.tif", made.data()));
    // Starting from zeros and setting only the location gives the whole expected record, so a
    // single 0xCD left in the output fails the comparison.
    Record expected {};
    xtkit::setPictureFileLocation(expected.data(), 3, 77, "V:f:x.tif");
    EXPECT_EQ(made, expected);
    ASSERT_TRUE(MakeRelinkPictureFileRecord(current.data(), 3, 77, "V:f:x.tif", made.data()));
    EXPECT_EQ(made[26], 0) << "the location is the new one";
    // The path starts at 39 and "V:f:x.tif" has 9 characters, so 48 is the first byte behind it.
    // It must be 0, not the 0xAB of the old record.
    EXPECT_EQ(made[39 + 9], 0) << "past the path nothing of the old record";
    EXPECT_EQ(made[32], 0xAB) << "the host's own fields are";
    // A path of 256 bytes is refused with false rather than cut short.
    EXPECT_FALSE(
        MakeRelinkPictureFileRecord(current.data(), 3, 77, QByteArray(256, 'a'), made.data()));
}

TEST(PictureFileRelink301, UnlinkingToTheNameWritesVolumeAndFolderZero)
{
    Relinking relinking;
    // The order matters: storage for the document's picture count first, then the full list, then
    // the display list. The unlink finds its picture through these lists, so its argument 0 is the
    // first entry and not the box, whose ID is 1.
    ASSERT_EQ(InitializePictureListsInMemory<v5::picinfo>(v401::GetNumberOfDocPictures()), noErr);
    BuildFullPictureList();
    v401::BuildDisplayPictureList(true, true);
    ASSERT_EQ(UnlinkPictureToName(0), XT_NOERR);
    const Record record = relinking.record();
    EXPECT_EQ(xtkit::pictureFileVolume(record.data()), 0);
    EXPECT_EQ(xtkit::pictureFileFolder(record.data()), 0);
    EXPECT_EQ(xtkit::pictureFilePath(record.data()), "a.tif");
    // With only the bare name left there is no folder to find the file in, so the status is
    // missing although old/a.tif is still on disk.
    EXPECT_EQ(relinking.picture().path, "a.tif");
    EXPECT_EQ(sim::quarkxpress::linkStatus(relinking.picture()), LinkStatus::missing);
}

TEST(PictureFileRelink301, TheHostsRefusalIsShownAndReturnedAndChangesNothing)
{
    Relinking relinking;
    const QString old = relinking.picture().path;
    const FSSpec elsewhere = specOf(relinking.tree.path("new/b.tif"));
    // The layout has only box 1, so 9 names none. In the second row the box is right but the
    // colon, which separates the parts of an HFS path, makes the file name invalid.
    const struct {
        const char* what;
        boxid32 box;
        FSSpec file;
        XTError result;
    } cases[] = {
        { "no such box", 9, elsewhere, XTError(-50) },
        { "a name with a separator", 1,
            [] {
                FSSpec spec;
                SetFSSpecName(spec, "x:y.tif", 0);
                return spec;
            }(),
            XTError(-50) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one host and its reports add up, so each row checks for exactly one more
        // than before, not for a fixed number.
        const qsizetype shown = relinking.hosted.host->errorReports().size();
        EXPECT_EQ(ReLinkPictureWithNewPath(c.box, c.file), c.result);
        EXPECT_EQ(relinking.hosted.host->errorReports().size(), shown + 1);
        EXPECT_EQ(relinking.picture().path, old);
    }
    // A volume and folder that are not the path's are refused too.
    EXPECT_EQ(relinking.writeBack([](std::uint8_t* record) {
        // Only the folder number is changed; the path still names old/a.tif, so the two disagree
        // and the host refuses the write.
        xtkit::setPictureFileNumber(record, XT_PICFILE_FOLDER, 4, 0x7FFFFFF0u);
    }),
        XTError(-50));
    EXPECT_EQ(relinking.picture().path, old);
    // Written back as it came, the record changes nothing.
    const sim::quarkxpress::Picture unchanged = relinking.picture();
    EXPECT_EQ(relinking.writeBack([](std::uint8_t*) {}), XT_NOERR);
    EXPECT_EQ(relinking.picture(), unchanged);
}

} // namespace
} // namespace carbon::v301
