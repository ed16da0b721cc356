/*
 * Checks how a bundle folder is read: its Info.plist values, and the lookups of executable,
 * resources and icon, which must not lead out of their folders. Most tests lay out bundles in a
 * FixtureTree and open them by path. The larger ones run a table of cases in which nullptr or an
 * empty string stands for nothing found or no value given.
 */
#include "platform/workspace/Bundle.h"

#include "platform/workspace/tests/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

using testsupport::FixtureTree;
using workspacetest::infoPlist;

TEST(NSBundle, ReadsInfoPlistExecutableAndResources)
{
    FixtureTree tree;
    tree.add("Test.app/Contents/Info.plist",
        infoPlist({ { "CFBundleIdentifier", "com.example.Test" },
            { "CFBundleShortVersionString", "11.2.1" }, { "CFBundleName", "Test Application" },
            { "CFBundleExecutable", "TestExe" } }));
    tree.add("Test.app/Contents/MacOS/TestExe", "#!/bin/sh\n");
    tree.add("Test.app/Contents/Resources/icon.png", "png");
    tree.add("Test.app/Contents/Resources/Scripts/CalledMethods.scpt", "scpt");

    // The path runs through Contents/../ and ends in a slash, yet bundlePath() must come back as
    // plain Test.app, on which the expectations below build.
    const auto bundle = NSBundle::bundleWithPath(tree.path("Test.app/Contents/../"));
    ASSERT_TRUE(bundle);
    const QString path = tree.path("Test.app");
    EXPECT_EQ(bundle->bundlePath(), path);
    EXPECT_EQ(bundle->bundleIdentifier(), "com.example.Test");
    EXPECT_EQ(bundle->shortVersionString(), "11.2.1");
    EXPECT_EQ(bundle->name(), "Test Application");
    EXPECT_EQ(bundle->executablePath(), path + "/Contents/MacOS/TestExe");
    EXPECT_EQ(bundle->resourcePath(), path + "/Contents/Resources");
    EXPECT_TRUE(bundle->infoDictionaryError().isEmpty());

    // A resource is looked up as directory/name.type, so icon and png give icon.png; with an empty
    // type the name is taken as it stands, so icon alone finds nothing. Subfolders count when
    // named, hence CalledMethods.scpt is found with Scripts and not without. Dot segments are
    // refused even where the path would stay inside, as with Scripts/. in the last row.
    const struct {
        const char* name;
        const char* type;
        const char* directory;
        const char* found; // under Contents/Resources
    } resources[] = {
        { "icon", "png", "", "icon.png" },
        { "icon.png", "", "", "icon.png" },
        { "icon", "", "", nullptr },
        { "missing", "png", "", nullptr },
        { "../Info", "plist", "", nullptr }, // exists, but outside the resources folder
        { "..", "", "", nullptr },
        { "icon", "png/..", "", nullptr },
        { "CalledMethods", "scpt", "Scripts", "Scripts/CalledMethods.scpt" },
        { "CalledMethods", "scpt", "", nullptr },
        { "Info", "plist", "..", nullptr },
        { "CalledMethods", "scpt", "Scripts/.", nullptr },
    };
    for (const auto& r : resources) {
        const QString found = bundle->pathForResource(r.name, r.type, r.directory);
        // A null QString equals an empty one, so either passes for a resource that is not found.
        EXPECT_EQ(found, r.found ? path + "/Contents/Resources/" + r.found : QString())
            << r.name << " " << r.type << " in " << r.directory;
    }
}

TEST(NSBundle, MissingOrUnusableKeysGiveEmptyValues)
{
    FixtureTree tree;
    // Written by hand because infoPlist() is given text pairs, and this version has to be an
    // integer.
    tree.add("Bare.app/Contents/Info.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>CFBundleShortVersionString</key><integer>7</integer>"
        "</dict></plist>\n");
    const auto bare = NSBundle::bundleWithPath(tree.path("Bare.app"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->bundleIdentifier(), "");
    EXPECT_EQ(bare->shortVersionString(), ""); // an integer is not a version text
    EXPECT_EQ(bare->objectForInfoDictionaryKey("CFBundleShortVersionString").toLongLong(), 7);
    EXPECT_EQ(bare->name(), "Bare"); // the folder name stands in
    EXPECT_EQ(bare->executablePath(), "");

    // An executable name is a file name inside Contents/MacOS, nothing else.
    tree.add("bin/tool", "#!/bin/sh\n");
    // Makes Contents/MacOS exist, so the names below are not refused merely for want of the
    // folder. From there ../../../bin/tool leads to the real file bin/tool and must be turned down
    // for leaving the folder, not for being absent.
    tree.add("Escape.app/Contents/MacOS/.keep");
    for (const char* executable : { "../../../bin/tool", "..", ".", "MacOS/.keep", "missing" }) {
        // Each pass replaces the plist, so the bundle has to be opened again afterwards to see the
        // new name.
        tree.add("Escape.app/Contents/Info.plist",
            infoPlist({ { "CFBundleIdentifier", "com.example.Escape" },
                { "CFBundleExecutable", executable } }));
        const auto bundle = NSBundle::bundleWithPath(tree.path("Escape.app"));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->executablePath(), "") << executable;
    }
}

TEST(NSBundle, UnreadableInfoPlistLeavesAnEmptyDictionaryAndSaysWhy)
{
    FixtureTree tree;
    // Three ways to lack a usable dictionary: no file, XML that breaks off inside a key, and a
    // well-formed plist whose root is an array. The bundle opens all the same, since being a
    // folder is enough.
    tree.addFolder("NoPlist.app/Contents/");
    tree.add("Corrupt.app/Contents/Info.plist", "<?xml version=\"1.0\"?><plist><dict><key>");
    tree.add("Array.app/Contents/Info.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    for (const char* name : { "NoPlist.app", "Corrupt.app", "Array.app" }) {
        const auto bundle = NSBundle::bundleWithPath(tree.path(name));
        ASSERT_TRUE(bundle) << name;
        EXPECT_TRUE(bundle->infoDictionary().isEmpty()) << name;
        EXPECT_FALSE(bundle->infoDictionaryError().isEmpty()) << name;
        EXPECT_EQ(bundle->bundleIdentifier(), "") << name;
    }
}

TEST(NSBundle, OnlyFoldersAreBundles)
{
    FixtureTree tree;
    const QString file = tree.add("File.app", "not a folder");
    EXPECT_FALSE(NSBundle::bundleWithPath(file));
    EXPECT_FALSE(NSBundle::bundleWithPath(tree.path("Missing.app")));
    // QDir reads an empty path as the current folder, so an empty path has to be refused as such.
    EXPECT_FALSE(NSBundle::bundleWithPath(""));
}

TEST(NSBundle, MainBundleIsTheAppFolderAroundTheExecutable)
{
    // The answer rests on the shape Name.app/Contents/MacOS/file. The second path has that shape
    // once MacOS/../MacOS is resolved, giving /opt/A.app. The row with /opt/.app fails because
    // nothing stands before the extension.
    const struct {
        const char* executable;
        const char* bundle; // nullptr: not in a bundle
    } cases[] = {
        { "/opt/Orvella7ID.app/Contents/MacOS/Orvella7ID", "/opt/Orvella7ID.app" },
        { "/opt/A.app/Contents/MacOS/../MacOS/A", "/opt/A.app" },
        { "/A.app/Contents/MacOS/A", "/A.app" },
        { "/opt/build/bin/tests", nullptr },
        { "/opt/A.app/Contents/A", nullptr },
        { "/opt/A/Contents/MacOS/A", nullptr },
        { "/opt/.app/Contents/MacOS/A", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases) {
        const auto bundle = workspace::bundlePathOfExecutable(c.executable);
        if (c.bundle) {
            EXPECT_EQ(bundle, QString(c.bundle)) << c.executable;
        } else {
            EXPECT_FALSE(bundle) << c.executable;
        }
    }
    // The test program itself is not laid out as a bundle.
    EXPECT_FALSE(NSBundle::mainBundle());
}

TEST(NSBundle, IconFileIsTheNamedResourceWithIcnsForAPlainName)
{
    FixtureTree tree;
    tree.add("Test.app/Contents/Resources/AppIcon.icns", "icns");
    tree.add("Test.app/Contents/Resources/logo.png", "png");
    tree.add("Test.app/Contents/Resources/plain", "plain");
    const QString resources = tree.path("Test.app/Contents/Resources/");
    // A name with an extension is used as given. AppIcon has none and becomes AppIcon.icns; plain
    // has no .icns file and finds the file of exactly that name; logo finds nothing although
    // logo.png exists. ../Info.plist names a file that does exist, but outside Resources.
    const struct {
        const char* iconFile; // nullptr: no key
        QString expected;
    } cases[] = {
        { "AppIcon", resources + "AppIcon.icns" },
        { "AppIcon.icns", resources + "AppIcon.icns" },
        { "logo.png", resources + "logo.png" },
        { "logo", "" }, // a plain name is an .icns file
        { "plain", resources + "plain" },
        { "missing.png", "" },
        { "../Info.plist", "" },
        { nullptr, "" },
    };
    for (const auto& c : cases) {
        // The key is added only when the case has one, so nullptr tests a missing key and not an
        // empty value.
        std::vector<std::pair<QString, QString>> keys { { "CFBundleIdentifier", "com.example.T" } };
        if (c.iconFile)
            keys.emplace_back("CFBundleIconFile", c.iconFile);
        tree.add("Test.app/Contents/Info.plist", infoPlist(keys));
        const auto bundle = NSBundle::bundleWithPath(tree.path("Test.app"));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->iconFilePath(), c.expected) << (c.iconFile ? c.iconFile : "(none)");
    }
}
