/*
 * Checks that openURL starts the scheme's handler with the address as its one argument, and
 * refuses what no handler can take, with an error text.
 */
#include "platform/launchservices/OpenURL.h"

#include "platform/launchservices/tests/DesktopFixture.h"

#include <gtest/gtest.h>

namespace {

using lstest::desktop;

TEST(OpenURL, TheSchemesHandlerGetsTheAddressAsItsOneArgument)
{
    // The desktop is shared by the tests, so earlier launches must go before two are counted.
    desktop().webLaunches.clear();
    QString error;
    ASSERT_TRUE(launchservices::openURL("https://www.example.com/a b?x=1", &error))
        << error.toStdString();
    ASSERT_TRUE(launchservices::openURL("mailto:support@example.com", &error))
        << error.toStdString();
    const auto launches = desktop().webLaunches.waitForLaunches(2);
    ASSERT_EQ(launches.size(), 2u);
    std::vector<QString> arguments;
    for (const QStringList& launch : launches) {
        ASSERT_EQ(launch.size(), 1);
        arguments.push_back(launch.first());
    }
    // The two handlers are separate launches and may record in either order; sorting makes the
    // comparison independent of it.
    std::sort(arguments.begin(), arguments.end());
    EXPECT_EQ(arguments,
        (std::vector<QString> {
            "https://www.example.com/a%20b?x=1", "mailto:support@example.com" }));
}

TEST(OpenURL, RelativeTextsAndUnhandledSchemesAreRefused)
{
    QString error;
    EXPECT_FALSE(launchservices::openURL("www.example.com", &error));
    EXPECT_FALSE(error.isEmpty());
    // The error must name the scheme that has no handler.
    EXPECT_FALSE(launchservices::openURL("orvella-none://x", &error));
    EXPECT_TRUE(error.contains("orvella-none")) << error.toStdString();
}

} // namespace
