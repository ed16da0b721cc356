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

} // namespace sim::indesign
