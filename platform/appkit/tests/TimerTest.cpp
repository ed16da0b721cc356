/*
 * Checks that a repeating timer goes on firing while a modal window, a dialog or a nested event
 * loop runs, and that it can be ended from its own callback or for good. The loops under test
 * block, so the timer's callback has to end them. Firings are counted, and the counts show whether
 * the timer ran when it should and stayed silent afterwards.
 */
#include "platform/appkit/Timer.h"

#include "platform/appkit/ModalSession.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

void runEventsFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(RepeatingTimer, KeepsFiringInsideModalAndNestedLoops)
{
    // Each loop is ended by the timer itself on its third firing; a plain Qt timer ends it
    // after a while should the timer not fire inside the loop.
    QDialog dialog;
    QWidget window;
    QEventLoop nested;
    const struct {
        const char* name;
        std::function<void()> endLoop;
        std::function<int()> runLoop;
        int result;
    } cases[] = {
        { "runModalForWindow", [] { appkit::stopModalWithCode(42); },
            [&window] { return appkit::runModalForWindow(&window); }, 42 },
        { "modal dialog", [&dialog] { dialog.done(17); }, [&dialog] { return dialog.exec(); }, 17 },
        { "nested event loop", [&nested] { nested.exit(5); }, [&nested] { return nested.exec(); },
            5 },
    };
    for (const auto& c : cases) {
        int firings = 0;
        appkit::RepeatingTimer timer(5ms, [&] {
            // Equality rather than "at least" makes the timer ask for the end once, even if it
            // fires again before the loop has returned.
            if (++firings == 3)
                c.endLoop();
        });
        timer.start();
        QTimer fallback;
        fallback.setSingleShot(true);
        // The fallback ends the loop with the same code as the timer would, so the result alone
        // cannot tell them apart; the count of 3 firings does. It is local to the round and cannot
        // end the loop of the next case.
        QObject::connect(&fallback, &QTimer::timeout, c.endLoop);
        fallback.start(2s);
        EXPECT_EQ(c.runLoop(), c.result) << c.name;
        EXPECT_EQ(firings, 3) << c.name;
    }
}

TEST(RepeatingTimer, CallbackMayEndItsOwnTimer)
{
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<appkit::RepeatingTimer>&)> end;
    } cases[] = {
        { "stop", [](auto& timer) { timer->stop(); } },
        { "invalidate", [](auto& timer) { timer->invalidate(); } },
        { "destroy", [](auto& timer) { timer.reset(); } },
    };
    for (const auto& c : cases) {
        int firings = 0;
        // The callback captures this pointer by reference, so it must exist before the timer is
        // made.
        std::unique_ptr<appkit::RepeatingTimer> timer;
        timer = std::make_unique<appkit::RepeatingTimer>(2ms, [&] {
            ++firings;
            // In the destroy case the timer is gone when this returns, so it stays the callback's
            // last step.
            c.end(timer);
        });
        timer->start();
        // Time for up to thirty firings at 2 ms, so a timer that survived its callback would be
        // noticed.
        runEventsFor(60ms);
        EXPECT_EQ(firings, 1) << c.name;
        if (timer) {
            EXPECT_FALSE(timer->isActive()) << c.name;
        }
    }
}

TEST(RepeatingTimer, InvalidatedTimerDoesNotStartAgain)
{
    int firings = 0;
    appkit::RepeatingTimer timer(2ms, [&firings] { ++firings; });
    timer.start();
    EXPECT_TRUE(timer.isActive());
    timer.invalidate();
    EXPECT_FALSE(timer.isValid());
    // Starting after invalidate() must have no effect: invalidation is final.
    timer.start();
    EXPECT_FALSE(timer.isActive());
    runEventsFor(20ms);
    EXPECT_EQ(firings, 0);
}
