#pragma once

// The chosen host application as the installer judges it: its name, its major version and
// whether it runs.

#include "installer/InstallerProfile.h"

#include <QString>

namespace installer {

// The number of the recognised prefix the version begins with ("10.5" gives 10); 0 when it
// begins with none of them (or is empty).
int majorVersion(const QString& shortVersion, const InstallerProfile& profile);

// The application's file name without its extension ("QuarkXPress 2015").
QString applicationBaseName(const QString& applicationPath);

// Whether the host word is in the application's file name (case-sensitive).
bool namesHost(const QString& applicationPath, const InstallerProfile& profile);

// The name shown once the application is chosen.
QString shownName(
    const QString& applicationPath, const QString& shortVersion, const InstallerProfile& profile);

// The detail of the version warning.
QString versionDetail(const QString& applicationPath, int major, const InstallerProfile& profile);

// Read from disk, off the main thread.

// The bundle's "CFBundleShortVersionString"; empty when it has none.
QString bundleShortVersion(const QString& applicationPath);

// Whether a running application's bundle is the one at the path, both compared as canonical
// paths (so a link to the bundle, or a path through one, counts).
bool applicationIsRunning(const QString& applicationPath);

} // namespace installer
