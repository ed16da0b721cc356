#pragma once

// Which items a search passes over: hidden items (a name starting with ".", or a name listed
// in the ".hidden" file of its folder, the desktop's stand-in for the Finder's invisible
// flag) and packages (folders shown as one item: a bundle extension such as ".app" or
// ".framework", or a "Contents/Info.plist" inside).

#include "platform/filemanager/FileCalls.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace filemanager {

inline bool isHiddenName(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

// The names a ".hidden" file lists, one a line; at most kMaxHiddenListBytes are read.
constexpr std::size_t kMaxHiddenListBytes = 64 * 1024;
std::vector<std::string> parseHiddenList(std::string_view contents);

// The names listed by the ".hidden" file at path (relative to dirFd); none when it is not a
// regular file or cannot be read.
std::vector<std::string> readHiddenList(FileCalls& calls, int dirFd, const char* path);

// True for a folder name ending in a bundle extension (any letter case).
bool hasPackageExtension(std::string_view name);

// True when the path is empty, or its item is hidden (its own name or its folder's
// ".hidden" list); false for a visible item and for one whose folder cannot be read.
bool isInvisibleFileAtPath(const QString& path);

// True for a folder (symbolic links followed) that is a package.
bool isPackageAtPath(const QString& path);

} // namespace filemanager
