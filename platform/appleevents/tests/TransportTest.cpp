// What both transports promise: the same answers, time-outs that leave the next event its own
// answer, callers on several threads each getting the reply to their own event, and a thread
// that stops waiting when the flag its sends watch is set.

#include "platform/appleevents/InProcessTarget.h"
#include "platform/appleevents/SendCancel.h"
#include "platform/appleevents/SocketTarget.h"
#include "platform/appleevents/tests/AETestSupport.h"
#include "tests/support/FixtureTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;
using aetest::testEvent;

enum class Transport { inProcess, socket };

// Every test runs once for each transport, with a host of its own, so notes and late replies do
// not carry over from one test to another.
class TransportTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override
    {
        if (GetParam() == Transport::socket) {
            // The host has to listen first, because the socket target is made from the path this
            // yields. The in-process target needs no socket and works on the host's handler table
            // directly.
            ASSERT_EQ(host_.listen(folder_.path(), QStringLiteral("Host.sock")), noErr);
            target_ = std::make_unique<ae::SocketTarget>(host_.socketPath());
        } else {
            target_ = std::make_unique<ae::InProcessTarget>(host_.table());
        }
    }

    ae::Target& target() { return *target_; }

    testsupport::FixtureTree folder_;
    aetest::HostThread host_;
    // Declared last and so destroyed first, while the host and the table it was given still exist.
    std::unique_ptr<ae::Target> target_;
};

TEST_P(TransportTest, AnswersCarryEveryKindOfDescriptor)
{
    const AEDesc desc = aetest::everyKindOfDesc();
    EXPECT_EQ(target().send(testEvent(aetest::kEcho, desc)), ae::Reply::success(desc));
}

TEST_P(TransportTest, BulkAnswersOfTenThousandRecordsArriveWhole)
{
    const int count = 10'000;
    const ae::Reply reply = target().send(testEvent(aetest::kBulk, AEDesc::int32(count)));
    ASSERT_TRUE(reply.ok());
    const AEDescList& records = reply.result.items();
    ASSERT_EQ(records.size(), size_t(count));
    // Samples both ends, the second record and one in the middle, enough to notice a shifted or
    // truncated list.
    for (int i : { 0, 1, 4999, count - 1 })
        EXPECT_EQ(records[size_t(i)], aetest::bulkRecord(i));
}

// An exception thrown by a handler arrives as an error reply with its text, and an event without a
// handler gets an error of its own, so the sender always has something to tell the cases apart.
TEST_P(TransportTest, HandlerErrorsReachTheSender)
{
    const struct {
        AppleEvent event;
        ae::Reply reply;
    } cases[] = {
        { testEvent(aetest::kFail), ae::Reply::failure(errAENoSuchObject, "No such graphic.") },
        { testEvent(aetest::kThrow), ae::Reply::failure(errAEEventFailed, "boom") },
        { AppleEvent(kAECoreSuite, kAEGetData), ae::Reply::failure(errAEEventNotHandled) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(target().send(c.event), c.reply);
}

TEST_P(TransportTest, ASlowHandlerTimesOutAndItsLateReplyIsNotTheNextAnswer)
{
    const auto started = std::chrono::steady_clock::now();
    // The handler takes 400 ms and the sender waits 50. The bound of 350 ms below leaves room for
    // a slow machine and still proves that the sender did not sit out the handler.
    const ae::Reply late = target().send(aetest::slowEvent(400, AEDesc::text("late")), 50ms);
    EXPECT_EQ(late.errorNumber, errAETimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 350ms);
    // Sent while the slow handler is still busy, so the late reply turns up during this wait and
    // must not be taken for its answer.
    EXPECT_EQ(target().send(testEvent(aetest::kEcho, AEDesc::text("next"))),
        ae::Reply::success(AEDesc::text("next")));
}

TEST_P(TransportTest, SeveralThreadsEachGetTheirOwnAnswers)
{
    constexpr int threadCount = 8;
    constexpr int sendsPerThread = 40;
    // Sized before the threads start, and each thread appends only to its own inner vector, so no
    // lock is needed. The results are read after the joins.
    std::vector<std::vector<ae::Reply>> replies(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, t] {
            // The number names both thread and send: thread 3's send 7 carries 3007. With fewer
            // than 1,000 sends per thread no two events share a number, so a swapped reply shows.
            for (int i = 0; i < sendsPerThread; ++i)
                replies[size_t(t)].push_back(
                    target().send(testEvent(aetest::kEcho, AEDesc::int32(t * 1000 + i))));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t) {
        for (int i = 0; i < sendsPerThread; ++i)
            EXPECT_EQ(
                replies[size_t(t)][size_t(i)], ae::Reply::success(AEDesc::int32(t * 1000 + i)));
    }
}

TEST_P(TransportTest, EventsSentWithoutWaitingAreHandledInOrder)
{
    for (int note : { 1, 2, 3 })
        EXPECT_EQ(
            target().send(testEvent(aetest::kNote, AEDesc::int32(note)), 1s, ae::SendMode::noReply),
            ae::Reply {});
    // This send does wait. Events are handled in order, so its answer means the three notes have
    // been handled and can be checked without sleeping.
    EXPECT_TRUE(target().send(testEvent(aetest::kEcho)).ok());
    EXPECT_EQ(host_.notes(), (std::vector<int> { 1, 2, 3 }));
}

TEST_P(TransportTest, EventsSentTogetherAreAnsweredInTheirOrder)
{
    const int count = 10'000;
    // The large first reply must not let the short ones overtake it, and the failure in third
    // place must not stop the event after it.
    const std::vector<ae::Reply> replies = target().sendAll({
        testEvent(aetest::kBulk, AEDesc::int32(count)),
        testEvent(aetest::kEcho, AEDesc::text("first")),
        testEvent(aetest::kFail),
        testEvent(aetest::kEcho, AEDesc::text("last")),
    });
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0].result.items().size(), size_t(count));
    EXPECT_EQ(replies[1], ae::Reply::success(AEDesc::text("first")));
    EXPECT_EQ(replies[2].errorNumber, errAENoSuchObject);
    EXPECT_EQ(replies[3], ae::Reply::success(AEDesc::text("last")));

    // More events than one gather write takes.
    std::vector<AppleEvent> echoes;
    for (int i = 0; i < 150; ++i)
        echoes.push_back(testEvent(aetest::kEcho, AEDesc::int32(i)));
    const std::vector<ae::Reply> echoed = target().sendAll(echoes);
    ASSERT_EQ(echoed.size(), echoes.size());
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(echoed[size_t(i)], ae::Reply::success(AEDesc::int32(i)));

    // Replies that come too late are not taken for the answers to later events.
    for (const ae::Reply& reply : target().sendAll(
             { aetest::slowEvent(300, AEDesc::text("late")), testEvent(aetest::kEcho) }, 50ms))
        EXPECT_EQ(reply.errorNumber, errAETimeout);
    // The slow event held up the echo behind it as well, so two late replies may still arrive
    // before this one.
    EXPECT_EQ(target().send(testEvent(aetest::kEcho, AEDesc::text("next"))),
        ae::Reply::success(AEDesc::text("next")));
}

TEST_P(TransportTest, AWatchingSendGivesUpAtOnceAndItsLateReplyIsDropped)
{
    std::atomic_bool canceled = false;
    ae::Reply reply;
    std::chrono::steady_clock::duration waited {};
    std::thread sender([&] {
        // The watch belongs to this thread and lasts for the scope, so the main thread's sends are
        // not affected by the flag.
        const ae::CancelSendsWhen watch(canceled);
        const auto started = std::chrono::steady_clock::now();
        reply = target().send(aetest::slowEvent(600, AEDesc::text("late")), 10s);
        waited = std::chrono::steady_clock::now() - started;
    });
    // Gives the send time to get under way, so that the flag interrupts a wait and does not merely
    // prevent the send.
    std::this_thread::sleep_for(50ms);
    canceled = true;
    // reply and waited are written by the other thread and may be read only after this join.
    sender.join();
    EXPECT_EQ(reply.errorNumber, userCanceledErr);
    EXPECT_LT(waited, 400ms); // not the handler's 600 ms, let alone the 10 s time-out

    // A thread that watches nothing is not stopped by the flag.
    EXPECT_EQ(target().send(testEvent(aetest::kEcho, AEDesc::text("next"))),
        ae::Reply::success(AEDesc::text("next")));

    // With the flag set already, nothing is sent.
    std::thread late([&] {
        const ae::CancelSendsWhen watch(canceled);
        reply = target().send(testEvent(aetest::kNote, AEDesc::int32(7)), 10s);
    });
    late.join();
    EXPECT_EQ(reply.errorNumber, userCanceledErr);
    // Had the note been sent, it would have been handled before this echo, so the empty list below
    // is conclusive.
    EXPECT_EQ(target().send(testEvent(aetest::kEcho)).errorNumber, noErr);
    EXPECT_TRUE(host_.notes().empty());
}

// The suffix makes the tests end in /InProcess or /Socket instead of an index.
INSTANTIATE_TEST_SUITE_P(BothTransports, TransportTest,
    ::testing::Values(Transport::inProcess, Transport::socket),
    [](const auto& info) { return info.param == Transport::socket ? "Socket" : "InProcess"; });

} // namespace
