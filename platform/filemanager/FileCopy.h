#pragma once

// The copy under the file operations: a regular file into a new destination name.

#include "platform/filemanager/FileCalls.h"

namespace filemanager {

// Copies the regular file at source to destination (which must not exist) through the
// unnamed-file-then-link road of FileOperations.h. With durable, the data and the folder
// entry reach the disk before it returns. 0, or the errno of the failed step; on failure
// nothing is left at the destination.
int copyRegularFile(FileCalls& calls, const char* source, const char* destination, bool durable);

// rename without replacing; on file systems without RENAME_NOREPLACE a hard link and the
// removal of the old name, which fails rather than replace. 0 or the errno.
int renameNoReplace(
    FileCalls& calls, int oldDirFd, const char* oldPath, int newDirFd, const char* newPath);

} // namespace filemanager
