#pragma once

// The entries of an open folder, read through fileCalls() in the order the file system gives
// them, for the tree copy, the tree removal and searches that keep that order.

#include "platform/filemanager/FileCalls.h"

#include <string>
#include <vector>

namespace filemanager {

struct FolderEntry {
    std::string name;
    unsigned char type; // DT_*; DT_UNKNOWN where the file system does not tell
};

// Reads the folder from its descriptor's current offset to its end; "." and ".." are left
// out. 0 or the errno of the failed read.
int readFolderEntries(FileCalls& calls, int folderFd, std::vector<FolderEntry>* entries);

} // namespace filemanager
