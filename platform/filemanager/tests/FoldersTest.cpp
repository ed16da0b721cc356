/*
 * Checks lookups that answer either with a path or with a volume number and directory ID, and the
 * test for paths inside a Trash. They run against a table of two volumes, "/" and the fixture
 * tree, and the expected IDs are inode numbers taken with stat. Results depend on the XDG
 * variables and on what is on disk, so a lookup that must find nothing has to run before one that
 * creates the folder. XDG_DATA_HOME must name a place whose Trash may be lost, as the fixture
 * deletes it around each test.
 */
#include "platform/filemanager/Folders.h"

#include "platform/filemanager/tests/InstalledVolumeTable.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Numbers follow the order of the volume table: "/" comes first and gets -100, the fixture tree
// second and gets -101. Swapping the entries would swap them.
constexpr SInt16 kSystemVolume = -100;
constexpr SInt16 kOtherVolume = -101;

// The cast keeps the low 32 bits, so an inode of 4294967301 gives 5. The root of a volume does not
// fit this helper: its ID is 2, whatever its inode.
SInt32 inodeOf(const QString& path)
{
    struct stat info;
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return SInt32(info.st_ino);
}

QString uid()
{
    return QString::number(::getuid());
}

// The system volume holds the home folders; the fixture tree is a second volume.
class FoldersTest : public testing::Test {
protected:
    // The home Trash lies outside the fixture tree and does not go with it. It is cleared before a
    // test as well, in case an earlier run left one behind.
    void SetUp() override { removeHomeTrash(); }
    void TearDown() override { removeHomeTrash(); }
    static QString homeTrash() { return qEnvironmentVariable("XDG_DATA_HOME") + "/Trash"; }
    static void removeHomeTrash()
    {
        // A link is removed as a link; a recursive removal would go through it and empty the
        // folder it points to.
        if (QFileInfo(homeTrash()).isSymLink())
            QFile::remove(homeTrash());
        else
            QDir(homeTrash()).removeRecursively();
    }

    // Must stay above volumes, whose initializer calls tree.path(): members are built in the order
    // of their declaration.
    testsupport::FixtureTree tree;
    InstalledVolumeTable volumes { { { "/", "System" }, { tree.path(), "Other" } } };
};

// Sets an environment variable for one test.
class ScopedEnv {
public:
    // Keeps the pointer and not a copy of the name, so the name must outlive the object. The old
    // value is read in the initializer list, before the body overwrites it.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name)
        , saved_(qgetenv(name))
    {
        qputenv(name, value);
    }
    // Guards for the same variable nest: the inner one, destroyed first, puts back the value of
    // the outer one, and that one the original.
    ~ScopedEnv() { qputenv(name_, saved_); }

private:
    const char* name_;
    QByteArray saved_;
};

TEST_F(FoldersTest, CachesAndPreferencesFollowTheXDGVariables)
{
    const struct {
        OSType type;
        const char* variable;
        const char* fallbackBelowHome;
    } cases[] = {
        { kCachedDataFolderType, "XDG_CACHE_HOME", "/.cache" },
        { kPreferencesFolderType, "XDG_CONFIG_HOME", "/.config" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindFolderPath(kUserDomain, c.type, kDontCreateFolder),
            qEnvironmentVariable(c.variable));

        // Below the fixture tree, so that kOnAppropriateDisk has to answer with the volume the
        // folder really lies on, -101, and not with that of the home folder.
        const QString custom = tree.path(QString("custom/") + c.variable);
        const ScopedEnv env(c.variable, QFile::encodeName(custom));
        SInt16 vRefNum = 0;
        SInt32 dirID = 0;
        EXPECT_EQ(
            FSFindFolder(kOnAppropriateDisk, c.type, kDontCreateFolder, &vRefNum, &dirID), fnfErr);
        ASSERT_EQ(FSFindFolder(kOnAppropriateDisk, c.type, kCreateFolder, &vRefNum, &dirID), noErr);
        EXPECT_EQ(vRefNum, kOtherVolume);
        EXPECT_EQ(dirID, inodeOf(custom));

        // A relative value is passed over in favour of the folder below home. That folder is made
        // first, as the lookup is told not to create it.
        const ScopedEnv relative(c.variable, "relative/folder");
        QDir().mkpath(QDir::homePath() + c.fallbackBelowHome);
        EXPECT_EQ(FindFolderPath(kUserDomain, c.type, kDontCreateFolder),
            QDir::homePath() + c.fallbackBelowHome);
    }
}

TEST_F(FoldersTest, BadRequests)
{
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    // No volume has the number -150, hence nsvErr; an unknown type gives fnfErr and a null result
    // pointer paramErr. The path form has no error code and answers nullopt.
    EXPECT_EQ(FSFindFolder(-150, kTrashFolderType, kCreateFolder, &vRefNum, &dirID), nsvErr);
    EXPECT_EQ(FSFindFolder(kUserDomain, FourCC("what"), kCreateFolder, &vRefNum, &dirID), fnfErr);
    EXPECT_EQ(
        FSFindFolder(kUserDomain, kTrashFolderType, kCreateFolder, nullptr, &dirID), paramErr);
    EXPECT_EQ(FindFolderPath(-150, kCachedDataFolderType, kDontCreateFolder), std::nullopt);
}

TEST_F(FoldersTest, HomeTrashIsMadeOnlyWhenAsked)
{
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    for (SInt16 where :
        std::initializer_list<SInt16> { kUserDomain, kOnAppropriateDisk, kSystemVolume })
        EXPECT_EQ(
            FSFindFolder(where, kTrashFolderType, kDontCreateFolder, &vRefNum, &dirID), fnfErr);
    // The failed lookups above must not have made the folder as a side effect.
    EXPECT_FALSE(QFileInfo::exists(homeTrash()));

    ASSERT_EQ(FSFindFolder(kUserDomain, kTrashFolderType, kCreateFolder, &vRefNum, &dirID), noErr);
    EXPECT_EQ(vRefNum, kSystemVolume);
    // The ID is that of "files", where trashed items go, not of the Trash above it. Its sibling
    // "info" is made in the same call.
    EXPECT_EQ(dirID, inodeOf(homeTrash() + "/files"));
    EXPECT_TRUE(QFileInfo(homeTrash() + "/info").isDir());
    EXPECT_EQ(
        fs::status((homeTrash() + "/files").toStdString()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(
        FindFolderPath(kSystemVolume, kTrashFolderType, kDontCreateFolder), homeTrash() + "/files");
}

TEST_F(FoldersTest, HomeTrashMayBeASymbolicLink)
{
    const QString elsewhere = tree.addFolder("elsewhere/files");
    const QString picture = tree.add("elsewhere/files/pic.jpg");
    // The folder that is to hold the link must exist before the link can be made.
    QDir().mkpath(qEnvironmentVariable("XDG_DATA_HOME"));
    ASSERT_TRUE(QFile::link(tree.path("elsewhere"), homeTrash()));
    // The answer is the resolved path, not the one through the link. The other volume finds the
    // same folder, since the home Trash now lies on it and it has no Trash of its own.
    EXPECT_EQ(FindFolderPath(kUserDomain, kTrashFolderType, kDontCreateFolder), elsewhere);
    EXPECT_EQ(FindFolderPath(kOtherVolume, kTrashFolderType, kDontCreateFolder), elsewhere);
    EXPECT_TRUE(IsPathInTrash(picture));
    EXPECT_TRUE(IsPathInTrash(homeTrash() + "/files/pic.jpg"));
}

enum class SharedTrash { None, Sticky, NotSticky, Link };

// Puts the volume's ".Trash" into one of four states. The modes are set in a separate step because
// the umask would cut them down on creation; the sticky folder ends up as 01777, the other as
// 0777.
void makeSharedTrash(testsupport::FixtureTree& tree, SharedTrash kind)
{
    const fs::path shared = tree.root() / ".Trash";
    switch (kind) {
    case SharedTrash::None:
        return;
    case SharedTrash::Sticky:
    case SharedTrash::NotSticky:
        fs::create_directory(shared);
        fs::permissions(shared,
            fs::perms::all
                | (kind == SharedTrash::Sticky ? fs::perms::sticky_bit : fs::perms::none));
        return;
    case SharedTrash::Link:
        fs::create_directory(tree.root() / "real-shared");
        // The target is open to all and sticky like a proper shared Trash, so being a link is all
        // that sets this case apart.
        fs::permissions(tree.root() / "real-shared", fs::perms::all | fs::perms::sticky_bit);
        fs::create_directory_symlink("real-shared", shared);
        return;
    }
}

TEST(TopdirTrash, ChoosesTheFreedesktopFolderOfTheVolume)
{
    // The two results differ where a folder is missing. In "sticky, no user folder" a plain lookup
    // finds the existing ".Trash-$uid/files", but with kCreateFolder the shared ".Trash" wins and
    // its user folder is made.
    const struct {
        const char* name;
        SharedTrash shared;
        bool sharedUserFolder; // .Trash/$uid/files exists
        bool userFolder; // .Trash-$uid/files exists
        const char* expected; // relative to the volume, or nullptr for fnfErr
        const char* created; // what kCreateFolder finds
    } cases[] = {
        { "none", SharedTrash::None, false, false, nullptr, ".Trash-$uid/files" },
        { "own", SharedTrash::None, false, true, ".Trash-$uid/files", ".Trash-$uid/files" },
        { "sticky", SharedTrash::Sticky, true, true, ".Trash/$uid/files", ".Trash/$uid/files" },
        { "sticky, no user folder", SharedTrash::Sticky, false, true, ".Trash-$uid/files",
            ".Trash/$uid/files" },
        { "sticky, nothing", SharedTrash::Sticky, false, false, nullptr, ".Trash/$uid/files" },
        { "not sticky", SharedTrash::NotSticky, true, true, ".Trash-$uid/files",
            ".Trash-$uid/files" },
        { "link", SharedTrash::Link, true, true, ".Trash-$uid/files", ".Trash-$uid/files" },
    };
    for (const auto& c : cases) {
        testsupport::FixtureTree tree;
        const InstalledVolumeTable volumes({ { "/", "System" }, { tree.path(), "Other" } });
        // Comes before the user folders: adding ".Trash/$uid/files" first would make a plain
        // ".Trash", where the link could no longer be placed. In the link case that folder is
        // added through the link.
        makeSharedTrash(tree, c.shared);
        if (c.sharedUserFolder)
            tree.addFolder(".Trash/" + uid() + "/files");
        if (c.userFolder)
            tree.addFolder(".Trash-" + uid() + "/files");
        const auto at = [&](const char* relative) {
            return tree.path(QString(relative).replace("$uid", uid()));
        };

        SInt16 vRefNum = 0;
        SInt32 dirID = 0;
        // The lookup without creation goes first; the creating one below would leave a folder for
        // it to find.
        const OSErr found
            = FSFindFolder(kOtherVolume, kTrashFolderType, kDontCreateFolder, &vRefNum, &dirID);
        if (c.expected) {
            ASSERT_EQ(found, noErr) << c.name;
            EXPECT_EQ(vRefNum, kOtherVolume) << c.name;
            EXPECT_EQ(dirID, inodeOf(at(c.expected))) << c.name;
        } else {
            EXPECT_EQ(found, fnfErr) << c.name;
        }
        EXPECT_EQ(FindFolderPath(kOtherVolume, kTrashFolderType, kCreateFolder), at(c.created))
            << c.name;
    }
}

TEST_F(FoldersTest, VolumeAndDirectoryIdOfFoldersAndFiles)
{
    const QString picture = tree.add("Job/pic.jpg");
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    // A file answers with the ID of the folder that holds it, while a folder, as in the next call,
    // answers with its own.
    ASSERT_EQ(GetVolumeAndDirID(picture, &vRefNum, &dirID), noErr);
    EXPECT_EQ(vRefNum, kOtherVolume);
    EXPECT_EQ(dirID, inodeOf(tree.path("Job")));
    ASSERT_EQ(GetVolumeAndDirID(tree.path(), &vRefNum, &dirID), noErr);
    EXPECT_EQ(dirID, 2); // the volume's root
    ASSERT_EQ(GetVolumeAndDirID("/etc", &vRefNum, &dirID), noErr);
    EXPECT_EQ(vRefNum, kSystemVolume);

    EXPECT_EQ(GetVolumeAndDirID(tree.path("Job/gone.jpg"), &vRefNum, &dirID), fnfErr);
    EXPECT_EQ(GetVolumeAndDirID("", &vRefNum, &dirID), paramErr);
    EXPECT_EQ(GetVolumeAndDirID("Job/pic.jpg", &vRefNum, &dirID), paramErr);
    // Takes the place of the fixture's table. Without "/" in it, no volume holds "/etc".
    const InstalledVolumeTable onlyTheTree(
        std::vector<filemanager::Volume> { { tree.path(), "Other" } });
    EXPECT_EQ(GetVolumeAndDirID("/etc", &vRefNum, &dirID), nsvErr);
}

TEST_F(FoldersTest, PathsInsideATrash)
{
    const QString homeFiles = *FindFolderPath(kUserDomain, kTrashFolderType, kCreateFolder);
    // Made while the volume has no ".Trash", so this is ".Trash-$uid/files". With the sticky
    // ".Trash" already there it would be made inside it, at the very place where the planted link
    // goes.
    const QString otherFiles = *FindFolderPath(kOtherVolume, kTrashFolderType, kCreateFolder);
    QFile(homeFiles + "/pic.jpg").open(QIODevice::WriteOnly);
    QDir().mkpath(homeFiles + "/Job/Links");
    QFile(homeTrash() + "/info/pic.jpg.trashinfo").open(QIODevice::WriteOnly);
    QFile(otherFiles + "/logo.eps").open(QIODevice::WriteOnly);
    QFile::link(otherFiles + "/logo.eps", tree.path("shortcut.eps"));
    // A planted link in the shared Trash of a volume makes no Trash.
    const QString planted = tree.add("planted/files/x.jpg");
    tree.addFolder(".Trash");
    fs::permissions(tree.root() / ".Trash", fs::perms::all | fs::perms::sticky_bit);
    QFile::link(tree.path("planted"), tree.path(".Trash/" + uid()));

    // Paths are resolved first: ".." and a link from outside into the Trash both count by where
    // they end. Only what lies below "files" is inside, so "files" itself, the Trash folder and
    // "info" are not; a missing, relative or empty path is not either.
    const struct {
        QString path;
        bool inTrash;
    } cases[] = {
        { homeFiles + "/pic.jpg", true },
        { homeFiles + "/Job/Links", true },
        { homeFiles + "/Job/../pic.jpg", true },
        { otherFiles + "/logo.eps", true },
        { tree.path("shortcut.eps"), true },
        { homeFiles, false },
        { homeTrash(), false },
        { homeTrash() + "/info/pic.jpg.trashinfo", false },
        { homeFiles + "/gone.jpg", false },
        { tree.add("Job/pic.jpg"), false },
        { planted, false },
        { tree.path(".Trash/" + uid() + "/files/x.jpg"), false },
        { "Trash/files/pic.jpg", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPathInTrash(c.path), c.inTrash) << c.path.toStdString();
}

// The parent ID of a file lying directly in the Trash equals the ID that FSFindFolder gives for
// that Trash, so comparing the two pairs is enough to recognize it. The volume found for the file
// is passed on, as each volume may have a Trash of its own.
TEST_F(FoldersTest, AFileDirectlyInTheTrashHasTheTrashsIds)
{
    const QString files = *FindFolderPath(kOtherVolume, kTrashFolderType, kCreateFolder);
    const QString trashed = files + "/pic.jpg";
    QFile(trashed).open(QIODevice::WriteOnly);
    SInt16 fileVolume = 0, trashVolume = 0;
    SInt32 fileFolder = 0, trashFolder = 0;
    ASSERT_EQ(GetVolumeAndDirID(trashed, &fileVolume, &fileFolder), noErr);
    ASSERT_EQ(
        FSFindFolder(fileVolume, kTrashFolderType, kDontCreateFolder, &trashVolume, &trashFolder),
        noErr);
    EXPECT_EQ(fileVolume, trashVolume);
    EXPECT_EQ(fileFolder, trashFolder);
}

} // namespace
