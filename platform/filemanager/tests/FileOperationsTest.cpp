/*
 * Runs moves, copies and renames on real files, within one file system and, where the machine
 * offers one, across to a second, then compares the answer with what is on disk. Most tests read
 * the source's bytes first, run one operation, and check its error, the contents and the full list
 * of names in the folders, so that a stray temporary shows up as well as a lost file. The fault
 * tests install FaultInjectingFileCalls only after the source has been prepared, so that the
 * occurrence they count belongs to the operation under test. Loops that reuse a file name depend
 * on each pass leaving the destination as empty as it found it.
 */
#include "platform/filemanager/FileOperations.h"

#include "platform/filemanager/FileErrors.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "platform/filemanager/tests/OtherFileSystem.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

using filemanager::FileOperationResult;
using testsupport::CallKind;
using testsupport::FaultInjectingFileCalls;

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file does not
// pass for an empty one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every name in the folder, hidden ones included, sorted.
QStringList namesIn(const QString& folder)
{
    // System is needed to list FIFOs, sockets and dangling links, and Hidden to list dot names;
    // without them a leftover of such a kind would go unseen. A folder that does not exist also
    // gives an empty list.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct timespec modificationTime(const QString& path)
{
    // Zeroed first, so a failed stat gives time 0, which cannot equal the time makePicture sets.
    struct stat info { };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mtim;
}

mode_t modeOf(const QString& path)
{
    struct stat info { };
    ::stat(QFile::encodeName(path).constData(), &info);
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits: a regular
    // file's 0100640 becomes 0640.
    return info.st_mode & 07777;
}

QByteArray attribute(const QString& path, const char* name)
{
    char value[256];
    // The value has no terminating NUL, so its length comes from the call. A missing attribute and
    // one longer than 256 bytes both come back empty.
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, int(size));
}

// A picture-sized file with a mode, a modification time in nanoseconds and an extended
// attribute to keep.
QString makePicture(testsupport::FixtureTree& tree, const QString& relativePath)
{
    // 307207 bytes, seven past a multiple of 1024, so a copy in power-of-two blocks has to handle
    // a short last one.
    QByteArray bytes(300 * 1024 + 7, '\0');
    // The pattern shifts with the length of the path: for the 13 characters of "src/photo.psd" it
    // starts 13, 44, 75. Paths of equal length get equal bytes.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + relativePath.size()) & 0xFF);
    const QString path = tree.add(relativePath, bytes);
    const QByteArray name = QFile::encodeName(path);
    ::chmod(name.constData(), 0640);
    // The first entry is the access time and the second the modification time, the one
    // expectSameFile checks. It is set after the bytes are written, because writing would move it
    // to the present.
    const struct timespec times[2] = { { 1500000000, 123456789 }, { 1600000000, 987654321 } };
    ::utimensat(AT_FDCWD, name.constData(), times, 0);
    ::setxattr(name.constData(), "user.orvella.test", "kept", 4, 0);
    return path;
}

// The mode and times expected are the constants of makePicture, so this suits only files made
// there. The attribute is demanded when the original still shows it or is gone, as after a move;
// when the original is present without it, the file system may not keep user attributes and the
// check is left out.
void expectSameFile(const QString& copy, const QString& original, const QByteArray& bytes)
{
    EXPECT_EQ(contentsOf(copy), bytes) << copy.toStdString();
    EXPECT_EQ(modeOf(copy), 0640u);
    EXPECT_EQ(modificationTime(copy).tv_sec, 1600000000);
    EXPECT_EQ(modificationTime(copy).tv_nsec, 987654321);
    if (!attribute(original, "user.orvella.test").isEmpty() || !QFile::exists(original)) {
        EXPECT_EQ(attribute(copy, "user.orvella.test"), "kept");
    }
}

class FileOperations : public ::testing::Test {
protected:
    // The tree is declared before the second file system because that one is built from its paths;
    // destruction runs the other way, so the tree outlives it.
    testsupport::FixtureTree tree;
    testsupport::OtherFileSystem other { tree.path("mnt"), tree.path() };
};

TEST_F(FileOperations, MoveAndCopyKeepBytesModeTimesAndAttributesOnBothFileSystems)
{
    if (other.path().isEmpty())
        GTEST_SKIP() << "no second file system";
    const QString sameFolder = tree.addFolder("dest");
    const struct {
        bool move;
        QString folder;
    } cases[] = { { true, sameFolder }, { false, sameFolder }, { true, other.path() },
        { false, other.path() } };
    // Numbers the sources from 1 in the order of the cases, so each picture's name tells which
    // operation handled it.
    int n = 0;
    for (const auto& c : cases) {
        const QString source = makePicture(tree, QString("src/pic%1.tif").arg(++n));
        // Read before the operation, since a move leaves no source to compare with.
        const QByteArray bytes = contentsOf(source);
        const FileOperationResult r = c.move ? filemanager::moveFileToFolder(source, c.folder)
                                             : filemanager::copyFileToFolder(source, c.folder);
        SCOPED_TRACE(r.destinationPath.toStdString());
        ASSERT_TRUE(r.ok()) << filemanager::fileErrorDescription(r.error).toStdString();
        EXPECT_EQ(r.destinationPath, c.folder + QString("/pic%1.tif").arg(n));
        expectSameFile(r.destinationPath, source, bytes);
        EXPECT_EQ(QFile::exists(source), !c.move);
        if (!c.move) {
            EXPECT_EQ(contentsOf(source), bytes);
        }
    }
    // Pictures 1 and 3 were moved, 2 and 4 copied: each destination holds one of either, and only
    // the copied ones remain in src.
    EXPECT_EQ(namesIn(sameFolder), QStringList({ "pic1.tif", "pic2.tif" }));
    EXPECT_EQ(namesIn(other.path()), QStringList({ "pic3.tif", "pic4.tif" }));
    EXPECT_EQ(namesIn(tree.path("src")), QStringList({ "pic2.tif", "pic4.tif" }));
}

TEST_F(FileOperations, AnExistingDestinationIsNeverReplaced)
{
    QStringList folders = { tree.addFolder("dest") };
    if (!other.path().isEmpty())
        folders << other.path();
    for (const QString& folder : folders) {
        for (bool move : { true, false }) {
            const QString source = tree.add("src/logo.eps", "new picture");
            // The path is made relative to the tree because tree.add takes it that way, also for
            // the folder on the second file system.
            const QString taken = tree.add(QDir(tree.path()).relativeFilePath(folder) + "/logo.eps",
                "the only copy of another picture");
            const FileOperationResult r = move ? filemanager::moveFileToFolder(source, folder)
                                               : filemanager::copyFileToFolder(source, folder);
            EXPECT_EQ(r.error, EEXIST) << folder.toStdString() << " move " << move;
            // A refused operation still names the path that was taken, which lets a caller say
            // what stands in the way.
            EXPECT_EQ(r.destinationPath, taken);
            EXPECT_EQ(filemanager::moveCopyErrorText(r.error),
                "Error: file already exists in destination folder");
            EXPECT_EQ(contentsOf(taken), "the only copy of another picture");
            EXPECT_EQ(contentsOf(source), "new picture");
            EXPECT_EQ(namesIn(folder), QStringList({ "logo.eps" }));
            QFile::remove(taken);
        }
    }
}

// EEXIST reads differently in the two functions: moveCopyErrorText words it for the user, while
// fileErrorDescription keeps the system's text. EILSEQ has its own wording too, checked with the
// names that are not UTF-8.
TEST_F(FileOperations, ErrorsOtherThanATakenNameShowTheSystemsDescription)
{
    EXPECT_EQ(filemanager::moveCopyErrorText(ENOSPC), "No space left on device");
    EXPECT_EQ(filemanager::moveCopyErrorText(EACCES), "Permission denied");
    EXPECT_EQ(filemanager::fileErrorDescription(EEXIST), "File exists");
}

TEST_F(FileOperations, VanishedSourceAndItemsThatAreNoFiles)
{
    const QString folder = tree.addFolder("dest");
    EXPECT_EQ(filemanager::moveFileToFolder(tree.path("gone.tif"), folder).error, ENOENT);
    EXPECT_EQ(filemanager::copyFileToFolder(tree.path("gone.tif"), folder).error, ENOENT);
    EXPECT_EQ(filemanager::copyFileToFolder(tree.addFolder("Folder"), folder).error, EISDIR);
    // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here, so
    // an operation that opened it that way would stop the whole test run instead of failing this
    // check.
    const QString fifo = tree.path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(filemanager::copyFileToFolder(fifo, folder).error, EOPNOTSUPP) << "and no hang";
    EXPECT_EQ(filemanager::moveFile(tree.path(QString("a") + QChar(0) + "b"), folder + "/x").error,
        ENOENT)
        << "a NUL must not cut the path short";
    EXPECT_TRUE(namesIn(folder).isEmpty());
}

// The bytes of a name in a folder, as the system holds them.
std::vector<QByteArray> rawNamesIn(const QByteArray& folder)
{
    // Goes round QDir, whose decoding to QString would turn an invalid byte into U+FFFD and hide
    // whether the name on disk is unchanged. The iterator leaves out the dot entries and promises
    // no order, hence the sort.
    std::vector<QByteArray> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString()))
        names.push_back(QByteArray::fromStdString(entry.path().filename().string()));
    std::sort(names.begin(), names.end());
    return names;
}

// A name that is not UTF-8 reaches the operations with U+FFFD in it, naming no file: each is
// refused as such and nothing is touched; a name that truly holds U+FFFD moves.
TEST_F(FileOperations, NamesThatAreNotUTF8AreRefusedBeforeAnythingIsTouched)
{
    const QString source = tree.addFolder("src");
    const QString dest = tree.addFolder("dest");
    // The hex escape ends at the dot. A following letter from a to f, or a digit, would be taken
    // as part of it, so take care when changing the name.
    const QByteArray raw = QFile::encodeName(source) + "/boats\xFF.jpg";
    // A failed open gives -1, and closing -1 fails as well, so this one check covers both calls.
    ASSERT_EQ(::close(::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644)), 0);
    // The byte FF becomes U+FFFD, which encodes back as EF BF BD: the resulting path differs from
    // the one on disk, and the original byte cannot be recovered from it.
    const QString read = QFile::decodeName(raw); // as a listing gives it
    const QByteArray rawFolder = QFile::encodeName(tree.path()) + "/Fotos\xE9";
    ASSERT_EQ(::mkdir(rawFolder.constData(), 0755), 0);
    const QString good = tree.add("src/harbour.jpg", "harbour");
    const struct {
        const char* what;
        std::function<FileOperationResult()> run;
    } cases[] = {
        { "move", [&] { return filemanager::moveFile(read, dest + "/boats.jpg"); } },
        { "copy", [&] { return filemanager::copyFile(read, dest + "/boats.jpg"); } },
        { "move into", [&] { return filemanager::moveFileToFolder(read, dest); } },
        { "copy into", [&] { return filemanager::copyFileToFolder(read, dest); } },
        { "rename", [&] { return filemanager::renameFile(read, "boats.jpg"); } },
        { "into a folder not UTF-8",
            [&] { return filemanager::copyFileToFolder(good, QFile::decodeName(rawFolder)); } },
    };
    // The cases share one set of files without restoring it, which works because each must leave
    // both folders as they were. EILSEQ is required, not the ENOENT that a plain lookup of the
    // altered name would give.
    for (const auto& c : cases) {
        const FileOperationResult r = c.run();
        EXPECT_EQ(r.error, EILSEQ) << c.what;
        EXPECT_EQ(rawNamesIn(QFile::encodeName(source)),
            (std::vector<QByteArray> { "boats\xFF.jpg", "harbour.jpg" }));
        EXPECT_TRUE(namesIn(dest).isEmpty()) << c.what;
        EXPECT_TRUE(rawNamesIn(rawFolder).empty()) << c.what;
    }
    EXPECT_EQ(filemanager::moveCopyErrorText(EILSEQ),
        "The file's name is not UTF-8 text: no layout can link to it");

    // This name really has the bytes EF BF BD on disk, so the character alone is no ground for
    // refusal.
    const QString replacement = tree.add(QString("src/odd") + QChar::ReplacementCharacter + ".jpg");
    EXPECT_TRUE(filemanager::moveFileToFolder(replacement, dest).ok());
    EXPECT_EQ(namesIn(dest), QStringList { QString("odd") + QChar::ReplacementCharacter + ".jpg" });
}

// One failure at one step: the error comes back, the source stays whole where it was, and
// the destination folder holds nothing new: no partial file, no temporary.
TEST_F(FileOperations, AFailedStepLeavesTheSourceAndNothingAtTheDestination)
{
    if (other.path().isEmpty())
        GTEST_SKIP() << "no second file system";
    const QString sameFolder = tree.addFolder("dest");
    enum Op { moveOther, copySame, copyOther, moveSame };
    // The occurrence counts calls of that kind within one operation. For a move to the other file
    // system the opens are the source, the folder and the new file, so open with 3 hits the new
    // file. A change to the order of calls in the operations means revising these numbers.
    const struct {
        Op op;
        CallKind kind;
        int error;
        int occurrence;
    } cases[] = {
        { moveOther, CallKind::open, ENOENT, 1 }, // the source vanished
        { moveOther, CallKind::open, EACCES, 2 }, // the destination folder
        { moveOther, CallKind::open, ENOSPC, 3 }, // the new file
        { moveOther, CallKind::copyRange, ENOSPC, 1 },
        { moveOther, CallKind::copyRange, EIO, 1 },
        { moveOther, CallKind::setAttribute, ENOSPC, 1 },
        { moveOther, CallKind::chmod, EIO, 1 },
        { moveOther, CallKind::times, EIO, 1 },
        { moveOther, CallKind::fsync, EIO, 1 }, // the data
        { moveOther, CallKind::link, ENOSPC, 1 },
        { moveOther, CallKind::fsync, EIO, 2 }, // the folder, after the link
        { moveOther, CallKind::unlink, EACCES, 1 }, // the source cannot be removed
        { moveOther, CallKind::stat, EIO, 1 },
        { copyOther, CallKind::copyRange, EDQUOT, 1 },
        { copyOther, CallKind::link, EIO, 1 },
        { copySame, CallKind::copyRange, ENOSPC, 1 },
        { copySame, CallKind::open, EACCES, 2 },
        { moveSame, CallKind::rename, EACCES, 1 },
        { moveSame, CallKind::rename, EIO, 1 },
    };
    for (const auto& c : cases) {
        const QString source = makePicture(tree, "src/photo.psd");
        const QByteArray bytes = contentsOf(source);
        const QString folder = c.op == moveOther || c.op == copyOther ? other.path() : sameFolder;
        // Built anew for each case, so both counts start at zero. Only one call fails, so the
        // operation's own cleanup gets through: when the first unlink, that of the source, is
        // refused, a later unlink can still take away the new file.
        FaultInjectingFileCalls faults(
            FaultInjectingFileCalls::failCall(c.kind, c.error, c.occurrence));
        const FileOperationResult r = c.op == moveOther || c.op == moveSame
            ? filemanager::moveFileToFolder(source, folder)
            : filemanager::copyFileToFolder(source, folder);
        SCOPED_TRACE(::testing::Message()
            << "op " << c.op << " kind " << int(c.kind) << " #" << c.occurrence);
        // Shows that the operation really reached the chosen step at that occurrence.
        EXPECT_EQ(faults.failuresInjected(), 1);
        // The first error must survive the cleanup, whose own calls may change errno.
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(contentsOf(source), bytes);
        EXPECT_TRUE(namesIn(folder).isEmpty()) << namesIn(folder).join(' ').toStdString();
        EXPECT_EQ(namesIn(tree.path("src")), QStringList({ "photo.psd" }));
    }
}

// Roads taken when a file system lacks a feature: copy_file_range (read and write instead),
// unnamed files (a hidden O_EXCL name instead, gone afterwards), RENAME_NOREPLACE (a hard
// link instead, which still refuses a taken name).
TEST_F(FileOperations, FallbacksWhenAFileSystemLacksAFeature)
{
    const QString folder = tree.addFolder("dest");
    const struct {
        const char* what;
        // The second rule goes by path: it fails opens whose path ends in a dot and leaves those
        // of ordinary names alone. The other two fail only the first call of their kind.
        FaultInjectingFileCalls::Rule rule;
        bool move;
    } cases[] = {
        { "no copy_file_range", FaultInjectingFileCalls::failCall(CallKind::copyRange, ENOSYS),
            false },
        { "no unnamed files", FaultInjectingFileCalls::failPath(CallKind::open, ".", EOPNOTSUPP),
            false },
        { "no RENAME_NOREPLACE", FaultInjectingFileCalls::failCall(CallKind::rename, EINVAL),
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = makePicture(tree, "src/scan.tif");
        const QByteArray bytes = contentsOf(source);
        FaultInjectingFileCalls faults(c.rule);
        const FileOperationResult r = c.move ? filemanager::moveFileToFolder(source, folder)
                                             : filemanager::copyFileToFolder(source, folder);
        ASSERT_TRUE(r.ok()) << filemanager::fileErrorDescription(r.error).toStdString();
        EXPECT_EQ(faults.failuresInjected(), 1);
        expectSameFile(r.destinationPath, source, bytes);
        EXPECT_EQ(namesIn(folder), QStringList({ "scan.tif" }));

        // Second half of the case: the same road, now with the name taken. The source is made
        // again because a move has removed it, and the file that just arrived is overwritten with
        // other bytes.
        const QString again = makePicture(tree, "src/scan.tif");
        tree.add("dest/scan.tif", "taken");
        // Installs a fresh copy of the rule. The case's own copy has never been called, so its
        // count is still zero and the first matching call fails again.
        faults.setRule(c.rule);
        const FileOperationResult refused = c.move ? filemanager::moveFileToFolder(again, folder)
                                                   : filemanager::copyFileToFolder(again, folder);
        EXPECT_EQ(refused.error, EEXIST);
        EXPECT_EQ(contentsOf(r.destinationPath), "taken");
        EXPECT_EQ(namesIn(folder), QStringList({ "scan.tif" }));
        // The next case uses the same names and needs the destination free.
        QFile::remove(r.destinationPath);
        QFile::remove(again);
    }
}

TEST_F(FileOperations, MovingBackRollsAMoveBackWithoutReplacing)
{
    QStringList folders = { tree.addFolder("dest") };
    if (!other.path().isEmpty())
        folders << other.path();
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const QString source = makePicture(tree, "job/pic.jpg");
        const QByteArray bytes = contentsOf(source);
        const FileOperationResult moved = filemanager::moveFileToFolder(source, folder);
        ASSERT_TRUE(moved.ok());
        // moveFile takes the full new path, not a folder, so the file can go back to exactly the
        // name it had.
        EXPECT_TRUE(filemanager::moveFile(moved.destinationPath, source).ok());
        expectSameFile(source, source, bytes);
        EXPECT_TRUE(namesIn(folder).isEmpty());

        // The old place was taken meanwhile: the file stays where it went.
        ASSERT_TRUE(filemanager::moveFileToFolder(source, folder).ok());
        tree.add("job/pic.jpg", "a newcomer");
        // The path from the first move still holds, because the second one put the same name into
        // the same folder.
        EXPECT_EQ(filemanager::moveFile(moved.destinationPath, source).error, EEXIST);
        EXPECT_EQ(contentsOf(source), "a newcomer");
        EXPECT_EQ(contentsOf(moved.destinationPath), bytes);
        QFile::remove(moved.destinationPath);
        QFile::remove(source);
    }
}

TEST_F(FileOperations, RenameValidatesTheNameAndNeverReplaces)
{
    const QString path = tree.add("job/old.tif", "picture");
    tree.add("job/taken.tif", "another");
    // The limit is in bytes, not characters: 127 letters of two bytes and one of a single byte
    // make 255, which is accepted. Adding "b" makes 256 bytes and is refused, though the name has
    // only 129 characters.
    const QString longest = QString(127, QChar(0xE9)) + "a"; // 255 bytes in UTF-8
    const struct {
        QString name;
        filemanager::FileNameProblem problem;
    } names[] = {
        { "", filemanager::FileNameProblem::empty },
        { "a/b.tif", filemanager::FileNameProblem::holdsSlash },
        { QString("a") + QChar(0) + "b", filemanager::FileNameProblem::holdsNul },
        { ".", filemanager::FileNameProblem::dotOrDotDot },
        { "..", filemanager::FileNameProblem::dotOrDotDot },
        { longest + "b", filemanager::FileNameProblem::tooLong },
        { QString(256, 'x'), filemanager::FileNameProblem::tooLong },
    };
    for (const auto& n : names) {
        EXPECT_EQ(filemanager::checkFileName(n.name), n.problem) << n.name.toStdString();
        // Whatever the problem, the rename itself answers EINVAL; only checkFileName tells the
        // reasons apart.
        EXPECT_EQ(filemanager::renameFile(path, n.name).error, EINVAL);
    }
    EXPECT_EQ(filemanager::checkFileName(longest), filemanager::FileNameProblem::none);
    // Only one or two dots alone are special; three are an ordinary name.
    EXPECT_EQ(filemanager::checkFileName("..."), filemanager::FileNameProblem::none);

    EXPECT_EQ(filemanager::renameFile(path, "taken.tif").error, EEXIST);
    EXPECT_EQ(contentsOf(tree.path("job/taken.tif")), "another");

    // Every call that reaches this object would fail with EIO, so success together with a count of
    // zero shows that the rename was settled without touching the disk.
    FaultInjectingFileCalls noCalls([](const testsupport::Call&) { return EIO; });
    const FileOperationResult same = filemanager::renameFile(path, "old.tif");
    EXPECT_TRUE(same.ok()) << "the same name is no rename";
    EXPECT_EQ(same.destinationPath, path);
    EXPECT_EQ(noCalls.failuresInjected(), 0);
    // The object stays installed, so its rule has to go before the real rename below.
    noCalls.setRule({});

    const FileOperationResult renamed = filemanager::renameFile(path, longest);
    ASSERT_TRUE(renamed.ok());
    EXPECT_EQ(renamed.destinationPath, tree.path("job/" + longest));
    EXPECT_EQ(namesIn(tree.path("job")), QStringList({ "taken.tif", longest }));
}

TEST(FileNames, PathParts)
{
    // A trailing slash does not count as an empty last part, a file directly under the root keeps
    // "/" as its folder, and a bare name belongs to ".".
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        { "/a/b.jpg", "/a", "b.jpg" },
        { "/b.jpg", "/", "b.jpg" },
        { "/a/folder/", "/a", "folder" },
        { "b.jpg", ".", "b.jpg" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filemanager::folderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(filemanager::lastPathComponent(c.path), c.name) << c.path;
    }
    // Exactly one slash must join the parts, whether or not the folder already ends in one.
    EXPECT_EQ(filemanager::pathInFolder("/", "x"), "/x");
    EXPECT_EQ(filemanager::pathInFolder("/a/", "x"), "/a/x");
    EXPECT_EQ(filemanager::pathInFolder("/a", "x"), "/a/x");
}

} // namespace
