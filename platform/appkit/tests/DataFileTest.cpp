/*
 * Checks atomic file writing on a real folder: the content, the permission bits, symbolic links
 * and what is left after a failure. The failure tests compare folder listings as well as contents,
 * so a leftover temporary file would show up too.
 */
#include "platform/appkit/DataFile.h"

#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace appkit;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

mode_t modeOf(const QString& path)
{
    // stat() follows links, and the zeroed structure makes a failed call give mode 0. The mask
    // below drops the file type bits.
    struct stat status { };
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

QStringList entriesOf(const QString& folder)
{
    // Hidden entries are included so that a dot-named leftover is not overlooked.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(DataFile, NewFileFollowsTheUmaskAndReplacedFileKeepsItsMode)
{
    testsupport::FixtureTree folder;
    // The umask belongs to the whole process, so it is put back right after the write. A new file
    // gets 0666 without 027, which is 0640.
    const mode_t previous = ::umask(027);
    const QString report = folder.path(QStringLiteral("report.rtf"));
    EXPECT_TRUE(writeToFileAtomically("first", report));
    ::umask(previous);
    EXPECT_EQ(contentsOf(report), "first");
    EXPECT_EQ(modeOf(report), mode_t(0640));

    ::chmod(QFile::encodeName(report).constData(), 0604);
    EXPECT_TRUE(writeToFileAtomically("second", report));
    EXPECT_EQ(contentsOf(report), "second");
    // 0604 is neither the 0640 of the first write nor a usual umask result, so it must come from
    // the replaced file.
    EXPECT_EQ(modeOf(report), mode_t(0604));
    EXPECT_EQ(entriesOf(folder.path()), QStringList { QStringLiteral("report.rtf") });
}

TEST(DataFile, SymbolicLinkStaysAndItsTargetIsReplaced)
{
    testsupport::FixtureTree folder;
    const QString target = folder.add(QStringLiteral("reports/list.doc"), "old");
    const QString link = folder.path(QStringLiteral("list.doc"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(writeToFileAtomically("new", link));
    // Replacing the link itself would also make the new text readable at its path, so both the
    // link and its target are checked.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(target), "new");
}

TEST(DataFile, FailedWriteLeavesTheFolderAsItWas)
{
    testsupport::FixtureTree folder;
    folder.add(QStringLiteral("taken/inside.txt"), "keep");
    folder.add(QStringLiteral("old.rtf"), "older report");
    const QString cases[] = {
        folder.path(QStringLiteral("taken")), // a folder in the way
        folder.path(QStringLiteral("missing/report.rtf")), // no such folder
        folder.path(QStringLiteral("old.rtf/report.rtf")), // a file where a folder should be
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_FALSE(writeToFileAtomically("new data", path, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(entriesOf(folder.path()),
            (QStringList { QStringLiteral("old.rtf"), QStringLiteral("taken") }));
        EXPECT_EQ(entriesOf(folder.path(QStringLiteral("taken"))),
            QStringList { QStringLiteral("inside.txt") });
        EXPECT_EQ(contentsOf(folder.path(QStringLiteral("old.rtf"))), "older report");
    }
}

TEST(DataFile, WriteCutShortKeepsTheOlderFile)
{
    testsupport::FixtureTree folder;
    const QString report = folder.add(QStringLiteral("list.doc"), "older report");
    // A file size limit fails the write part way, as a full disk would.
    struct rlimit previous { };
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // By default this signal ends the process; ignored, it lets the write past the limit fail with
    // an error.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = previous;
    // Only the soft limit is lowered, so it can be raised again afterwards. The write of 100000
    // bytes fails after at most 4096.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool written = writeToFileAtomically(QByteArray(100000, 'x'), report, &error);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // Limit and handler are restored before the checks, whose own output could otherwise be cut
    // off.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentsOf(report), "older report");
    EXPECT_EQ(entriesOf(folder.path()), QStringList { QStringLiteral("list.doc") });
}
