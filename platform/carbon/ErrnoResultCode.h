#pragma once

// The Mac result code a file operation reports for a failure the system gave as an errno
// value: one mapping for every Carbon-era caller.

#include "platform/carbon/MacTypes.h"

// EEXIST dupFNErr, ENOENT and ENOTDIR fnfErr, EACCES and EPERM wrPermErr, ENOSPC dskFulErr,
// EROFS wPrErr, a bad name (ENAMETOOLONG, EINVAL) bdNamErr, 0 noErr, any other ioErr.
OSErr ResultCodeFromErrno(int error);
