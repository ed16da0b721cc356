/*
 * Answers the installer's questions about a chosen application. The name and version helpers work
 * on strings and the profile alone, while bundleShortVersion and applicationIsRunning look at the
 * disk. The installer reads the version first, and majorVersion then turns it into the number that
 * decides on a warning.
 */
#include "installer/HostApplication.h"

#include "installer/CocoaFormat.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registry.h"

#include <QFileInfo>

namespace installer {

int majorVersion(const QString& shortVersion, const InstallerProfile& profile)
{
    // No recognised prefix begins another ("1" is none of them), so the first match is the one.
    for (int prefix = profile.firstVersionPrefix; prefix <= profile.lastVersionPrefix; ++prefix) {
        // Compares text: with prefixes 7 to 12, "12.1" fails for 7 to 11 and returns 12.
        if (shortVersion.startsWith(QString::number(prefix)))
            return prefix;
    }
    return 0;
}

QString applicationBaseName(const QString& applicationPath)
{
    // Cuts at the last dot only, so "QuarkXPress 10.5.app" keeps its "10.5".
    return QFileInfo(applicationPath).completeBaseName();
}

bool namesHost(const QString& applicationPath, const InstallerProfile& profile)
{
    return QFileInfo(applicationPath).fileName().contains(profile.hostWord, Qt::CaseSensitive);
}

QString shownName(
    const QString& applicationPath, const QString& shortVersion, const InstallerProfile& profile)
{
    return cocoaFormat(
        profile.shownNameFormat, { applicationBaseName(applicationPath), shortVersion });
}

QString versionDetail(const QString& applicationPath, int major, const InstallerProfile& profile)
{
    return cocoaFormat(profile.versionDetailFormat,
        { profile.versionDetailNamesFile ? applicationBaseName(applicationPath)
                                         : QString::number(major) });
}

QString bundleShortVersion(const QString& applicationPath)
{
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(applicationPath);
    return bundle ? bundle->shortVersionString() : QString();
}

bool applicationIsRunning(const QString& applicationPath)
{
    const QString chosen = QFileInfo(applicationPath).canonicalFilePath();
    // A path that does not exist has an empty canonical form, and would otherwise match any
    // registered application whose bundle is gone.
    if (chosen.isEmpty())
        return false;
    for (const auto& app : workspace::readRunningApplications(workspace::registryFolder())) {
        if (QFileInfo(app.bundlePath).canonicalFilePath() == chosen)
            return true;
    }
    return false;
}

} // namespace installer
