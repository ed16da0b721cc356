// Copying and removing whole items: trees copied as they are (links as links, modes and times
// kept), nothing left by a copy that fails part-way, and removals that never follow a link.
#include "platform/filemanager/TreeCopy.h"

#include "platform/filemanager/TreeRemoval.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::CallKind;
using testsupport::FaultInjectingFileCalls;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Every item of the tree at path, relative to it: kind, mode, modification time, and a
// file's contents or a link's target. An absent path gives an empty list.
QStringList describe(const QString& path)
{
    QStringList items;
    std::error_code error;
    const fs::path root = path.toStdString();
    // Looks at the item itself, so a dangling link counts as present.
    if (!fs::exists(fs::symlink_status(root, error)))
        return items;
    std::vector<fs::path> all { root };
    // A link to a folder is not entered, neither here at the root nor by the iterator below, which
    // by default doesn't follow folder links. Otherwise "Out", which leads to the folder around
    // the tree, would be walked as well.
    if (fs::is_directory(fs::symlink_status(root)))
        for (const auto& entry : fs::recursive_directory_iterator(root))
            all.push_back(entry.path());
    for (const fs::path& item : all) {
        struct stat info { };
        ::lstat(item.c_str(), &info);
        // The mode includes the bits for the kind of item: a regular file with mode 0751 gives
        // "100751". Paths are relative, the root being ".", so a tree and its copy under another
        // name give equal lists.
        QString line = QString::fromStdString(item.lexically_relative(root).string())
            + QStringLiteral(" mode %1 mtime %2.%3")
                  .arg(info.st_mode, 0, 8)
                  .arg(info.st_mtim.tv_sec)
                  .arg(info.st_mtim.tv_nsec);
        if (S_ISLNK(info.st_mode)) {
            line += " -> " + QString::fromStdString(fs::read_symlink(item).string());
        } else if (S_ISREG(info.st_mode)) {
            QFile file(QString::fromStdString(item.string()));
            file.open(QIODevice::ReadOnly);
            line += " = " + QString::fromUtf8(file.readAll());
        }
        items << line;
    }
    // Folders are listed in no fixed order, which may differ between a tree and its copy.
    items.sort();
    return items;
}

void setTimes(const QString& path, long seconds)
{
    // The access time comes first, then the modification time. The nanoseconds of the latter use
    // all nine digits, so a copy that keeps only seconds or microseconds is noticed.
    const struct timespec times[2] = { { seconds, 111 }, { seconds, 222333444 } };
    // Without AT_SYMLINK_NOFOLLOW the time would go to a link's target, and the call would fail
    // for a dangling link.
    ASSERT_EQ(::utimensat(AT_FDCWD, encoded(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// An item tree like a product: files of their own modes, a folder only its owner may enter,
// one nobody may write, links inside (one leading out, one dangling), its times set last.
QString makeTree(testsupport::FixtureTree& tree, const QString& name)
{
    const QString root = tree.addFolder(name);
    tree.add(name + "/Library.so", "library");
    tree.add(name + "/Library.bundle/Contents/Info.plist", "plist");
    tree.add(name + "/Library.bundle/Contents/Resources/Strings", "strings");
    tree.add(name + "/Locked/Inside", "locked");
    ::chmod(encoded(root + "/Library.so").constData(), 0751);
    fs::create_symlink("Library.so", (root + "/Current.so").toStdString());
    fs::create_symlink("/nonexistent/target", (root + "/Dangling").toStdString());
    fs::create_symlink(tree.path().toStdString(), (root + "/Out").toStdString());
    // All items exist by now, since creating one changes the modification time of its folder. Each
    // gets its own time, from 1'400'001'000 for Library.so to 1'400'012'000 for the root, so a
    // time put on the wrong item shows up.
    long seconds = 1'400'000'000;
    for (const char* item : { "/Library.so", "/Library.bundle/Contents/Info.plist",
             "/Library.bundle/Contents/Resources/Strings", "/Library.bundle/Contents/Resources",
             "/Library.bundle/Contents", "/Library.bundle", "/Current.so", "/Dangling", "/Out",
             "/Locked/Inside", "/Locked", "" })
        setTimes(root + item, seconds += 1000);
    ::chmod(encoded(root + "/Library.bundle").constData(), 0700);
    ::chmod(encoded(root + "/Locked").constData(), 0555);
    // "Locked" is left without write permission, so an ordinary user can't delete what is in it.
    // Callers set it back to 0755 before the fixture tree is cleaned up.
    return root;
}

TEST(TreeCopy, CopiesItemsAsTheyAre)
{
    testsupport::FixtureTree tree;
    const QString folder = makeTree(tree, "Product");
    const QString file = tree.add("Plug-In", "script");
    setTimes(file, 1'500'000'000);
    const QString link = tree.path("Link");
    fs::create_symlink("Product/Library.so", link.toStdString());
    setTimes(link, 1'600'000'000);
    const QString destination = tree.addFolder("Destination");
    // A folder, a file and a link are each copied as the top item, with and without durable. All
    // use the same destination name, so each copy must be gone before the next round.
    for (const QString& source : { folder, file, link }) {
        for (const bool durable : { false, true }) {
            SCOPED_TRACE(source.toStdString() + (durable ? " durable" : ""));
            const QString copy = destination + "/Copy";
            const filemanager::FileOperationResult result
                = filemanager::copyTree(source, copy, durable);
            ASSERT_TRUE(result.ok()) << result.error;
            EXPECT_EQ(describe(copy), describe(source));
            // The copy of the folder has an unwritable "Locked" too, so the removal has to cope
            // with that by itself.
            const filemanager::TreeRemovalResult removed = filemanager::removeTree(copy);
            ASSERT_TRUE(removed.ok()) << removed.remainingPath.toStdString();
            // Hidden items count as well, so a leftover temporary file beside the copy would be
            // found.
            EXPECT_TRUE(
                QDir(destination).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        }
    }
    ::chmod(encoded(folder + "/Locked").constData(), 0755);
}

TEST(TreeCopy, RefusesATakenDestinationAndOtherKindsOfItems)
{
    testsupport::FixtureTree tree;
    const QString source = makeTree(tree, "Product");
    const QString taken = tree.add("Destination/Copy", "taken");
    EXPECT_EQ(filemanager::copyTree(source, taken, false).error, EEXIST);
    // One line means that the file is still a file and no tree was put in its place.
    EXPECT_EQ(describe(taken).size(), 1);
    const QString fifo = tree.path("Pipe");
    ASSERT_EQ(::mkfifo(encoded(fifo).constData(), 0600), 0);
    // A pipe is neither file, folder nor link. It is refused, and nothing may appear at the
    // destination.
    EXPECT_EQ(filemanager::copyTree(fifo, tree.path("Destination/Pipe"), false).error, EOPNOTSUPP);
    EXPECT_FALSE(fs::exists(fs::symlink_status((tree.path("Destination/Pipe")).toStdString())));
    ::chmod(encoded(source + "/Locked").constData(), 0755);
}

// Whatever step fails, the copy is gone again and the source untouched.
TEST(TreeCopy, ACopyFailingPartWayLeavesNothing)
{
    testsupport::FixtureTree tree;
    const QString source = makeTree(tree, "Product");
    const QStringList before = describe(source);
    // The steps fail at different depths and stages, so the cleanup meets copies in different
    // states of completion. The first row fails the link call for "Strings", a call that copying a
    // file goes through.
    const struct {
        const char* step;
        FaultInjectingFileCalls::Rule rule;
        int error;
    } cases[] = {
        { "a file", FaultInjectingFileCalls::failPath(CallKind::link, "Strings", ENOSPC), ENOSPC },
        { "a folder", FaultInjectingFileCalls::failPath(CallKind::makeFolder, "Resources", EDQUOT),
            EDQUOT },
        { "a link", FaultInjectingFileCalls::failPath(CallKind::makeLink, "Dangling", EIO), EIO },
        { "reading a link", FaultInjectingFileCalls::failCall(CallKind::readLink, EIO, 2), EIO },
        { "a link's times", FaultInjectingFileCalls::failPath(CallKind::times, "Out", EPERM),
            EPERM },
        { "a folder's mode", FaultInjectingFileCalls::failCall(CallKind::chmod, EPERM, 3), EPERM },
        { "reading a folder", FaultInjectingFileCalls::failCall(CallKind::readFolder, EIO, 2),
            EIO },
        { "syncing", FaultInjectingFileCalls::failCall(CallKind::fsync, EIO), EIO },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const QString copy = tree.path("Copy");
        int error = 0;
        {
            // The fault stays in force while copyTree cleans up after itself. The scope ends it
            // before the checks and before the next round installs its own rule.
            FaultInjectingFileCalls faults(c.rule);
            // The copy is durable so that the row for syncing has a call to fail.
            error = filemanager::copyTree(source, copy, true).error;
        }
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(fs::exists(fs::symlink_status(copy.toStdString())));
        // The comparison covers modes and times, so changing a source folder's permissions in
        // order to read it would be noticed.
        EXPECT_EQ(describe(source), before);
    }
    ::chmod(encoded(source + "/Locked").constData(), 0755);
}

// A removal takes links as links: what they lead to stays. What cannot go is named, the rest
// goes; the check before it names what is in the way.
TEST(TreeRemoval, NeverFollowsALinkAndNamesWhatStays)
{
    testsupport::FixtureTree tree;
    const QString outside = tree.add("Outside/Keep", "keep");
    const QString item = makeTree(tree, "Product");
    // A second link out of the tree, this one to a folder with a file in it. A removal that
    // followed it would delete "Keep".
    fs::create_symlink(
        tree.path("Outside").toStdString(), (item + "/Library.bundle/Away").toStdString());
    ::chmod(encoded(item + "/Locked").constData(), 0755);
    // The functions ending in At take an open parent folder and a name inside it, and the paths
    // they report start with that name.
    const int folder = ::open(encoded(tree.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);

    std::string blocking;
    {
        FaultInjectingFileCalls faults(
            FaultInjectingFileCalls::failPath(CallKind::access, "Resources", EACCES));
        EXPECT_EQ(filemanager::checkTreeRemovableAt(
                      filemanager::fileCalls(), folder, "Product", &blocking),
            EACCES);
    }
    EXPECT_EQ(blocking, "Product/Library.bundle/Contents/Resources");
    // The same check without the fault succeeds. It must not remove anything, since the removal
    // below still needs the whole tree.
    EXPECT_EQ(
        filemanager::checkTreeRemovableAt(filemanager::fileCalls(), folder, "Product", &blocking),
        0);

    std::string remaining;
    {
        FaultInjectingFileCalls faults(
            FaultInjectingFileCalls::failPath(CallKind::unlink, "Strings", EBUSY));
        EXPECT_EQ(
            filemanager::removeTreeAt(filemanager::fileCalls(), folder, "Product", &remaining),
            EBUSY);
    }
    // The file that could not go is named, not the folders above it, which stay only because they
    // are not empty.
    EXPECT_EQ(remaining, "Product/Library.bundle/Contents/Resources/Strings");
    // Library.so lies outside the blocked branch and is gone, so the removal went on despite the
    // failure.
    EXPECT_FALSE(fs::exists(fs::symlink_status((item + "/Library.so").toStdString())));
    EXPECT_TRUE(fs::exists((item + "/Library.bundle/Contents/Resources/Strings").toStdString()));

    // With the fault gone, a second removal finishes what the first one left.
    const filemanager::TreeRemovalResult removed = filemanager::removeTree(item);
    EXPECT_TRUE(removed.ok()) << removed.remainingPath.toStdString();
    EXPECT_FALSE(fs::exists(fs::symlink_status(item.toStdString())));
    EXPECT_TRUE(QFile::exists(outside));
    // Removing something that doesn't exist is an error, not a success with nothing to do.
    EXPECT_EQ(filemanager::removeTree(tree.path("Gone")).error, ENOENT);
    ::close(folder);
}

} // namespace
