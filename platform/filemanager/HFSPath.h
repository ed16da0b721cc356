#pragma once

// The HFS form of a POSIX path ("Volume:folder:file") and back. A ":" inside a POSIX name
// is "/" in the HFS name and the other way round. Volume names come from the volume table.

#include <QString>

#include <optional>

std::optional<QString> HFSPathFromPOSIXPath(const QString& posixPath);
std::optional<QString> POSIXPathFromHFSPath(const QString& hfsPath);
