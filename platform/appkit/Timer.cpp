#include "platform/appkit/Timer.h"

#include <QTimer>

namespace appkit {

RepeatingTimer::RepeatingTimer(std::chrono::milliseconds interval, std::function<void()> callback)
    : timer_(std::make_unique<QTimer>())
    , callback_(std::move(callback))
    , firing_(std::make_shared<int>(0))
{
    timer_->setInterval(interval);
    // Qt timers fire in every event loop of their thread, modal and nested ones included.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { fire(); });
}

RepeatingTimer::~RepeatingTimer()
{
    // A timer destroyed from its own callback is still inside its timeout signal: silence it
    // and let the event loop delete it afterwards.
    if (*firing_ > 0) {
        timer_->stop();
        timer_->disconnect();
        timer_.release()->deleteLater();
    }
}

void RepeatingTimer::start()
{
    if (isValid())
        timer_->start();
}

void RepeatingTimer::stop()
{
    timer_->stop();
}

void RepeatingTimer::invalidate()
{
    timer_->stop();
    callback_ = nullptr;
}

bool RepeatingTimer::isActive() const
{
    return timer_->isActive();
}

void RepeatingTimer::fire()
{
    // Copies of the callback and the depth stay valid when the callback invalidates or
    // destroys this timer.
    const std::function<void()> callback = callback_;
    const std::shared_ptr<int> firing = firing_;
    if (!callback)
        return;
    ++*firing;
    callback();
    --*firing;
}

} // namespace appkit
