// A thread that stops waiting: its sends give up as soon as the flag they watch is set, their
// late replies are dropped, and other threads' sends are not touched.

#include "platform/appleevents/SendCancel.h"

#include "platform/appleevents/InProcessTarget.h"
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

class SendCancelTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override
    {
        if (GetParam() == Transport::socket) {
            ASSERT_EQ(host_.listen(folder_.path(), QStringLiteral("Host.sock")), noErr);
            target_ = std::make_unique<ae::SocketTarget>(host_.socketPath());
        } else {
            target_ = std::make_unique<ae::InProcessTarget>(host_.table());
        }
    }

    testsupport::FixtureTree folder_;
    aetest::HostThread host_;
    std::unique_ptr<ae::Target> target_;
};

TEST_P(SendCancelTest, AWatchingSendGivesUpAtOnceAndItsLateReplyIsDropped)
{
    std::atomic_bool canceled = false;
    ae::Reply reply;
    std::chrono::steady_clock::duration waited {};
    std::thread sender([&] {
        const ae::CancelSendsWhen watch(canceled);
        const auto started = std::chrono::steady_clock::now();
        reply = target_->send(aetest::slowEvent(600, AEDesc::text("late")), 10s);
        waited = std::chrono::steady_clock::now() - started;
    });
    std::this_thread::sleep_for(50ms);
    canceled = true;
    sender.join();
    EXPECT_EQ(reply.errorNumber, userCanceledErr);
    EXPECT_LT(waited, 400ms); // not the handler's 600 ms, let alone the 10 s time-out

    // A thread that watches nothing is not stopped by the flag.
    EXPECT_EQ(target_->send(testEvent(aetest::kEcho, AEDesc::text("next"))),
        ae::Reply::success(AEDesc::text("next")));

    // With the flag set already, nothing is sent.
    std::thread late([&] {
        const ae::CancelSendsWhen watch(canceled);
        reply = target_->send(testEvent(aetest::kNote, AEDesc::int32(7)), 10s);
    });
    late.join();
    EXPECT_EQ(reply.errorNumber, userCanceledErr);
    EXPECT_EQ(target_->send(testEvent(aetest::kEcho)).errorNumber, noErr);
    EXPECT_TRUE(host_.notes().empty());
}

INSTANTIATE_TEST_SUITE_P(BothTransports, SendCancelTest,
    ::testing::Values(Transport::inProcess, Transport::socket),
    [](const auto& info) { return info.param == Transport::socket ? "Socket" : "InProcess"; });

} // namespace
