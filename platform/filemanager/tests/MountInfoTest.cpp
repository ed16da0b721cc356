/*
 * Follows mount data from the kernel's mountinfo text to a volume table. Parsing gives mount
 * entries, pseudo file systems are recognised by mount point and type, and the remaining entries
 * become volumes with unique names, from which the local ones can be chosen. Device labels are
 * checked separately, against a folder of links built for the test. Apart from that folder the
 * tests work on literal text, so the mounts of the machine don't matter.
 */
#include "platform/filemanager/MountInfo.h"

#include "platform/filemanager/LocalVolumes.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using filemanager::MountEntry;

// The raw string keeps the backslashes, so the parser receives \040 as four characters and has to
// decode it. The order matters too: the root is not first, and the two mounts on "My Disk" stand
// far apart.
const QByteArray kMountInfo
    = R"(41 28 8:17 / /media/user/My\040Disk rw,nosuid shared:7 master:1 - vfat /dev/sdb1 rw
28 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard
22 28 0:21 / /proc rw,relatime - proc proc rw
23 28 0:22 / /sys/fs/cgroup rw - tmpfs tmpfs rw
26 24 0:24 / /dev/shm rw,relatime - tmpfs tmpfs rw
40 28 0:50 / /run/user/1000 rw shared:5 - tmpfs tmpfs rw
42 28 0:60 / /mnt/overlay rw - overlay overlay rw
43 28 8:18 / /mnt/back\134slash rw - ext4 /dev/sdc1 rw
44 28 0:70 / /tmp rw - tmpfs tmpfs rw
45 28 8:33 / /media/user/My\040Disk rw - ext4 /dev/sdd1 rw
not a mount line
46 28 8:21 / /srv/data rw - ext4
47 28 8:22 / /srv/a:b rw - ext4 /dev/sde1 rw
48 28 8:23 / /mnt/disk rw - ext4 /dev/sdf1 rw
49 28 8:24 / /srv/disk rw - ext4 /dev/sdg1 rw
)";

TEST(MountInfo, ParsesFieldsAfterTheSeparatorAndDecodesEscapes)
{
    const std::vector<MountEntry> entries = filemanager::parseMountInfo(kMountInfo);
    // Fifteen lines less the one that is no mount line and the one that ends after its type. The
    // check is fatal because the entries are indexed below.
    ASSERT_EQ(entries.size(), 13u) << "the two malformed lines are skipped";
    // This line has two optional fields before the lone hyphen, while others have one or none. The
    // type therefore has no fixed column and must be counted from the hyphen.
    EXPECT_EQ(entries[0].mountPoint, "/media/user/My Disk");
    EXPECT_EQ(entries[0].fileSystemType, "vfat");
    EXPECT_EQ(entries[0].source, "/dev/sdb1");
    EXPECT_EQ(entries[7].mountPoint, "/mnt/back\\slash");
    EXPECT_EQ(
        filemanager::parseMountInfo("1 2 3:4 / /a\\011b\\012c o - ext4 src o\n")[0].mountPoint,
        "/a\tb\nc");
}

TEST(MountInfo, PseudoFileSystems)
{
    // The type alone doesn't decide: tmpfs is pseudo at "/run/lock" but not at "/tmp", and overlay
    // is pseudo except at "/". "/runner" shows that "/run" has to match as a whole path component.
    const struct {
        const char* mountPoint;
        const char* type;
        bool pseudo;
    } cases[] = {
        { "/proc", "proc", true },
        { "/sys/fs/cgroup/cpu", "cgroup", true },
        { "/sys/fs/cgroup", "tmpfs", true },
        { "/dev/shm", "tmpfs", true },
        { "/run/user/1000", "tmpfs", true },
        { "/run/lock", "tmpfs", true },
        { "/proc/sys/fs/binfmt_misc", "autofs", true },
        { "/mnt/overlay", "overlay", true },
        { "/", "overlay", false },
        { "/tmp", "tmpfs", false },
        { "/snap/core22/1380", "squashfs", true },
        { "/media/cd", "squashfs", false },
        { "/runner", "tmpfs", false },
        { "/media/stick", "vfat", false },
        { "/", "ext4", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filemanager::isPseudoFileSystem({ c.mountPoint, c.type, "src" }), c.pseudo)
            << c.mountPoint << " " << c.type;
    }
}

TEST(MountInfo, VolumeTableRootFirstLaterMountHidesEarlierNamesUnique)
{
    // Of the 13 entries, five are pseudo file systems and two share a mount point, which leaves
    // seven volumes. "My Disk" stands after "/tmp" because the later of its two lines counts. The
    // second "disk" gets a number, and the colon in "a:b" becomes a slash, since a colon separates
    // the parts of an HFS path.
    const filemanager::VolumeTable table
        = filemanager::volumeTableFromMounts(filemanager::parseMountInfo(kMountInfo), "Root");
    std::vector<std::pair<QString, QString>> seen;
    for (const filemanager::Volume& v : table.volumes())
        seen.emplace_back(v.mountPoint, v.name);
    const std::vector<std::pair<QString, QString>> expected = {
        { "/", "Root" },
        { "/mnt/back\\slash", "back\\slash" },
        { "/tmp", "tmp" },
        { "/media/user/My Disk", "My Disk" },
        { "/srv/a:b", "a/b" },
        { "/mnt/disk", "disk" },
        { "/srv/disk", "disk 2" },
    };
    EXPECT_EQ(seen, expected);
}

TEST(MountInfo, LocalVolumesLeaveNetworkFileSystemsOutAndKeepTheirTypes)
{
    const filemanager::VolumeTable table = filemanager::volumeTableFromMounts(
        filemanager::parseMountInfo(R"(1 0 8:1 / / rw - ext4 /dev/sda1 rw
2 1 0:50 / /mnt/share rw - nfs4 server:/export rw
3 1 0:51 / /mnt/office rw - cifs //server/office rw
4 1 0:52 / /mnt/remote rw - fuse.sshfs user@host: rw
5 1 8:17 / /media/stick rw - vfat /dev/sdb1 rw
6 1 0:53 / /mnt/nfs rw - nfs server:/old rw
7 1 0:53 / /mnt/nfs rw - xfs /dev/sdc1 rw
)"),
        "Root");
    // Seven lines, two of them for "/mnt/nfs", give six volumes.
    EXPECT_EQ(table.volumes().size(), 6u) << "network volumes still have HFS paths";
    std::vector<std::pair<QString, QString>> local;
    for (const filemanager::Volume& v : filemanager::localVolumesOf(table))
        local.emplace_back(v.mountPoint, v.fileSystemType);
    const std::vector<std::pair<QString, QString>> expected
        = { { "/", "ext4" }, { "/media/stick", "vfat" }, { "/mnt/nfs", "xfs" } };
    // Were the earlier nfs line to count, "/mnt/nfs" would be missing from the local volumes.
    EXPECT_EQ(local, expected) << "the later mount on a point decides its type";
}

TEST(MountInfo, LabelOfADeviceFromTheByLabelFolder)
{
    testsupport::FixtureTree tree;
    const QString disk = tree.add("dev/sdx1");
    const QString other = tree.add("dev/sdy1");
    tree.addFolder("by-label");
    // The link's name holds the characters \x20 literally, and the label is expected with a space
    // in their place. The target is relative, so it resolves from the by-label folder.
    ASSERT_TRUE(QFile::link("../dev/sdx1", tree.path("by-label/Photo\\x20Disk")));
    ASSERT_TRUE(QFile::link("../dev/sdy1", tree.path("by-label/Backup")));
    ASSERT_TRUE(QFile::link(disk, tree.path("dev/alias")));

    EXPECT_EQ(filemanager::labelForDevice(disk, tree.path("by-label")), "Photo Disk");
    EXPECT_EQ(filemanager::labelForDevice(other, tree.path("by-label")), "Backup");
    // The device is itself given through a link here, so comparing path texts would find no label.
    EXPECT_EQ(
        filemanager::labelForDevice(tree.path("dev/alias"), tree.path("by-label")), "Photo Disk");
    // A device without a label, a missing device and a missing label folder all give an empty
    // label.
    EXPECT_EQ(filemanager::labelForDevice(tree.add("dev/sdz1"), tree.path("by-label")), "");
    EXPECT_EQ(filemanager::labelForDevice("/dev/root-missing", tree.path("by-label")), "");
    EXPECT_EQ(filemanager::labelForDevice(disk, tree.path("no-such-folder")), "");
}

} // namespace
