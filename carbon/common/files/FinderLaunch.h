#pragma once

// Opening files as the Finder opens them and showing them in the file viewer, for the
// Carbon-era deliverables and the version 3.1 engine. Paths go to the applications as
// arguments, never through a shell.

#include <QString>
#include <QStringList>

namespace carbon {

// Each file opened by its default application; false when one could not be.
bool FinderLaunch(const QStringList& paths);
// The item selected in a file-viewer window of its folder.
bool MyRevealFolder(const QString& path);

} // namespace carbon
