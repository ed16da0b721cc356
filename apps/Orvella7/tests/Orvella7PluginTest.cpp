// The built plug-in in QuarkXPress 2015's XTensions folder: loaded by the host in the test's
// process, and by the built host program worked through its remote driver.
#include "xtension/tests/BuiltXTension.h"

#include <gtest/gtest.h>

namespace {

const xtension::test::BuiltXTension kOrvella7 { QStringLiteral(ORVELLA7_PLUGIN_PATH),
    QStringLiteral(SIM_QUARKXPRESS_BUNDLE), sim::quarkxpress::HostKit::quarkXPress2015,
    QStringLiteral("com.kestrinsoftware.XTension.Orvella7.Bundle"), QStringLiteral("Orvella7") };

TEST(Orvella7Plugin, ExportsItsActivationOnly)
{
    xtension::test::expectItExportsItsActivationOnly(kOrvella7);
}

TEST(Orvella7Plugin, LoadsWithItsResourcesAddsItsItemAndLeavesNothingBehind)
{
    xtension::test::expectItLoadsWithItsResourcesAndLeavesNothingBehind(kOrvella7);
}

TEST(Orvella7Program, TheHostLoadsItWithTheExampleAndQuitsCleanly)
{
    xtension::test::expectTheProgramLoadsItAndQuitsCleanly(kOrvella7);
}

TEST(Orvella7Program, TheDriverOpensTheWindowFromTheMenuAndClosesIt)
{
    xtension::test::expectTheDriverOpensTheWindowFromTheMenuAndClosesIt(kOrvella7);
}

} // namespace
