// Random failures at every step of moves, copies and renames of a few hundred picture
// files across two file systems: afterwards every file is where the operations' answers
// say, whole, exactly once; no temporary or partial file is left; no file that was in a
// destination folder before changed.

#include "platform/filemanager/FileErrors.h"
#include "platform/filemanager/FileNames.h"
#include "platform/filemanager/FileOperations.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "platform/filemanager/tests/OtherFileSystem.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

using testsupport::CallKind;
using testsupport::FaultInjectingFileCalls;

constexpr int kPictures = 240;
constexpr int kOperationsPerPicture = 4;

struct KindErrors {
    CallKind kind;
    std::vector<int> errors; // some make the operation take its fallback road instead
};

const std::vector<KindErrors>& faultCatalogue()
{
    static const std::vector<KindErrors> catalogue = {
        { CallKind::open, { ENOENT, EACCES, ENOSPC, EIO, EMFILE, EOPNOTSUPP } },
        { CallKind::stat, { EIO, ENOENT } },
        { CallKind::read, { EIO } },
        { CallKind::write, { ENOSPC, EIO, EDQUOT } },
        { CallKind::copyRange, { ENOSPC, EIO, ENOSYS, EXDEV } },
        { CallKind::fsync, { EIO, ENOSPC } },
        { CallKind::chmod, { EIO, EPERM } },
        { CallKind::times, { EIO, EPERM } },
        { CallKind::listAttributes, { EIO, EOPNOTSUPP } },
        { CallKind::getAttribute, { EIO } },
        { CallKind::setAttribute, { ENOSPC, EIO, EOPNOTSUPP } },
        { CallKind::link, { ENOSPC, EACCES, EIO, EEXIST } },
        { CallKind::rename, { EXDEV, EACCES, EIO, EINVAL, ENOENT } },
        { CallKind::unlink, { EACCES, EIO, EBUSY } },
    };
    return catalogue;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FileIdentity {
    QByteArray bytes;
    ino_t inode;
    struct timespec modified;
};

FileIdentity identityOf(const QString& path)
{
    struct stat info { };
    ::stat(QFile::encodeName(path).constData(), &info);
    return { contentsOf(path), info.st_ino, info.st_mtim };
}

QByteArray randomPicture(std::mt19937& random, int index)
{
    // Mostly small, some large enough to need several read/write rounds.
    const int size
        = index % 20 == 0 ? int(random() % (3 << 20)) + (1 << 20) : int(random() % (96 * 1024)) + 1;
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

TEST(FileOperationFaults, RandomFailuresAtEveryStepLoseNoFile)
{
    testsupport::FixtureTree tree;
    const testsupport::OtherFileSystem other(tree.path("other"), tree.path());
    QStringList folders = { tree.addFolder("job/Links"), tree.addFolder("collected") };
    if (other.path().isEmpty())
        std::cout << "[ note ] no second file system here: the cross-file-system half is skipped\n";
    else
        folders << QDir(other.path()).filePath("Archive");
    QDir().mkpath(folders.back());

    std::mt19937 random(20240607);
    std::map<QString, QByteArray> expected; // every file that must be on disk, by path
    std::vector<QString> pictures; // where each picture's original is now
    for (int i = 0; i < kPictures; ++i) {
        const QString name = QString("pic%1.%2")
                                 .arg(i, 3, 10, QChar('0'))
                                 .arg(QStringList { "jpg", "tif", "psd", "eps" }[i % 4]);
        const QString path = tree.add("job/Links/" + name, randomPicture(random, i));
        ::setxattr(QFile::encodeName(path).constData(), "user.orvella.kind", "picture", 7, 0);
        expected[path] = contentsOf(path);
        pictures.push_back(path);
        // Some names are taken in a destination folder already, by files that must not change.
        if (i % 7 == 3) {
            const QString occupant = QDir(folders[1 + i % (folders.size() - 1)]).filePath(name);
            QFile file(occupant);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the only copy of another picture " + name.toUtf8());
            file.close();
            expected[occupant] = contentsOf(occupant);
        }
    }
    std::map<QString, FileIdentity> occupants;
    for (const auto& [path, bytes] : expected) {
        if (!path.contains("/job/Links/"))
            occupants[path] = identityOf(path);
    }

    FaultInjectingFileCalls faults;
    std::map<CallKind, int> injectedByKind;
    int operations = 0;
    int succeeded = 0;
    for (int round = 0; round < kOperationsPerPicture; ++round) {
        for (QString& picture : pictures) {
            const int what = int(random() % 5); // 0-1 move, 2-3 copy, 4 rename
            const QString folder = filemanager::folderOfPath(picture);
            // Half the operations cross to the other file system, where there is one.
            QString target = folders[random() % folders.size()];
            if (target == folder || random() % 2 == 0)
                target = folders[(folders.indexOf(folder) + 1 + random() % 2) % folders.size()];
            if (target == folder)
                target = folders[(folders.indexOf(folder) + 1) % folders.size()];
            const QString name = filemanager::lastPathComponent(picture);
            const QString newName = name.startsWith("renamed-") ? name.mid(8) : "renamed-" + name;

            // One failure per operation, at one of the steps its road takes (a move across
            // file systems takes them all, a copy all but the rename, the fsyncs and the
            // source's removal, a rename within a file system only the rename), at one of
            // the calls of that step, with an errno that call can give. Every fifth operation
            // runs without a failure.
            const bool crossing = what <= 1
                && (folder == other.path() + "/Archive") != (target == other.path() + "/Archive");
            const bool copying = what == 2 || what == 3;
            std::vector<const KindErrors*> steps;
            for (const KindErrors& k : faultCatalogue()) {
                const bool renaming = k.kind == CallKind::rename;
                if (crossing
                    || (copying && !renaming && k.kind != CallKind::unlink
                        && k.kind != CallKind::fsync)
                    || (!copying && !crossing && renaming))
                    steps.push_back(&k);
            }
            const KindErrors& step = *steps[random() % steps.size()];
            const int repeats = step.kind == CallKind::open ? 3
                : step.kind == CallKind::stat || step.kind == CallKind::copyRange
                    || step.kind == CallKind::listAttributes || step.kind == CallKind::getAttribute
                    || (step.kind == CallKind::fsync && crossing)
                ? 2
                : 1;
            const int occurrence = random() % 5 == 0 ? 0 : int(random() % repeats) + 1;
            const int error = step.errors[random() % step.errors.size()];
            faults.setRule([&, occurrence, error, seen = 0](const testsupport::Call& call) mutable {
                if (call.kind != step.kind || ++seen != occurrence)
                    return 0;
                ++injectedByKind[step.kind];
                return error;
            });
            filemanager::FileOperationResult result;
            if (what <= 1)
                result = filemanager::moveFileToFolder(picture, target);
            else if (what <= 3)
                result = filemanager::copyFileToFolder(picture, target);
            else
                result = filemanager::renameFile(picture, newName);
            faults.setRule({});
            ++operations;

            const bool taken = expected.contains(result.destinationPath);
            SCOPED_TRACE(::testing::Message()
                << "operation " << operations << " (" << what << ") of " << picture.toStdString()
                << " to " << result.destinationPath.toStdString() << ": "
                << filemanager::fileErrorDescription(result.error).toStdString());
            if (taken) {
                EXPECT_FALSE(result.ok()) << "a taken name was replaced";
            }
            if (!result.ok())
                continue;
            ++succeeded;
            expected[result.destinationPath] = expected[picture];
            if (what != 2 && what != 3) {
                expected.erase(picture);
                picture = result.destinationPath;
            }
        }
    }

    // Every file is where the answers say, whole; nothing else is in any folder.
    for (const QString& folder : folders) {
        const QStringList names = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QStringList wanted;
        for (const auto& [path, bytes] : expected) {
            if (filemanager::folderOfPath(path) == folder)
                wanted << filemanager::lastPathComponent(path);
        }
        QStringList sortedNames = names;
        sortedNames.sort();
        wanted.sort();
        EXPECT_EQ(sortedNames, wanted) << "stray or missing files in " << folder.toStdString();
    }
    int lost = 0;
    for (const auto& [path, bytes] : expected) {
        if (contentsOf(path) != bytes) {
            ++lost;
            ADD_FAILURE() << path.toStdString() << " is missing or changed";
        }
    }
    for (const auto& [path, before] : occupants) {
        const FileIdentity now = identityOf(path);
        EXPECT_EQ(now.bytes, before.bytes) << path.toStdString();
        EXPECT_EQ(now.inode, before.inode) << path.toStdString();
        EXPECT_EQ(now.modified.tv_nsec, before.modified.tv_nsec) << path.toStdString();
    }
    EXPECT_EQ(lost, 0);
    EXPECT_GT(faults.failuresInjected(), operations / 3);
    EXPECT_GT(succeeded, operations / 3);
    std::cout << "[ figures ] pictures: " << kPictures << ", operations: " << operations
              << ", succeeded: " << succeeded
              << ", failures injected: " << faults.failuresInjected() << ", files lost: " << lost
              << (other.path().isEmpty() ? " (one file system)" : " (two file systems)") << "\n";
    std::cout << "[ figures ] failures by step:";
    const char* kindNames[] = { "open", "stat", "read", "write", "copy_file_range", "fsync",
        "chmod", "utimens", "listxattr", "getxattr", "setxattr", "link", "rename", "unlink" };
    for (const auto& [kind, count] : injectedByKind)
        std::cout << " " << kindNames[int(kind)] << " " << count;
    std::cout << "\n";
}

} // namespace
