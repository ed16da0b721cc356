/*
 * Detects a cancel key during long work. An application-wide event filter sets an atomic flag when
 * the key is pressed, and a check reads and clears it. On the main thread the check first runs the
 * pending events, with a depth counter raised so that the filter swallows other input meant for
 * widgets; on another thread it only takes the flag.
 */
#include "platform/carbon/UserCancel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>

#include <atomic>

namespace {

std::atomic<bool> gCancelPressed { false };
// Main thread only: above zero while a check lets pending events through.
int gCheckDepth = 0;

// Escape counts with any modifiers. The period needs Control or Meta, and further modifiers such
// as Shift do not matter.
bool isCancelKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape)
        return true;
    return key.key() == Qt::Key_Period
        && (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

// Events not listed here, such as paints and timers, still reach widgets during a check, so
// windows keep redrawing.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

class UserCancelFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The key is noted before the hold-back test, so a press counts both inside and outside a
        // check.
        if (event->type() == QEvent::KeyPress && isCancelKey(*static_cast<QKeyEvent*>(event)))
            gCancelPressed.store(true);
        // Only the widgets' copies are held back: the window-level handling keeps its
        // bookkeeping (mouse grab, button state) straight.
        if (gCheckDepth == 0 || !watched->isWidgetType() || !isUserInput(event->type()))
            return false;
        // An accepted override keeps the key away from the shortcuts and lets its key press
        // come here, where the cancel key is noted.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }
};

// The application owns the filter as its child. The QPointer turns null when the filter is deleted
// with it, so a later application gets a new one.
QPointer<UserCancelFilter> gFilter;

// A counter rather than a flag, because an event handler run by one check may call another; input
// stays held back until the outermost check ends.
struct CheckScope {
    CheckScope() { ++gCheckDepth; }
    ~CheckScope() { --gCheckDepth; }
    CheckScope(const CheckScope&) = delete;
    CheckScope& operator=(const CheckScope&) = delete;
};

} // namespace

void InstallUserCancelMonitor(QCoreApplication* app)
{
    if (!app || (gFilter && gFilter->parent() == app))
        return;
    gFilter = new UserCancelFilter(app);
    app->installEventFilter(gFilter);
}

bool CheckEventQueueForUserCancel()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        InstallUserCancelMonitor(app);
        const CheckScope scope;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Reading and clearing in one atomic step gives a press to just one caller. Several presses
    // before a check count as one.
    return gCancelPressed.exchange(false);
}

bool InsideUserCancelCheck()
{
    return gCheckDepth > 0;
}

bool UserCancelPending()
{
    return gCancelPressed.load();
}
