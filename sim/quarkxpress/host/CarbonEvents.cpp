#include "sim/quarkxpress/host/CarbonEvents.h"

#include "sim/quarkxpress/host/MacEvents.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace sim::quarkxpress {

CarbonEvents::CarbonEvents(
    std::function<void(std::int32_t, void*)> callEvery, std::function<void(bool)> switched)
    : callEvery_(std::move(callEvery))
{
    started_.start();
    current_ = nullEvent(0);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this,
            [switched = std::move(switched)](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive || state == Qt::ApplicationInactive)
                    switched(state == Qt::ApplicationActive);
            });
    }
    nullEvents_.setInterval(kNullEventInterval);
    connect(&nullEvents_, &QTimer::timeout, this, [this] { idle(nullEvent(ticks())); });
    nullEvents_.start();
}

CarbonEvents::~CarbonEvents()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

std::uint32_t CarbonEvents::ticks() const
{
    return std::uint32_t(started_.elapsed() * 60 / 1000);
}

void CarbonEvents::idle(const xteventrec& event)
{
    current_ = event;
    nullEvents_.start(); // the next null event a whole interval after this one
    xtvoidrec record { sizeof(xtvoidrec) };
    callEvery_(XT_CB_IDLE, &record);
}

bool CarbonEvents::eventFilter(QObject* watched, QEvent* event)
{
    // A window gets each key event once, before the widget it is for.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Run after the event, not inside its delivery: an idle callback may run a dialog.
        if (const std::optional<xteventrec> mac
            = macKeyEvent(key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), ticks()))
            QMetaObject::invokeMethod(
                this, [this, keyEvent = *mac] { idle(keyEvent); }, Qt::QueuedConnection);
    }
    return false;
}

} // namespace sim::quarkxpress
