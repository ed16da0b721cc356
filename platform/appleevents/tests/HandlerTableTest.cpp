/*
 * Checks which handler a table picks for an event and on which thread an in-process target runs
 * it. Each table is created on the test's thread, which thereby becomes the table's thread.
 * Sending from that thread calls the handler directly, while sending from another needs the test
 * to process events until the reply is there.
 */
#include "platform/appleevents/HandlerTable.h"

#include "platform/appleevents/InProcessTarget.h"
#include "platform/appleevents/tests/AETestSupport.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The handler keeps the pointer, not a copy of the text, so `name` must outlive it; string
// literals do.
ae::Handler answering(const char* name)
{
    return [name](const AppleEvent&) { return ae::Reply::success(AEDesc::text(name)); };
}

TEST(HandlerTable, ExactHandlersComeBeforeWildcards)
{
    const AEEventClass suite = FourCC("SUIT");
    const AEEventID id = FourCC("evnt");
    const AEEventClass other = FourCC("othr");
    ae::HandlerTable table;
    // Installed from widest to narrowest, so a table that took the first match in order of
    // installation would answer "any" to every case below.
    table.install(typeWildCard, typeWildCard, answering("any"));
    table.install(typeWildCard, id, answering("any class"));
    table.install(suite, typeWildCard, answering("any id"));
    table.install(suite, id, answering("exact"));
    const struct {
        AEEventClass eventClass;
        AEEventID eventID;
        const char* handler;
    } cases[] = {
        { suite, id, "exact" },
        { suite, other, "any id" },
        { other, id, "any class" },
        { other, other, "any" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.dispatch(AppleEvent(c.eventClass, c.eventID)),
            ae::Reply::success(AEDesc::text(c.handler)));
    }
    // The three handlers left each need the suite or the id to match, so an event with neither
    // finds none.
    table.remove(typeWildCard, typeWildCard);
    EXPECT_EQ(table.dispatch(AppleEvent(other, other)).errorNumber, errAEEventNotHandled);
}

TEST(InProcessTarget, OnTheTablesThreadTheHandlerRunsAtOnce)
{
    ae::HandlerTable table;
    QThread* ranOn = nullptr;
    table.install(aetest::kTestSuite, aetest::kEcho, [&](const AppleEvent& event) {
        ranOn = QThread::currentThread();
        table.remove(aetest::kTestSuite, aetest::kEcho); // a handler may remove itself
        return ae::Reply::success(*event.directObject());
    });
    ae::InProcessTarget target(table);
    // The zero time-out leaves no time for a queued delivery, and nothing here processes events,
    // so the answer has to come from a direct call.
    EXPECT_EQ(target.send(aetest::testEvent(aetest::kEcho, AEDesc::int32(3)), 0ms),
        ae::Reply::success(AEDesc::int32(3)));
    EXPECT_EQ(ranOn, QThread::currentThread());
    // The first send still got its reply although the handler had removed itself; this one shows
    // that the removal took effect.
    EXPECT_EQ(target.send(aetest::testEvent(aetest::kEcho)).errorNumber, errAEEventNotHandled);
}

TEST(InProcessTarget, FromAnotherThreadTheEventIsQueuedToTheTablesThread)
{
    ae::HandlerTable table;
    QThread* ranOn = nullptr;
    table.install(aetest::kTestSuite, aetest::kEcho, [&](const AppleEvent& event) {
        ranOn = QThread::currentThread();
        return ae::Reply::success(*event.directObject());
    });
    ae::InProcessTarget target(table);
    std::atomic<bool> done = false;
    ae::Reply reply;
    std::thread sender([&] {
        reply = target.send(aetest::testEvent(aetest::kEcho, AEDesc::text("queued")), 5s);
        // Set after `reply` is stored, so the loop below cannot end before the answer is complete.
        done = true;
    });
    // The queued event is delivered only while this thread processes events. Joining the sender
    // first would block delivery until its 5 s time-out. Each pass is limited to 10 ms, so `done`
    // is looked at regularly.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    sender.join();
    EXPECT_EQ(reply, ae::Reply::success(AEDesc::text("queued")));
    EXPECT_EQ(ranOn, QThread::currentThread());
}

} // namespace
