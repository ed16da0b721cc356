#pragma once

// The whole of a version 6 program (Orvella6ID, and Orvella5ID with its own window form): the
// script runtime, the preferences' domain, the updater, the glue, the channel to the bundle's
// CalledMethods and the window with everything on it, run until the user quits.

#include "browser/core/BrowserProfile.h"
#include "indesign/v6/InDesign6Host.h"

#include <functional>

struct Version6Program {
    QString name;
    QString builtBundleIdentifier; // outside its bundle
    std::function<BrowserProfile(const QString& bundleIdentifier)> profile;
    InDesign6WindowForm windowForm = {};
};

int RunVersion6Program(int argc, char** argv, const Version6Program& program);
