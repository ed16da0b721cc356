/*
 * Checks how a cancel key press becomes a note that a long-running loop can poll.
 * UserCancelPending reads the note and leaves it, while CheckEventQueueForUserCancel reads and
 * clears it. On the main thread the check also works through waiting events itself, so a busy loop
 * sees a key without returning to the event loop. A worker thread depends on the main thread to
 * deliver the events.
 */
#include "platform/carbon/UserCancel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Counts the presses that reach the widget, which shows whether a check let a key through or kept
// it back.
class KeyRecorder : public QWidget {
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
};

// Queues the events instead of sending them, so they wait until something processes the queue.
// postEvent takes ownership, hence the heap allocation.
void postKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    const QString& text = {})
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

void postClick(QWidget* target)
{
    const QPointF local = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(local);
    for (const auto type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        // Holds the buttons still down after the event, so the release reports none.
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(
            target, new QMouseEvent(type, local, global, Qt::LeftButton, held, Qt::NoModifier));
    }
}

class UserCancelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallUserCancelMonitor(QCoreApplication::instance());
        // Flushes waiting events first: a cancel key delivered after the check below would leave a
        // new note.
        QCoreApplication::processEvents();
        CheckEventQueueForUserCancel(); // no note left from another test
    }
};

} // namespace

TEST_F(UserCancelTest, OnlyEscAndControlPeriodAreCancelKeys)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool cancels;
    } cases[] = {
        { Qt::Key_Escape, Qt::NoModifier, true },
        { Qt::Key_Escape, Qt::ShiftModifier, true },
        { Qt::Key_Period, Qt::ControlModifier, true },
        { Qt::Key_Period, Qt::MetaModifier, true },
        { Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier, true },
        { Qt::Key_Period, Qt::NoModifier, false },
        { Qt::Key_Comma, Qt::ControlModifier, false },
        { Qt::Key_A, Qt::ControlModifier, false },
    };
    // The order of the calls matters: two reads show that the note stays, the first check takes
    // it, and the second finds it gone.
    for (const auto& c : cases) {
        KeyRecorder widget;
        postKey(&widget, c.key, c.modifiers);
        QCoreApplication::processEvents(); // outside a check the key goes on to the widget
        EXPECT_EQ(widget.presses, 1);
        EXPECT_EQ(UserCancelPending(), c.cancels) << c.key;
        EXPECT_EQ(UserCancelPending(), c.cancels) << "the read must not consume";
        EXPECT_EQ(CheckEventQueueForUserCancel(), c.cancels) << c.key;
        EXPECT_FALSE(CheckEventQueueForUserCancel()) << "the check must consume";
    }
}

TEST_F(UserCancelTest, MainThreadLoopSeesEscPressedDuringTheLoop)
{
    KeyRecorder widget;
    postKey(&widget, Qt::Key_Escape);

    // The loop never processes events itself, so the key can be found only by the check. A single
    // iteration shows that the key was already seen on the first call.
    int iterations = 0;
    bool canceled = false;
    while (!canceled && iterations < 100) {
        ++iterations;
        canceled = CheckEventQueueForUserCancel();
    }
    EXPECT_TRUE(canceled);
    EXPECT_EQ(iterations, 1);
    EXPECT_EQ(widget.presses, 0) << "the cancel key acted on the widget during the loop";
}

TEST_F(UserCancelTest, OtherUserInputIsHeldBackDuringTheCheck)
{
    QWidget window;
    QPushButton button(QStringLiteral("Go"), &window);
    button.setGeometry(0, 0, 100, 30);
    QLineEdit field(&window);
    field.setGeometry(0, 40, 100, 30);
    window.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });

    postClick(&button);
    postKey(&field, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(CheckEventQueueForUserCancel());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(field.text(), QString());

    // The same input outside a check acts, so the fixture itself is sound.
    postClick(&button);
    postKey(&field, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::processEvents();
    // One click and a single letter, not two, show that the earlier input was dropped by the check
    // rather than kept for later.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field.text(), QStringLiteral("a"));
}

TEST_F(UserCancelTest, BackgroundThreadSeesAndConsumesTheNote)
{
    std::atomic<bool> seen { false };
    std::atomic<bool> done { false };
    std::thread worker([&] {
        QElapsedTimer clock;
        clock.start();
        // The time limit ends the worker if the key is never seen, so the test fails instead of
        // hanging.
        while (!seen && clock.elapsed() < 5000) {
            seen = CheckEventQueueForUserCancel();
            std::this_thread::yield();
        }
        done = true;
    });

    KeyRecorder widget;
    postKey(&widget, Qt::Key_Period, Qt::ControlModifier);
    // The key is delivered on this thread, so events must be processed here while the worker
    // polls.
    while (!done)
        QCoreApplication::processEvents();
    // Joined before the locals go out of scope, since the worker holds references to them.
    worker.join();

    EXPECT_TRUE(seen);
    EXPECT_FALSE(UserCancelPending());
}
