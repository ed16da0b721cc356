#include "platform/filemanager/FileErrors.h"

#include <cerrno>
#include <cstring>

namespace filemanager {

QString fileErrorDescription(int error)
{
    if (error == EILSEQ)
        return QStringLiteral("The file's name is not UTF-8 text: no layout can link to it");
    char buffer[256];
    // The GNU form answers a pointer that need not be the buffer.
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

QString moveCopyErrorText(int error)
{
    if (error == EEXIST)
        return QStringLiteral("Error: file already exists in destination folder");
    return fileErrorDescription(error);
}

} // namespace filemanager
