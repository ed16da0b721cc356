#pragma once

// The simulated InDesign's bundle in the build tree, and copies of it that report another
// version, for the clients that work with other InDesign versions.

#include "sim/indesign/model/Result.h"

#include <QString>

namespace sim::indesign {

// "<build>/bundles/Adobe InDesign CC 2015.app" (short version 11.0.0).
QString builtInDesignBundlePath();

// Makes "<folder>/<name>.app", a copy of the built bundle whose Info.plist gives that name
// and short version; answers its path. An existing bundle there is not replaced.
Result<QString> makeInDesignBundle(
    const QString& folder, const QString& name, const QString& shortVersion);

// The releases the version 6 application works with, as the build lays them out beside the
// built bundle ("<build>/bundles/<name>.app").
struct InDesignRelease {
    QString name;
    QString shortVersion;
};
inline const InDesignRelease kInDesignCC { QStringLiteral("Adobe InDesign CC"),
    QStringLiteral("9.3.0") };
inline const InDesignRelease kInDesignCC2014 { QStringLiteral("Adobe InDesign CC 2014"),
    QStringLiteral("10.2.0") };
// The releases the version 5 application works with.
inline const InDesignRelease kInDesignCS5 { QStringLiteral("Adobe InDesign CS5"),
    QStringLiteral("7.0.4") };
inline const InDesignRelease kInDesignCS55 { QStringLiteral("Adobe InDesign CS5.5"),
    QStringLiteral("7.5.3") };
inline const InDesignRelease kInDesignCS6 { QStringLiteral("Adobe InDesign CS6"),
    QStringLiteral("8.0.1") };
Result<QString> makeInDesignBundle(const QString& folder, const InDesignRelease& release);
// "<build>/bundles/<name>.app" of the release.
QString builtInDesignBundlePath(const InDesignRelease& release);

} // namespace sim::indesign
