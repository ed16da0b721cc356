/*
 * Turns an errno value into a Mac result code through one switch; a value with no case, such as
 * EDQUOT or EILSEQ, becomes ioErr.
 */
#include "platform/carbon/ErrnoResultCode.h"

#include <cerrno>

OSErr ResultCodeFromErrno(int error)
{
    switch (error) {
    case 0:
        return noErr;
    case EEXIST:
        return dupFNErr;
    case ENOENT:
    case ENOTDIR:
        return fnfErr;
    case EACCES:
    case EPERM:
        return wrPermErr;
    case ENOSPC:
        return dskFulErr;
    case EROFS:
        return wPrErr;
    case ENAMETOOLONG:
    case EINVAL:
        return bdNamErr;
    default:
        return ioErr;
    }
}
