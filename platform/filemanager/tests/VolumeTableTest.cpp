/*
 * Checks how a volume table names, numbers and finds its volumes, and how folders get their ids.
 * Most tests build a table from literal volumes and need no shared state, while the last one
 * resets the shared table and reads the mounts of the running system. Reference numbers follow
 * from a volume's place in the table, so dropping or reordering volumes changes them.
 */
#include "platform/filemanager/VolumeTable.h"

#include "platform/filemanager/DirectoryIds.h"
#include "platform/filemanager/FileManagerState.h"

#include <gtest/gtest.h>

namespace {

using filemanager::Volume;
using filemanager::VolumeTable;

TEST(VolumeTable, NamesAreMadeUniqueAndUsableInHFSPaths)
{
    // The second "Disk" becomes "Disk 2", so the volume that brings that name itself has to become
    // "Disk 2 2". The relative mount point is dropped and takes no number: "/d" is the fifth
    // volume kept and gets -104.
    const VolumeTable table({ { "/", "Disk" }, { "/a", "Disk" }, { "/b", "Disk 2" }, { "/c", "" },
        { "relative/mount", "Dropped" }, { "/d/", "a:b" } });
    std::vector<std::pair<QString, QString>> seen;
    for (const Volume& v : table.volumes())
        seen.emplace_back(v.mountPoint, v.name);
    const std::vector<std::pair<QString, QString>> expected = { { "/", "Disk" }, { "/a", "Disk 2" },
        { "/b", "Disk 2 2" }, { "/c", "Untitled" }, { "/d", "a/b" } };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(table.refNumForName("Disk 2 2"), -102);
    EXPECT_EQ(table.refNumForName("a/b"), -104);
    // A volume is found under the name the table gave it, not the one it came with.
    EXPECT_EQ(table.refNumForName("a:b"), std::nullopt);
}

TEST(VolumeTable, RefNumsRunDownFromMinus100)
{
    const VolumeTable table({ { "/", "Root" }, { "/mnt/x", "X" } });
    EXPECT_EQ(table.volume(-100)->mountPoint, "/");
    EXPECT_EQ(table.volume(-101)->name, "X");
    // -99 and -102 lie just outside the two numbers in use.
    for (SInt16 unknown : { SInt16(-99), SInt16(-102), SInt16(0), SInt16(-32768) })
        EXPECT_EQ(table.volume(unknown), nullptr) << unknown;
}

TEST(VolumeTable, DeepestMountPointHoldingThePathWins)
{
    // The volumes are not sorted by depth, so taking the first match would fail. "/mnt/dat" is
    // also a textual prefix of "/mnt/data", which must not count as holding it.
    const VolumeTable table({ { "/mnt/data/inner", "Inner" }, { "/", "Root" },
        { "/mnt/data", "Data" }, { "/mnt/dat", "Dat" } });
    const struct {
        const char* path;
        const char* volume;
    } cases[] = {
        { "/", "Root" },
        { "/mnt", "Root" },
        { "/mnt/datax", "Root" },
        { "/mnt/dat/x", "Dat" },
        { "/mnt/data", "Data" },
        { "/mnt/data/innerx", "Data" },
        { "/mnt/data/inner", "Inner" },
        { "/mnt/data/inner/a/b.jpg", "Inner" },
    };
    for (const auto& c : cases) {
        const auto refNum = table.refNumForPath(c.path);
        ASSERT_TRUE(refNum) << c.path;
        EXPECT_EQ(table.volume(*refNum)->name, c.volume) << c.path;
    }
    EXPECT_EQ(VolumeTable(std::vector<Volume> { { "/mnt/data", "Data" } }).refNumForPath("/etc"),
        std::nullopt);
}

TEST(DirectoryIds, InodeWhenItFitsElseACollisionFreeTableId)
{
    // An inode that fits a positive SInt32 is its own id, up to 0x7FFFFFFF. Larger ones get a
    // negative id, which can't collide with an inode.
    EXPECT_EQ(filemanager::directoryId(1, 3), 3);
    EXPECT_EQ(filemanager::directoryId(1, 0x7FFFFFFF), 0x7FFFFFFF);
    // 1 and 2 stand for a root's parent and the root: folders numbered so get table ids.
    for (const std::uint64_t special : { 1u, 2u })
        EXPECT_LT(filemanager::directoryId(1, special), 0) << special;
    const SInt32 large = filemanager::directoryId(1, 0x80000000);
    // Cut to 32 bits this inode would be 0x34567890, a valid id of some other folder.
    const SInt32 huge = filemanager::directoryId(1, 0x1234567890);
    // Inodes are unique only within a volume, so the same number on volume 2 needs an id of its
    // own.
    const SInt32 otherVolume = filemanager::directoryId(2, 0x80000000);
    EXPECT_LT(large, 0);
    EXPECT_LT(huge, 0);
    EXPECT_LT(otherVolume, 0);
    EXPECT_NE(large, huge);
    EXPECT_NE(large, otherVolume);
    // Asking again must give the same id, not a new one.
    EXPECT_EQ(filemanager::directoryId(1, 0x80000000), large);
}

TEST(SystemVolumeTable, RootComesFirst)
{
    filemanager::resetVolumeTable();
    const auto table = filemanager::volumeTable();
    ASSERT_FALSE(table->volumes().empty());
    EXPECT_EQ(table->volumes().front().mountPoint, "/");
    EXPECT_FALSE(table->volumes().front().name.isEmpty());
    // Compares the pointers: the second call has to return the very same table, not an equal one.
    EXPECT_EQ(filemanager::volumeTable(), table) << "re-read although no mount changed";
}

} // namespace
