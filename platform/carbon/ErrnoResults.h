#pragma once

// The Mac result code a failed file-system call shows for its errno value: what the File
// Manager answered for the same failure, so messages that carry a code keep their numbers.

#include "platform/carbon/MacTypes.h"

// EEXIST dupFNErr, ENOENT fnfErr, EACCES and EPERM wrPermErr, ENOSPC and EDQUOT dskFulErr,
// EROFS wPrErr, a name the file system refuses (ENAMETOOLONG, EILSEQ) bdNamErr; 0 noErr;
// anything else ioErr.
OSErr MacResultFromErrno(int error);
