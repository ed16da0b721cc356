#pragma once

// The locked state of a file: its immutable attribute.

#include <QString>

namespace filemanager {

// True when the file or folder has the immutable attribute; false when it has not, does
// not exist, is no regular file or folder, or its file system keeps no such attribute.
bool isFileLocked(const QString& path);

} // namespace filemanager
