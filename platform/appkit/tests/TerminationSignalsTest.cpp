#include "platform/appkit/TerminationSignals.h"

#include "platform/appkit/AlertService.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// In a child process: the quit path's alerts, asked on the main thread and from another
// thread, while SIGTERM ends the program. A modal alert would wait for a click forever; the
// watchdog then ends the child with another code.
[[noreturn]] void terminateWithAlertsInTheCleanUp()
{
    appkit::quitOnTerminationSignals([] {
        const int answer = appkit::alertService().runAlert(
            { appkit::AlertStyle::Caution, "Your settings could not be saved.",
                "The preferences file could not be written.", { "Retry", "Quit" }, nullptr });
        int fromThread = -1;
        std::thread([&] {
            fromThread = appkit::alertService().runAlert(
                { appkit::AlertStyle::Critical, "Second alert.", {}, {}, nullptr });
        }).join();
        const QStringList chosen = appkit::alertService().runPanel({});
        std::fprintf(stderr, "answers %d %d %d\n", answer, fromThread, int(chosen.size()));
    });
    QTimer::singleShot(20000, [] { std::_Exit(3); });
    std::raise(SIGTERM);
    QCoreApplication::exec();
    std::exit(appkit::isTerminatingOnSignal() ? 0 : 2);
}

TEST(TerminationSignals, AlertsDoNotWaitWhileASignalEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_FALSE(appkit::isTerminatingOnSignal());
    EXPECT_EXIT(terminateWithAlertsInTheCleanUp(), ::testing::ExitedWithCode(0),
        "Your settings could not be saved\\. The preferences file could not be written\\.\n"
        "Second alert\\.\nanswers 1 0 0");
}

} // namespace
