#pragma once

// Component-wise relations between absolute, clean paths ("/a/b" holds "/a/b/c" but not
// "/a/bc").

#include <QString>

namespace filemanager {

// True when the path is the folder itself or lies below it.
bool isPathAtOrBelow(const QString& path, const QString& folder);

// True when the path lies below the folder (the folder itself is not below itself).
bool isPathBelow(const QString& path, const QString& folder);

// The absolute path with "." and ".." resolved and duplicate or trailing "/" removed;
// empty for an empty or relative path or one holding a NUL character.
QString cleanAbsolutePath(const QString& path);

} // namespace filemanager
