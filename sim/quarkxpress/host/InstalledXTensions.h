#pragma once

// The "XTensions" folder of the host's own folder (the folder holding the application), where
// installers put XTensions: its "*.so" files and the one in each of its "*.xnt" folders, each
// with its resource bundle beside it.

#include <QString>
#include <QStringList>

namespace sim::quarkxpress {

// The folder and its "*.xnt" folders, in name order; empty for an empty path.
QStringList installedXTensionFolders(const QString& folder);

// The "*.so" files of those folders, folder by folder, in name order.
QStringList installedXTensionFiles(const QString& folder);

} // namespace sim::quarkxpress
