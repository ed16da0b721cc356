// The exports reach InDesign one at a time although the thumbnail thread and the panel's
// preview threads ask at once, and a caller waiting for its turn gives up when it is
// canceled.
#include "indesign/v7/ThumbnailExports7.h"

#include "indesign/v7/tests/NullInDesignScript.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Counts the exports under way at once; each takes a little while, or until it is let go.
class SlowExportsScript final : public NullInDesignScript {
public:
    QVariant exportImageForWeb(const QVariantMap&) override { return exporting(); }
    QVariant exportNoDiskPicture(const QVariantMap&) override { return exporting(); }

    std::atomic_int underWay { 0 };
    std::atomic_int mostAtOnce { 0 };
    std::atomic_int exports { 0 };
    std::shared_future<void> letGo;

private:
    QVariant exporting()
    {
        const int now = ++underWay;
        int most = mostAtOnce;
        while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) { }
        ++exports;
        if (letGo.valid())
            letGo.wait();
        else
            std::this_thread::sleep_for(5ms);
        --underWay;
        return QVariantList { QStringLiteral("a.jpg") };
    }
};

TEST(ThumbnailExports7, ExportsFromSeveralThreadsReachInDesignOneAtATime)
{
    SlowExportsScript script;
    ThumbnailExports7 exports(script);
    const std::atomic_bool notCanceled { false };
    std::vector<std::thread> callers;
    for (int thread = 0; thread < 3; ++thread) {
        callers.emplace_back([&, thread] {
            for (int i = 0; i < 6; ++i) {
                if ((thread + i) % 2)
                    exports.exportImageForWeb({}, notCanceled);
                else
                    exports.exportNoDiskPicture({}, notCanceled);
            }
        });
    }
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(script.exports, 18);
    EXPECT_EQ(script.mostAtOnce, 1);
}

TEST(ThumbnailExports7, ACallerWaitingForItsTurnGivesUpWhenCanceled)
{
    SlowExportsScript script;
    std::promise<void> release;
    script.letGo = release.get_future().share();
    ThumbnailExports7 exports(script);
    const std::atomic_bool notCanceled { false };
    std::thread first([&] { exports.exportImageForWeb({}, notCanceled); });
    while (script.underWay == 0)
        std::this_thread::yield();

    std::atomic_bool canceled { false };
    auto waiting
        = std::async(std::launch::async, [&] { return exports.exportNoDiskPicture({}, canceled); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout); // its turn has not come
    canceled = true;
    const bool gaveUp = waiting.wait_for(2s) == std::future_status::ready;
    const int reachedInDesign = script.exports;
    release.set_value();
    first.join();
    EXPECT_TRUE(gaveUp);
    EXPECT_FALSE(waiting.get().isValid());
    EXPECT_EQ(reachedInDesign, 1); // the canceled one never reached InDesign
}

} // namespace
