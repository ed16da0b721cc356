#pragma once

// Launch Services stand-in: the kind of a file as the user reads it ("JPEG image").

#include <QString>

// The description of the file's type from the shared MIME database; empty when the path
// does not exist or the type is unknown.
QString LSCopyKindStringForPath(const QString& path);

namespace launchservices {

// The description of a MIME type, asked of the database once per type; empty for an unknown
// type. Safe to call from several threads at once.
QString kindStringForContentType(const QString& contentType);

} // namespace launchservices
