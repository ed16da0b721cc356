// The built plug-in in QuarkXPress 10's XTensions folder: loaded by the host in the test's
// process, and by the built host program worked through its remote driver.
#include "xtension/tests/BuiltXTension.h"

#include <gtest/gtest.h>

namespace {

const xtension::test::BuiltXTension kOrvella6 { QStringLiteral(ORVELLA6_PLUGIN_PATH),
    QStringLiteral(SIM_QUARKXPRESS_BUNDLE), sim::quarkxpress::HostKit::quarkXPress10,
    QStringLiteral("com.kestrinsoftware.XTension.Orvella6.Bundle"), QStringLiteral("Orvella6") };

ORVELLA_BUILT_XTENSION_TESTS(Orvella6, kOrvella6)

} // namespace
