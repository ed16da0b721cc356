#pragma once

// The events a host of the Carbon-era kits hands its XTensions: every key pressed in one of
// its windows becomes the current event and the idle callbacks run with it; while nothing
// happens they run once a second with a null event. The application coming to the front or
// going behind another runs the switch-in and switch-out callbacks.

#include "platform/xtkit/xtcarbon.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace sim::quarkxpress {

class CarbonEvents : public QObject {
public:
    static constexpr int kNullEventInterval = 1000; // milliseconds

    // callEvery runs every callback of a code with the record; switched tells the host the
    // application came to the front (true) or went behind another.
    CarbonEvents(std::function<void(std::int32_t code, void* record)> callEvery,
        std::function<void(bool active)> switched);
    ~CarbonEvents() override;

    const xteventrec& currentEvent() const { return current_; }
    // Runs the idle callbacks with the event as the current one, which it stays.
    void idle(const xteventrec& event);
    std::uint32_t ticks() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(std::int32_t, void*)> callEvery_;
    xteventrec current_ {};
    QElapsedTimer started_;
    QTimer nullEvents_;
};

} // namespace sim::quarkxpress
