#pragma once

// What a new file name must be before it becomes part of a path.

#include <QString>

namespace filemanager {

enum class FileNameProblem {
    none,
    empty,
    holdsSlash,
    holdsNul,
    dotOrDotDot, // "." or "..": would name the folder or climb out of it
    tooLong, // more than 255 bytes in UTF-8
};

FileNameProblem checkFileName(const QString& name);

// The last component of a path ("/a/b.jpg" gives "b.jpg"; trailing "/" are ignored).
QString lastPathComponent(const QString& path);

// The folder part of a path ("/a/b.jpg" gives "/a", "/b.jpg" gives "/").
QString folderOfPath(const QString& path);

// folder + "/" + name, with one "/" between them.
QString pathInFolder(const QString& folder, const QString& name);

} // namespace filemanager
