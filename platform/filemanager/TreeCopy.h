#pragma once

// Copying an item with everything in it, as cp -a does for its owner: a regular file as
// copyFile copies it (contents, mode, times, extended attributes), a symbolic link as a link
// (never followed, the item itself included), a folder with its contents, mode and times.
// Every system call goes through fileCalls().

#include "platform/filemanager/FileCalls.h"
#include "platform/filemanager/FileOperations.h"

#include <QString>

namespace filemanager {

// Copies the item at source to destination, which must not exist (EEXIST; any other kind of
// item than those above gives EOPNOTSUPP). A folder is made accessible only to the user
// until its contents are in, then given its own mode. With durable the copy, its entry in the
// folder that holds it included, reaches the disk before it returns (one sync of the file
// system that holds it).
// 0 or the errno of the failed step; on failure what the copy made is removed again.
int copyTreeItem(FileCalls& calls, const char* source, const char* destination, bool durable);

// The same for paths.
FileOperationResult copyTree(const QString& source, const QString& destination, bool durable);

} // namespace filemanager
