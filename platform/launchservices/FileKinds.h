#pragma once

// Launch Services stand-in: the kind of a file as the user reads it ("JPEG image").

#include <QString>

// The description of the file's type from the shared MIME database; empty when the path
// does not exist or the type is unknown.
QString LSCopyKindStringForPath(const QString& path);
