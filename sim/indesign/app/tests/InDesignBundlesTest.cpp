// Copies of the built bundle that report other versions.
#include "sim/indesign/app/launch/InDesignBundles.h"

#include "platform/carbon/MacTypes.h"
#include "platform/workspace/Bundle.h"
#include "tests/support/FixtureTree.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace sim::indesign::test {
namespace {

// Reads both bundles back through NSBundle, so the expected names and versions come from the
// Info.plist on disk and not from the arguments that were passed in.
TEST(InDesignBundles, CopiesReportTheirOwnNameAndVersion)
{
    const auto built = NSBundle::bundleWithPath(builtInDesignBundlePath());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->bundleIdentifier(), "com.adobe.InDesign");
    EXPECT_EQ(built->shortVersionString(), "11.0.0");
    EXPECT_EQ(built->name(), "Adobe InDesign CC 2015");

    testsupport::FixtureTree tree;
    const Result<QString> made = makeInDesignBundle(tree.path(), "Adobe InDesign CS6", "8.0.4");
    ASSERT_TRUE(made) << made.error().message.toStdString();
    const auto copy = NSBundle::bundleWithPath(made.value());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bundlePath(), tree.path("Adobe InDesign CS6.app"));
    EXPECT_EQ(copy->shortVersionString(), "8.0.4");
    EXPECT_EQ(copy->name(), "Adobe InDesign CS6");
    EXPECT_EQ(copy->bundleIdentifier(), "com.adobe.InDesign");
    // A copy must still be able to start as a program, so its executable has to keep the
    // permission to run.
    EXPECT_TRUE(QFileInfo(copy->executablePath()).isExecutable());

    // The name is taken by the copy above, so asking for 8.0.5 fails with dupFNErr and the bundle
    // there keeps 8.0.4. A name with a path in it, which would land outside the folder, fails with
    // bdNamErr.
    EXPECT_EQ(makeInDesignBundle(tree.path(), "Adobe InDesign CS6", "8.0.5").code(), dupFNErr);
    EXPECT_EQ(copy->shortVersionString(), "8.0.4");
    EXPECT_EQ(makeInDesignBundle(tree.path(), "../Elsewhere", "9.0").code(), bdNamErr);
}

} // namespace
} // namespace sim::indesign::test
