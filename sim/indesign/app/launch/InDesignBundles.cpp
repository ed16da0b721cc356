/*
 * Makes a bundle for a release by copying the program of the built bundle and writing a property
 * list with another name and version. The short overload of makeInDesignBundle() only unpacks the
 * release. The checks of the name, the source and the target all come before the first folder is
 * created.
 */
#include "sim/indesign/app/launch/InDesignBundles.h"

#include "platform/carbon/MacTypes.h"
#include "platform/cfprefs/PropertyList.h"
#include "platform/workspace/Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sim::indesign {

namespace {

Error cannotMake(const QString& name, const QString& problem)
{
    return { ioErr, QStringLiteral("Cannot make the bundle “%1.app”: %2.").arg(name, problem) };
}

} // namespace

QString builtInDesignBundlePath()
{
    return QStringLiteral(SIM_INDESIGN_BUNDLE_PATH);
}

// Points beside the built bundle, in the same parent folder, and does not check that a bundle is
// there.
QString builtInDesignBundlePath(const InDesignRelease& release)
{
    return QFileInfo(builtInDesignBundlePath())
        .dir()
        .filePath(release.name + QStringLiteral(".app"));
}

Result<QString> makeInDesignBundle(const QString& folder, const InDesignRelease& release)
{
    return makeInDesignBundle(folder, release.name, release.shortVersion);
}

Result<QString> makeInDesignBundle(
    const QString& folder, const QString& name, const QString& shortVersion)
{
    // The name becomes a single path component: with "a/b" the bundle would land in another
    // folder.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/')
        || name.contains(QChar(0)))
        return Error { bdNamErr, QStringLiteral("“%1” cannot name a bundle.").arg(name) };
    const std::optional<NSBundle> built = NSBundle::bundleWithPath(builtInDesignBundlePath());
    if (!built || built->executablePath().isEmpty())
        return cannotMake(name, QStringLiteral("the program is not built"));
    const QString bundle = QDir(folder).filePath(name + QStringLiteral(".app"));
    // An existing bundle is never overwritten or completed; the caller can tell this case by
    // dupFNErr.
    if (QFileInfo::exists(bundle))
        return Error { dupFNErr, QStringLiteral("“%1” already exists.").arg(bundle) };
    const QString macOS = bundle + QStringLiteral("/Contents/MacOS");
    if (!QDir().mkpath(macOS))
        return cannotMake(name, QStringLiteral("cannot create %1").arg(macOS));

    // A copy, not a link: the program finds its bundle from the path it runs at.
    const QString executable = QFileInfo(built->executablePath()).fileName();
    if (!QFile::copy(built->executablePath(), macOS + u'/' + executable))
        return cannotMake(name, QStringLiteral("cannot copy the program"));
    // The other entries are carried over, and the copied program keeps its file name, so an entry
    // that names it still fits.
    QVariantMap info = built->infoDictionary();
    info.insert(QStringLiteral("CFBundleName"), name);
    info.insert(QStringLiteral("CFBundleShortVersionString"), shortVersion);
    QString problem;
    if (!cfprefs::writePropertyListFile(
            bundle + QStringLiteral("/Contents/Info.plist"), info, &problem))
        return cannotMake(name, problem);
    return bundle;
}

} // namespace sim::indesign
