#pragma once

// What every built XTension deliverable is tested for: the plug-in loaded from its host's
// XTensions folder by the host in the test's process, and the built host program started with
// it on the example and worked by its remote driver's client, as a user would.

#include "sim/quarkxpress/host/HostVocabulary.h"

#include <QString>

namespace xtension::test {

struct BuiltXTension {
    QString pluginPath; // <host>.app/Contents/XTensions/<name>.so
    QString hostBundle; // the built host program's bundle
    sim::quarkxpress::HostKit hostKit;
    QString bundleIdentifier; // of its resource bundle
    QString windowTitle; // "Orvella7"
};

// The plug-in exports XTActivateCallback and nothing else of ours.
void expectItExportsItsActivationOnly(const BuiltXTension& xtension);
// Loaded by the host of its kit: its bundle and string table open, its item ("Kestrin
// Orvella...", Control-F13) enabled once a layout is open, its panels showing the bundle's
// toolbar image; quitting gives everything back.
void expectItLoadsWithItsResourcesAndLeavesNothingBehind(const BuiltXTension& xtension);
// The host program loads it with the example, sets it up and deactivates it when it quits.
void expectTheProgramLoadsItAndQuitsCleanly(const BuiltXTension& xtension);
// The driver's client chooses the menu item, which opens the window, and closes it, twice;
// every command and the host end with status 0.
void expectTheDriverOpensTheWindowFromTheMenuAndClosesIt(const BuiltXTension& xtension);

} // namespace xtension::test

// The four tests above over one XTension: <name>Plugin.… and <name>Program.….
#define ORVELLA_BUILT_XTENSION_TESTS(name, built)                                                  \
    TEST(name##Plugin, ExportsItsActivationOnly)                                                   \
    {                                                                                              \
        xtension::test::expectItExportsItsActivationOnly(built);                                   \
    }                                                                                              \
    TEST(name##Plugin, LoadsWithItsResourcesAddsItsItemAndLeavesNothingBehind)                     \
    {                                                                                              \
        xtension::test::expectItLoadsWithItsResourcesAndLeavesNothingBehind(built);                \
    }                                                                                              \
    TEST(name##Program, TheHostLoadsItWithTheExampleAndQuitsCleanly)                               \
    {                                                                                              \
        xtension::test::expectTheProgramLoadsItAndQuitsCleanly(built);                             \
    }                                                                                              \
    TEST(name##Program, TheDriverOpensTheWindowFromTheMenuAndClosesIt)                             \
    {                                                                                              \
        xtension::test::expectTheDriverOpensTheWindowFromTheMenuAndClosesIt(built);                \
    }
