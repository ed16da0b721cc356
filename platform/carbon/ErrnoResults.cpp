/*
 * Picks a Mac result code for an errno value by one switch; ENOTDIR and EINVAL have no case here,
 * so both become ioErr.
 */
#include "platform/carbon/ErrnoResults.h"

#include <cerrno>

OSErr MacResultFromErrno(int error)
{
    switch (error) {
    case 0:
        return noErr;
    case EEXIST:
        return dupFNErr;
    case ENOENT:
        return fnfErr;
    case EACCES:
    case EPERM:
        return wrPermErr;
    case ENOSPC:
    case EDQUOT:
        return dskFulErr;
    case EROFS:
        return wPrErr;
    case ENAMETOOLONG:
    case EILSEQ:
        return bdNamErr;
    default:
        return ioErr;
    }
}
