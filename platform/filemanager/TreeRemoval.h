#pragma once

// Removing an item with everything in it: a file, a symbolic link (the link itself, never
// what it points to) or a folder tree. Every level is opened relative to the one above
// without following links, so a link inside the tree never leads the removal out of it.
// Every system call goes through fileCalls().

#include "platform/filemanager/FileCalls.h"

#include <QString>

#include <string>

namespace filemanager {

// Removes the item name of the folder dirFd. Items that cannot go are left with what holds
// them, the rest is removed. 0, or the errno of the first step that failed; then *remaining
// (relative to dirFd) names the first item that stays.
int removeTreeAt(FileCalls& calls, int dirFd, const char* name, std::string* remaining);

// Whether removeTreeAt would remove the item as far as access rights tell: search and write on
// every folder that holds an item of the tree, read on every folder of it, and a sticky
// folder's items owned by the user (or the folder). 0, or the errno it would meet; then
// *blocking (relative to dirFd) names the item in the way, "." for the folder dirFd itself.
int checkTreeRemovableAt(FileCalls& calls, int dirFd, const char* name, std::string* blocking);

struct TreeRemovalResult {
    int error = 0;
    QString remainingPath; // the first item that stays, when error is set
    bool ok() const { return error == 0; }
};

// removeTreeAt of a path: its folder is opened by path (following links there), the item and
// everything below it are not followed.
TreeRemovalResult removeTree(const QString& path);

} // namespace filemanager
