/*
 * Checks isFileLocked against real files, using the immutable attribute as the lock and clearing
 * it again before the fixture goes.
 */
#include "platform/filemanager/FileLock.h"

#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Sets or clears the immutable attribute; false when the file system or the process's
// privileges do not allow it.
bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The change starts from the flags just read so that the file's other attributes survive; if
    // reading them failed, nothing is written, since flags would not hold the file's real set.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

TEST(FileLock, UnlockedMissingAndEmptyPaths)
{
    testsupport::FixtureTree tree;
    EXPECT_FALSE(filemanager::isFileLocked(tree.add("pic.jpg", "x")));
    EXPECT_FALSE(filemanager::isFileLocked(tree.path()));
    EXPECT_FALSE(filemanager::isFileLocked(tree.path("gone.jpg")));
    EXPECT_FALSE(filemanager::isFileLocked(QString()));
}

TEST(FileLock, ImmutableFileIsLocked)
{
    testsupport::FixtureTree tree;
    const QString picture = tree.add("pic.jpg", "x");
    if (!setImmutable(picture, true))
        GTEST_SKIP() << "the immutable attribute cannot be set here";
    // The answer is kept and the attribute cleared before the answer is checked, because an
    // immutable file cannot be deleted and would outlast the fixture.
    const bool locked = filemanager::isFileLocked(picture);
    ASSERT_TRUE(setImmutable(picture, false));
    EXPECT_TRUE(locked);
    EXPECT_FALSE(filemanager::isFileLocked(picture));
}

} // namespace
