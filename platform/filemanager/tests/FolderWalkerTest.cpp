/*
 * Drives FolderWalker over a small fixture tree and compares what it meets, in order, with exact
 * lists. walk() drains one walker and flattens its items to strings, and unenterable() drains one
 * for the folders it had to leave out; two tests step the walker by hand, for depths and for the
 * root folder. The tree is built anew for each test, which may add links, mounts or a very deep
 * chain before walking. Injected faults sit in blocks of their own, so that one case's failures do
 * not reach the next.
 */
#include "platform/filemanager/FolderWalker.h"

#include "platform/filemanager/HiddenAndPackages.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "platform/filemanager/tests/FolderChain.h"
#include "platform/filemanager/tests/OtherFileSystem.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using filemanager::FolderWalker;
using filemanager::ItemKind;
using filemanager::WalkItem;
using filemanager::WalkOptions;
using filemanager::WalkStatus;
using testsupport::CallKind;
using testsupport::FaultInjectingFileCalls;

// The paths met below the root, in order; folders end with "/", links with "@". onItem runs
// after each item is recorded.
std::vector<std::string> walk(const QString& root, const WalkOptions& options,
    WalkStatus* status = nullptr, const std::function<void(const WalkItem&)>& onItem = {})
{
    FolderWalker walker(root, options);
    // The slash is added without a look at the root's end, so a root of "/" would give "//" and
    // match no path; that root is tested on a walker directly.
    const std::string prefix = QFile::encodeName(root).toStdString() + "/";
    std::vector<std::string> met;
    while (const WalkItem* item = walker.next()) {
        EXPECT_TRUE(item->path.starts_with(prefix)) << item->path;
        EXPECT_TRUE(item->path.ends_with("/" + std::string(item->name))) << item->path;
        std::string relative(item->path.substr(prefix.size()));
        if (item->kind == ItemKind::folder)
            relative += '/';
        if (item->kind == ItemKind::symbolicLink)
            relative += '@';
        // Recorded before the callback runs, so an item at which the callback cancels the walk or
        // deletes the folder is still in the result.
        met.push_back(relative);
        if (onItem)
            onItem(*item);
    }
    // Read only after next() has returned null, so it tells how the walk ended.
    if (status)
        *status = walker.status();
    return met;
}

// The target is stored as written and resolves from the folder of the link, not from the working
// directory. A failed assertion here returns from this helper only; the test goes on, marked as
// failed.
void symlink(const char* target, const QString& at)
{
    ASSERT_EQ(::symlink(target, QFile::encodeName(at).constData()), 0);
}

// Each entry stands for one rule: "Tool.PLUGIN" for an extension in capitals, "Plugin" for a
// package known by its Contents/Info.plist alone, and "NotPackage" for a Contents folder without
// that file. The ".hidden" list mixes a CRLF ending, an empty line and a name that does not exist.
class FolderWalk : public ::testing::Test {
protected:
    FolderWalk()
        : tree({ { "b.tif", "" }, { "A/z.jpg", "" }, { "A/sub/deep.png", "" }, { "a.txt", "" },
            { ".secret/x.tif", "" }, { ".dot.tif", "" }, { "Report.app/Contents/MacOS/run", "" },
            { "Tool.PLUGIN/inside.tif", "" }, { "Plugin/Contents/Info.plist", "" },
            { "Plugin/Contents/Resources/pic.tif", "" }, { "NotPackage/Contents/readme", "" },
            { "listed.tif", "" }, { ".hidden", "listed.tif\r\n\nnot-there\n" } })
    {
        symlink("A", tree.path("link-to-A"));
    }
    testsupport::FixtureTree tree;
};

// Names sort by their bytes: a dot before capitals, capitals before small letters, so
// "Tool.PLUGIN/" comes before "a.txt". What a folder holds follows the folder at once, before its
// next sibling.
TEST_F(FolderWalk, OrderAndWhatIsMetByOption)
{
    // Packages are still met as folders; only what lies in them is left out. "listed.tif" is
    // absent because ".hidden" names it.
    const std::vector<std::string> visible = { "A/", "A/sub/", "A/sub/deep.png", "A/z.jpg",
        "NotPackage/", "NotPackage/Contents/", "NotPackage/Contents/readme", "Plugin/",
        "Report.app/", "Tool.PLUGIN/", "a.txt", "b.tif", "link-to-A@" };
    const std::vector<std::string> everything = { ".dot.tif", ".hidden", ".secret/",
        ".secret/x.tif", "A/", "A/sub/", "A/sub/deep.png", "A/z.jpg", "NotPackage/",
        "NotPackage/Contents/", "NotPackage/Contents/readme", "Plugin/", "Plugin/Contents/",
        "Plugin/Contents/Info.plist", "Plugin/Contents/Resources/",
        "Plugin/Contents/Resources/pic.tif", "Report.app/", "Report.app/Contents/",
        "Report.app/Contents/MacOS/", "Report.app/Contents/MacOS/run", "Tool.PLUGIN/",
        "Tool.PLUGIN/inside.tif", "a.txt", "b.tif", "link-to-A@", "listed.tif" };
    // The visible list less all that lies below a folder; hidden items stay out, as skipHidden
    // keeps its default.
    const std::vector<std::string> topLevel = { "A/", "NotPackage/", "Plugin/", "Report.app/",
        "Tool.PLUGIN/", "a.txt", "b.tif", "link-to-A@" };
    const struct {
        const char* what;
        WalkOptions options;
        std::vector<std::string> expected;
    } cases[] = {
        { "defaults: hidden and packages skipped", {}, visible },
        { "nothing skipped", { .skipHidden = false, .skipPackages = false }, everything },
        { "subfolders off", { .subfolders = false }, topLevel },
    };
    for (const auto& c : cases) {
        WalkStatus status {};
        EXPECT_EQ(walk(tree.path(), c.options, &status), c.expected) << c.what;
        EXPECT_EQ(status, WalkStatus::finished) << c.what;
    }
}

TEST_F(FolderWalk, SymbolicLinkLoopsAreMetAsLinksAndNeverFollowed)
{
    // "." leads back to A/sub itself, and "../.." from A leads to the folder above the fixture
    // tree. Following the first would go round in circles, following the second would leave the
    // tree.
    symlink(".", tree.path("A/sub/loop"));
    symlink("../..", tree.path("A/up"));
    WalkStatus status {};
    const std::vector<std::string> met = walk(tree.path("A"), {}, &status);
    EXPECT_EQ(
        met, (std::vector<std::string> { "sub/", "sub/deep.png", "sub/loop@", "up@", "z.jpg" }));
    EXPECT_EQ(status, WalkStatus::finished);
}

// The folders that could not be entered or read through, as the walker counted and named them.
std::vector<std::string> unenterable(const QString& root)
{
    FolderWalker walker(root, {});
    while (walker.next()) { }
    EXPECT_EQ(walker.unenterableCount(), walker.unenterableFolders().size());
    return walker.unenterableFolders();
}

// "locked" holds a file so that entering it would show: "locked/inside.tif" would then turn up in
// the result. Its name sorts first in A, which makes it the first folder the walk tries to enter.
TEST_F(FolderWalk, UnreadableFoldersAreMetButNotEntered)
{
    tree.add("A/locked/inside.tif");
    const std::vector<std::string> expected = { "locked/", "sub/", "sub/deep.png", "z.jpg" };
    const std::vector<std::string> locked {
        QFile::encodeName(tree.path("A/locked")).toStdString()
    };
    {
        FaultInjectingFileCalls faults(
            FaultInjectingFileCalls::failPath(CallKind::open, "locked", EACCES));
        EXPECT_EQ(walk(tree.path("A"), {}), expected);
        // Checked before the second walk, which runs into the same fault again. One failure means
        // that the walker tried the folder once and did not retry.
        EXPECT_EQ(faults.failuresInjected(), 1);
        EXPECT_EQ(unenterable(tree.path("A")), locked);
    }
    {
        // A read error of a listing ends that listing; the walk goes on with the rest.
        FaultInjectingFileCalls faults(
            FaultInjectingFileCalls::failCall(CallKind::readFolder, EIO, 3)); // locked's first
        // Calls 1 and 2 belong to the listing of A, so the third is the first read inside
        // "locked". The open has succeeded by then; the folder is met and the walk carries on with
        // "sub/".
        EXPECT_EQ(walk(tree.path("A"), {}),
            (std::vector<std::string> { "locked/", "sub/", "sub/deep.png", "z.jpg" }));
    }
    {
        // This fault is bound to a call number, not to a path, so the second walk gets a fresh
        // object that counts from the start.
        FaultInjectingFileCalls faults(
            FaultInjectingFileCalls::failCall(CallKind::readFolder, EIO, 3));
        EXPECT_EQ(unenterable(tree.path("A")), locked);
    }
    // Gone before it was entered: nothing was missed.
    {
        FaultInjectingFileCalls faults(
            FaultInjectingFileCalls::failPath(CallKind::open, "locked", ENOENT));
        EXPECT_TRUE(unenterable(tree.path("A")).empty());
    }
    if (::geteuid() != 0) { // permissions bind everyone but root
        // Here the kernel itself refuses, with no injected fault. The mode is set back to 0700
        // afterwards so that the folder can be entered and emptied again.
        ASSERT_EQ(::chmod(QFile::encodeName(tree.path("A/locked")).constData(), 0), 0);
        EXPECT_EQ(walk(tree.path("A"), {}), expected);
        ::chmod(QFile::encodeName(tree.path("A/locked")).constData(), 0700);
    }
}

// The number of descriptors the process holds now.
int openDescriptors()
{
    // Listing the folder takes a descriptor too, and it is part of the count: with 10 open before
    // the call, the result is 11.
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Far deeper than the process may hold descriptors: every level is entered, every file met,
// in the same order, with a few dozen descriptors at most.
TEST_F(FolderWalk, ChainsDeeperThanTheDescriptorLimitAreWalkedToTheirEnd)
{
    // At two bytes a level, "d/", the path below the root grows to about 6000 bytes, past the 4096
    // of Linux's PATH_MAX. Twelve levels, 250 to 3000, hold the extra file and "e".
    constexpr int kDepth = 3000;
    constexpr int kEvery = 250;
    const std::string root = QFile::encodeName(tree.addFolder("chain")).toStdString();
    ASSERT_TRUE(testsupport::makeFolderChain(root, kDepth, kEvery));
    // A guard, so that the chain also goes when a later assertion leaves the test early. It is
    // declared before the walker and so outlives it.
    struct Chain {
        std::string root;
        ~Chain() { testsupport::removeFolderChain(root, kDepth); }
    } const chain { root };

    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int before = openDescriptors();
    // With at most 39 in use, at least 25 of the 64 descriptors allowed below are left for the
    // walker and for the count taken during the walk.
    ASSERT_LT(before, 40);
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without privileges. No assertion stands between a successful lowering and the restoring, as
    // an early return there would leave the whole process at 64.
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<std::pair<int, std::string>> files; // depth and name
    int folders = 0;
    int deepest = 0;
    int mostDescriptors = 0;
    FolderWalker walker(QString::fromStdString(root), {});
    while (const WalkItem* item = walker.next()) {
        deepest = std::max(deepest, item->depth);
        if (item->kind == ItemKind::folder) {
            ++folders;
            continue;
        }
        files.emplace_back(item->depth, std::string(item->name));
        // Sampled at the 24 files only, not at the 3012 folders. The 1 taken off is the descriptor
        // of the count itself.
        mostDescriptors = std::max(mostDescriptors, openDescriptors() - 1);
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(walker.status(), WalkStatus::finished);
    EXPECT_EQ(walker.unenterableCount(), 0u);
    // 3000 folders "d" and 3000 / 250 = 12 folders "e" make 3012.
    EXPECT_EQ(folders, kDepth + kDepth / kEvery);
    EXPECT_EQ(deepest, kDepth + 2); // the file in the deepest level's "e"
    // In each listing "d" comes before "e" and the file: both are met on the way back up,
    // "e" entered from a level whose descriptor was given up long before.
    std::vector<std::pair<int, std::string>> expected;
    // Starts at the deepest level that holds a file and goes up: (3002, "in-e.jpg"), (3001,
    // "pic-3000.jpg"), then 2752 and 2751, down to level 250. Taking off the remainder keeps the
    // start right for a depth that is no multiple of kEvery.
    for (int level = kDepth - kDepth % kEvery; level > 0; level -= kEvery) {
        expected.emplace_back(level + 2, "in-e.jpg");
        expected.emplace_back(level + 1, testsupport::chainFileName(level));
    }
    EXPECT_EQ(files, expected);
    // "before" includes the descriptor of its own count while the samples do not, so the walker
    // may hold up to kMaxOpenLevels + 2: with 10 open at first, before is 11 and the bound is 12 +
    // kMaxOpenLevels.
    EXPECT_LE(mostDescriptors, before + int(FolderWalker::kMaxOpenLevels) + 1);
}

TEST_F(FolderWalk, FoldersRemovedDuringTheWalk)
{
    // These would show up if the walk still listed "A/sub" after its removal. "C" shows that the
    // walk goes on into later folders.
    tree.add("A/sub/more/x.tif");
    tree.add("A/sub/next.tif");
    tree.add("C/c.tif");
    WalkStatus status {};
    // "A/sub" goes when it is met (before it is entered); "NotPackage" when its first item is.
    const std::vector<std::string> met = walk(tree.path(), {}, &status, [&](const WalkItem& item) {
        // "Contents" matches once only, in "NotPackage": the packages that also have one are not
        // entered with the default options.
        if (item.name == "sub" || item.name == "Contents")
            std::filesystem::remove_all(std::string(item.path));
    });
    EXPECT_EQ(met,
        (std::vector<std::string> { "A/", "A/sub/", "A/z.jpg", "C/", "C/c.tif", "NotPackage/",
            "NotPackage/Contents/", "Plugin/", "Report.app/", "Tool.PLUGIN/", "a.txt", "b.tif",
            "link-to-A@" }));
    EXPECT_EQ(status, WalkStatus::finished);
}

TEST_F(FolderWalk, CancelEndsTheWalkAtTheNextItem)
{
    // Must outlive each walk that is given its address. The callback stores false at "A" and true
    // at "A/sub", so "A/sub/deep.png" is not met.
    std::atomic<bool> cancel { false };
    WalkStatus status {};
    const std::vector<std::string> met = walk(tree.path(), { .cancel = &cancel }, &status,
        [&](const WalkItem& item) { cancel = item.name == "sub"; });
    EXPECT_EQ(met, (std::vector<std::string> { "A/", "A/sub/" }));
    EXPECT_EQ(status, WalkStatus::cancelled);

    // The token is still set from the walk above, so this one ends before its first item.
    EXPECT_TRUE(walk(tree.path(), { .cancel = &cancel }, &status).empty());
    EXPECT_EQ(status, WalkStatus::cancelled) << "a token set before the start";

    EXPECT_TRUE(walk(tree.path("no-such-folder"), {}, &status).empty());
    EXPECT_EQ(status, WalkStatus::rootUnreadable);
    EXPECT_TRUE(walk(tree.path("b.tif"), {}, &status).empty());
    EXPECT_EQ(status, WalkStatus::rootUnreadable);
}

TEST_F(FolderWalk, OtherMountsAreMetButEnteredOnlyWhenAsked)
{
    const QString mountPoint = tree.addFolder("A/disk");
    if (!testsupport::OtherFileSystem::mountTmpfs(mountPoint))
        GTEST_SKIP() << "this test may not mount";
    // Each guard is declared right after its mount has succeeded, so a later early return undoes
    // just what was mounted. They run in reverse order and before the fixture goes, and thus the
    // tree is free of mounts by then.
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    };
    const Unmount disk { QFile::encodeName(mountPoint) };
    // Created after the mount, so the file lies on the tmpfs and not in the folder it covers.
    QFile(mountPoint + "/on-disk.tif").open(QIODevice::WriteOnly);
    // Bind mounts stay on the device: one of another folder is still another mount, and
    // one of a folder into itself is a loop that no link check sees.
    const auto bind = [&](const char* folder, const QString& at) {
        return ::mount(QFile::encodeName(tree.path(folder)).constData(),
                   QFile::encodeName(tree.addFolder(at)).constData(), nullptr, MS_BIND, nullptr)
            == 0;
    };
    ASSERT_TRUE(bind("NotPackage", "A/sub/elsewhere"));
    const Unmount elsewhere { QFile::encodeName(tree.path("A/sub/elsewhere")) };
    ASSERT_TRUE(bind("A", "A/sub/loop"));
    const Unmount loop { QFile::encodeName(tree.path("A/sub/loop")) };
    EXPECT_EQ(walk(tree.path("A"), {}),
        (std::vector<std::string> {
            "disk/", "sub/", "sub/deep.png", "sub/elsewhere/", "sub/loop/", "z.jpg" }));
    // "sub/loop/" has nothing below it even now: it is A over again, which the walk is still
    // inside.
    EXPECT_EQ(walk(tree.path("A"), { .stayOnVolume = false }),
        (std::vector<std::string> { "disk/", "disk/on-disk.tif", "sub/", "sub/deep.png",
            "sub/elsewhere/", "sub/elsewhere/Contents/", "sub/elsewhere/Contents/readme",
            "sub/loop/", "z.jpg" }));
}

TEST_F(FolderWalk, TheRootAndItemsOfTheRootFolder)
{
    // Joining "/" and a name must not double the slash: "/etc", not "//etc". With subfolders off,
    // the walk stays in the root's own listing.
    FolderWalker walker("/", { .subfolders = false });
    const WalkItem* first = walker.next();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, "/" + std::string(first->name));
    EXPECT_EQ(first->depth, 1);
}

TEST_F(FolderWalk, InvisibleAndPackagePredicates)
{
    // An item is invisible by a leading dot or by its line in the ".hidden" of its own folder. An
    // empty path counts as invisible, while a folder that is missing has no list to hide anything.
    const struct {
        QString path;
        bool invisible;
    } invisible[] = {
        { "", true },
        { tree.path(".dot.tif"), true },
        { tree.path(".secret"), true },
        { tree.path("listed.tif"), true },
        { tree.path("b.tif"), false },
        { tree.path("not-there"), true }, // listed, whether it exists or not
        { tree.path("A/z.jpg"), false }, // A holds no list
        { tree.path("no-folder/x.tif"), false },
    };
    for (const auto& c : invisible)
        EXPECT_EQ(filemanager::isInvisibleFileAtPath(c.path), c.invisible) << c.path.toStdString();

    // A plain file with a package extension: the name alone is not enough, the path must also be a
    // folder.
    tree.add("file.app");
    const struct {
        QString path;
        bool package;
    } packages[] = {
        { tree.path("Report.app"), true },
        { tree.path("Tool.PLUGIN"), true },
        { tree.path("Plugin"), true },
        { tree.path("NotPackage"), false },
        { tree.path("file.app"), false },
        { tree.path("A"), false },
        { tree.path("missing.app"), false },
    };
    for (const auto& c : packages)
        EXPECT_EQ(filemanager::isPackageAtPath(c.path), c.package) << c.path.toStdString();
    // The carriage return goes with the line end, empty lines are dropped, a space within a name
    // stays, and the last line counts without a newline.
    EXPECT_EQ(filemanager::parseHiddenList("a\r\n\nb c\nlast"),
        (std::vector<std::string> { "a", "b c", "last" }));
}

} // namespace
