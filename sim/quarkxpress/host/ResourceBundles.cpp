/*
 * Finds a resource bundle by its identifier in the folders that the host's options name for
 * XTensions, reading the options alone and not a running host.
 */
#include "sim/quarkxpress/host/ResourceBundles.h"

#include "platform/workspace/Bundle.h"
#include "sim/quarkxpress/host/InstalledXTensions.h"
#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include <QDir>
#include <QFileInfo>

namespace sim::quarkxpress {

QString findResourceBundle(const HostOptions& options, const QString& identifier)
{
    QStringList folders;
    if (!options.xtensionsFolder.isEmpty())
        folders << options.xtensionsFolder;
    folders << installedXTensionFolders(options.installedXTensionsFolder);
    for (const QString& file : options.xtensionFiles)
        folders << QFileInfo(file).absolutePath();
    // Folder order decides when two bundles share an identifier: the XTensions folder comes first,
    // then the installed ones, then the folders of single files.
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& entry : dir.entryList({ QStringLiteral("*.bundle") }, QDir::Dirs)) {
            const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(dir.filePath(entry));
            if (bundle && bundle->bundleIdentifier() == identifier)
                return bundle->bundlePath();
        }
    }
    return {};
}

} // namespace sim::quarkxpress
