#include "carbon/common/files/FolderDate.h"

#include "platform/carbon/ErrnoResults.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

OSErr UpdateFinderFolder(const QString& folderPath)
{
    // Both times now; the access time is a file viewer's cue as much as the modification.
    if (::utimensat(AT_FDCWD, QFile::encodeName(folderPath).constData(), nullptr, 0) != 0)
        return MacResultFromErrno(errno);
    return noErr;
}
