// The built plug-in in QuarkXPress 2015's XTensions folder: loaded by the host in the test's
// process, and by the built host program worked through its remote driver.
#include "xtension/tests/BuiltXTension.h"

#include <gtest/gtest.h>

namespace {

const xtension::test::BuiltXTension kOrvella7 { QStringLiteral(ORVELLA7_PLUGIN_PATH),
    QStringLiteral(SIM_QUARKXPRESS_BUNDLE), sim::quarkxpress::HostKit::quarkXPress2015,
    QStringLiteral("com.kestrinsoftware.XTension.Orvella7.Bundle"), QStringLiteral("Orvella7") };

ORVELLA_BUILT_XTENSION_TESTS(Orvella7, kOrvella7)

} // namespace
