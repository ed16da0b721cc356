// The options of a batch run.
#include "installer/BatchRun.h"

#include <gtest/gtest.h>

namespace installer::test {
namespace {

// A good command line is checked option by option, and five bad ones must each be refused.
TEST(BatchOptions, AreReadOrRefusedWithTheReason)
{
    // An action without "--batch" does not start a batch run.
    EXPECT_FALSE(asksForBatch({ "--install" }));
    const auto full = parseBatchOptions(
        { "--batch", "--host", "/A/Q.app", "--continue-anyway", "--folder", "/S", "--uninstall" });
    ASSERT_TRUE(std::holds_alternative<BatchOptions>(full));
    const BatchOptions& options = std::get<BatchOptions>(full);
    EXPECT_EQ(options.host, "/A/Q.app");
    EXPECT_TRUE(options.continueAnyway);
    EXPECT_EQ(options.folder, QString("/S"));
    EXPECT_EQ(options.action, BatchOptions::Action::uninstall);

    // In order: no host, no action, two actions, "--host" without its value, and an unknown
    // option.
    const QStringList refused[] = {
        { "--batch", "--install" },
        { "--batch", "--host", "/A/Q.app" },
        { "--batch", "--host", "/A/Q.app", "--install", "--uninstall" },
        { "--batch", "--host" },
        { "--batch", "--host", "/A/Q.app", "--install", "--quietly" },
    };
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // The QString alternative holds the reason; its wording is not checked here, so it may
        // change freely.
        EXPECT_TRUE(std::holds_alternative<QString>(parseBatchOptions(arguments)));
    }
}

} // namespace
} // namespace installer::test
