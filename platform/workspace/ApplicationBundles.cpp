/*
 * Finds runnable ".app" folders, either by testing one path or by searching the application
 * folders for an identifier. Both ways read the folder through NSBundle and end in isRunnable.
 * Nothing is cached, so each call reads the disk again.
 */
#include "platform/workspace/ApplicationBundles.h"

#include "platform/workspace/Bundle.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kBundleSuffix = QStringLiteral(".app");

QFileInfoList subfolders(const QString& folder)
{
    // A folder that does not exist gives an empty list, so callers need no check of their own.
    // Hidden folders are left out.
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The bundles directly in the folder and one level down, in that folder's name order.
QStringList bundlesIn(const QString& folder)
{
    QStringList bundles;
    for (const QFileInfo& entry : subfolders(folder)) {
        if (entry.fileName().endsWith(kBundleSuffix)) {
            bundles.append(entry.absoluteFilePath());
            // Moves on without listing the bundle's own folders.
            continue;
        }
        for (const QFileInfo& inner : subfolders(entry.absoluteFilePath())) {
            if (inner.fileName().endsWith(kBundleSuffix))
                bundles.append(inner.absoluteFilePath());
        }
    }
    return bundles;
}

bool isRunnable(const NSBundle& bundle)
{
    // The path is already empty when the named file is missing, so what remains to test is the
    // permission to execute it.
    const QString executable = bundle.executablePath();
    return bundle.infoDictionaryError().isEmpty() && !executable.isEmpty()
        && QFileInfo(executable).isExecutable();
}

} // namespace

namespace workspace {

QStringList applicationFolders()
{
    return { QDir::homePath() + QStringLiteral("/Applications"), QStringLiteral("/Applications") };
}

bool isApplicationBundle(const QString& path)
{
    // Compares the text before touching the disk. Case counts, and a trailing slash makes the path
    // fail.
    if (!path.endsWith(kBundleSuffix))
        return false;
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(path);
    return bundle && isRunnable(*bundle);
}

QStringList applicationBundlesWithIdentifier(const QString& identifier)
{
    QStringList found;
    // Without this, a bundle that has no identifier would match an empty one.
    if (identifier.isEmpty())
        return found;
    for (const QString& folder : applicationFolders()) {
        for (const QString& path : bundlesIn(folder)) {
            const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(path);
            // Copies with the same identifier are all kept, so the user's own copy comes before
            // the shared one.
            if (bundle && bundle->bundleIdentifier().compare(identifier, Qt::CaseInsensitive) == 0
                && isRunnable(*bundle))
                found.append(bundle->bundlePath());
        }
    }
    return found;
}

} // namespace workspace
