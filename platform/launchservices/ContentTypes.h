#pragma once

// Launch Services stand-in: the content type of a file, its MIME type from the shared MIME
// database by name and contents.

#include <QString>

namespace launchservices {

// Empty when nothing is at path. A regular file whose name alone decides its type (one
// pattern of the database matches it) is typed by its suffix: the first such file of a
// suffix asks the database, later ones take its answer, so readers on many threads do not
// queue on the database's lock file by file. Safe to call from several threads at once.
QString contentTypeForPath(const QString& path);
// The same for a path known to exist, and whether it is a regular file.
QString contentTypeForExistingPath(const QString& path, bool isFile);

} // namespace launchservices
