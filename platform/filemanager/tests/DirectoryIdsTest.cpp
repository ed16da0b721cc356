// Directory ids outlive the process that handed them out: a spec stored as its 70 bytes leads
// back to its folder after the File Manager's state is rebuilt, but not to another folder
// that took the path since; a damaged table is read past; ids of large inodes stay the same.
#include "platform/filemanager/DirectoryIds.h"

#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/tests/InstalledVolumeTable.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>

namespace {

class DirectoryIdsTest : public testing::Test {
protected:
    testsupport::FixtureTree tree { { "Jobs/Spring/Cover.tif", "tiff" },
        { "Jobs/Autumn/Back.jpg", "jpeg" }, { "Apps/Viewer.app/Contents/Info.plist", "<plist/>" } };
    InstalledVolumeTable volumes { { { tree.path(), "Work" } } };

    void SetUp() override
    {
        QFile::remove(filemanager::directoryIdsFilePath());
        filemanager::forgetDirectoryIds();
    }
    void TearDown() override { filemanager::forgetDirectoryIds(); }

    // The spec as a record keeps it: its 70 bytes.
    static std::array<unsigned char, kStoredFSSpecSize> stored(const QString& path)
    {
        FSSpec spec;
        EXPECT_EQ(FSSpecForPath(path, &spec), noErr) << path.toStdString();
        std::array<unsigned char, kStoredFSSpecSize> bytes;
        StoreFSSpec(spec, bytes);
        return bytes;
    }
};

TEST_F(DirectoryIdsTest, StoredSpecsLeadBackToTheirItemsAfterARestart)
{
    const auto cover = stored(tree.path("Jobs/Spring/Cover.tif"));
    const auto viewer = stored(tree.path("Apps/Viewer.app"));
    const auto back = stored(tree.path("Jobs/Autumn/Back.jpg"));

    filemanager::forgetDirectoryIds();
    EXPECT_EQ(PathOfFSSpec(LoadFSSpec(cover)), tree.path("Jobs/Spring/Cover.tif"));
    EXPECT_EQ(PathOfFSSpec(LoadFSSpec(viewer)), tree.path("Apps/Viewer.app"));

    // A folder made in the place of one moved away is another folder: the spec names nothing.
    ASSERT_TRUE(QDir(tree.path("Jobs")).rename("Autumn", "Old Autumn"));
    ASSERT_TRUE(QDir().mkpath(tree.path("Jobs/Autumn")));
    tree.add("Jobs/Autumn/Back.jpg", "other");
    filemanager::forgetDirectoryIds();
    EXPECT_EQ(PathOfFSSpec(LoadFSSpec(back)), std::nullopt);
}

TEST_F(DirectoryIdsTest, IdsNotedSinceTheTableWasReadAreFoundAndDamagedLinesAreReadPast)
{
    const auto cover = stored(tree.path("Jobs/Spring/Cover.tif"));
    QFile file(filemanager::directoryIdsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray kept = file.readAll();
    ASSERT_TRUE(file.resize(0));
    file.close();

    // This process reads the table before another one notes the folder.
    filemanager::forgetDirectoryIds();
    EXPECT_EQ(filemanager::rememberedDirectory(12345, -100), std::nullopt);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(kept);
    file.close();
    EXPECT_EQ(PathOfFSSpec(LoadFSSpec(cover)), tree.path("Jobs/Spring/Cover.tif"));

    filemanager::forgetDirectoryIds();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("garbage\n5 1 2 /not/its/inode\n-1 1 7 /small/inode/negative\n\n"
               "99999999999 1 1 /\n");
    file.write(kept);
    file.write("12 1 12 /unfinished");
    file.close();
    EXPECT_EQ(PathOfFSSpec(LoadFSSpec(cover)), tree.path("Jobs/Spring/Cover.tif"));
    EXPECT_EQ(filemanager::rememberedDirectory(5, -100), std::nullopt);
    EXPECT_EQ(filemanager::rememberedDirectory(-1, -100), std::nullopt);
}

TEST_F(DirectoryIdsTest, LargeInodesKeepTheIdTheyWereGivenWithTheirPath)
{
    const std::uint64_t inode = 0x1234567890;
    const SInt32 beforeNoting = filemanager::directoryId(7, inode);
    const SInt32 kept = filemanager::rememberDirectory(tree.path("Jobs"), 7, inode);
    const SInt32 other = filemanager::rememberDirectory(tree.path("Apps"), 7, inode + 1);
    EXPECT_LT(kept, 0);
    EXPECT_LT(other, 0);
    EXPECT_NE(kept, other);
    // An id handed out without a path is the process's own, apart from the kept ones.
    EXPECT_NE(beforeNoting, kept);
    EXPECT_EQ(filemanager::directoryId(7, inode), kept);

    filemanager::forgetDirectoryIds();
    EXPECT_EQ(filemanager::directoryId(7, inode), kept);
    EXPECT_EQ(filemanager::rememberDirectory(tree.path("Apps"), 7, inode + 1), other);
    const SInt32 next = filemanager::rememberDirectory(tree.path("Jobs/Spring"), 7, inode + 2);
    EXPECT_NE(next, kept);
    EXPECT_NE(next, other);
    // The folder at the path has another inode: the id does not lead there.
    EXPECT_EQ(filemanager::rememberedDirectory(kept, -100), std::nullopt);
}

// A walk of the catalog meets every folder of a volume: their ids lead back to them in the
// process, and only the folders stored specifications name are kept.
TEST_F(DirectoryIdsTest, FoldersAWalkMeetsAreNotedForTheProcessOnly)
{
    const qint64 keptBefore = QFileInfo(filemanager::directoryIdsFilePath()).size();
    CInfoPBRec pb;
    pb.ioVRefNum = -100;
    pb.ioDirID = fsRtDirID;
    pb.ioName = "Jobs";
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    CInfoPBRec spring;
    spring.ioVRefNum = -100;
    spring.ioDirID = pb.ioDrDirID;
    spring.ioFDirIndex = 2; // Autumn, Spring
    ASSERT_EQ(PBGetCatInfoSync(&spring), noErr);
    ASSERT_EQ(spring.ioNameOut, "Spring");
    EXPECT_EQ(QFileInfo(filemanager::directoryIdsFilePath()).size(), keptBefore);

    FSSpec cover;
    ASSERT_EQ(FSMakeFSSpec(-100, spring.ioDrDirID, "Cover.tif", &cover), noErr);
    std::array<unsigned char, kStoredFSSpecSize> bytes;
    StoreFSSpec(cover, bytes);
    filemanager::forgetDirectoryIds();
    FSSpec again;
    EXPECT_EQ(FSMakeFSSpec(-100, pb.ioDrDirID, "Spring", &again), dirNFErr); // Jobs: not kept
    EXPECT_EQ(PathOfFSSpec(LoadFSSpec(bytes)), tree.path("Jobs/Spring/Cover.tif"));
}

} // namespace
