#include "platform/filemanager/FileLock.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filemanager {

bool isFileLocked(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // Opening a device or a FIFO could block or act on it; only files and folders are asked.
    if (path.isEmpty() || ::stat(name.constData(), &info) != 0
        || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return known && (flags & FS_IMMUTABLE_FL);
}

} // namespace filemanager
