#pragma once

// The HFS form of a POSIX path ("Volume:folder:file") and back. A ":" inside a POSIX name
// is "/" in the HFS name and the other way round. Volume names come from the volume table.
// A folder's HFS path has no trailing colon, except a volume's root ("Volume:"); a trailing
// colon is accepted on the way back.

#include <QString>

#include <optional>

// Nothing for an empty or relative path or one on no volume of the table. The path is
// cleaned lexically ("/a/./b/" is "/a/b"), without resolving symbolic links.
std::optional<QString> HFSPathFromPOSIXPath(const QString& posixPath);

// Nothing for a relative HFS path (no colon, or a leading one), an unknown volume, an empty
// name ("a::b") or a name that would climb in POSIX ("." or "..").
std::optional<QString> POSIXPathFromHFSPath(const QString& hfsPath);
