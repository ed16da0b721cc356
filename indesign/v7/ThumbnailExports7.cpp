#include "indesign/v7/ThumbnailExports7.h"

#include "indesign/v7/InDesignScript.h"
#include "platform/appleevents/SendCancel.h"

#include <chrono>

namespace {

// How often a caller waiting for its turn looks at its cancel flag.
constexpr std::chrono::milliseconds kTurnCheck { 5 };

} // namespace

ThumbnailExports7::ThumbnailExports7(InDesignScript& script)
    : script_(script)
{
}

template <typename Export>
QVariant ThumbnailExports7::inTurn(const std::atomic_bool& canceled, Export exporting)
{
    {
        std::unique_lock lock(turnMutex_);
        while (turnTaken_) {
            if (canceled)
                return {};
            turnEnded_.wait_for(lock, kTurnCheck);
        }
        if (canceled)
            return {};
        turnTaken_ = true;
    }
    QVariant answer;
    {
        const ae::CancelSendsWhen watch(canceled);
        answer = exporting();
    }
    {
        const std::lock_guard lock(turnMutex_);
        turnTaken_ = false;
    }
    turnEnded_.notify_one();
    return answer;
}

QVariant ThumbnailExports7::exportImageForWeb(
    const QVariantMap& arguments, const std::atomic_bool& canceled)
{
    return inTurn(canceled, [&] { return script_.exportImageForWeb(arguments); });
}

QVariant ThumbnailExports7::exportNoDiskPicture(
    const QVariantMap& arguments, const std::atomic_bool& canceled)
{
    return inTurn(canceled, [&] { return script_.exportNoDiskPicture(arguments); });
}
