#include "platform/appkit/ModalSession.h"

#include "platform/appkit/MainThread.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace appkit {

namespace {

struct Session {
    QEventLoop loop;
    std::optional<int> code;

    void stop(int response)
    {
        code = response;
        loop.exit();
    }
};

// Innermost run last; main thread only.
std::vector<Session*> gSessions;
// The window being taken off screen to change its flags: its hide ends no run.
QWidget* gWindowChangingFlags = nullptr;

// Ends a run whose window goes away without being stopped.
class WindowWatcher final : public QObject {
public:
    WindowWatcher(QWidget* window, Session& session)
        : window_(window)
        , session_(session)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, [this] { closed(); });
    }

    ~WindowWatcher() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A spontaneous hide is minimising, which does not end the run.
        if (event->type() == QEvent::Hide && !event->spontaneous()
            && window_ != gWindowChangingFlags)
            closed();
        return false;
    }

private:
    void closed()
    {
        if (!session_.code)
            session_.stop(ModalResponseCancel);
    }

    QPointer<QWidget> window_;
    Session& session_;
};

// Changing the modality of a window on screen takes effect only when it is shown again.
void setModality(QWidget& window, Qt::WindowModality modality)
{
    if (window.windowModality() == modality)
        return;
    const bool visible = window.isVisible();
    if (visible)
        window.hide();
    window.setWindowModality(modality);
    if (visible)
        window.show();
}

} // namespace

int runModalForWindow(QWidget* window)
{
    if (!window)
        return ModalResponseCancel;
    const QPointer<QWidget> guard(window);
    const Qt::WindowModality previous = window->windowModality();
    const bool wasVisible = window->isVisible();
    const bool keepsModality = wasVisible && previous != Qt::NonModal;
    if (!keepsModality)
        setModality(*window, Qt::ApplicationModal);

    Session session;
    gSessions.push_back(&session);
    {
        const WindowWatcher watcher(window, session);
        window->show();
        if (wasVisible)
            window->raise(); // a window shown just now is in front already
        window->activateWindow();
        if (!session.code)
            session.loop.exec();
    }
    gSessions.pop_back();

    if (guard && !keepsModality)
        setModality(*guard, previous);
    return session.code.value_or(ModalResponseCancel);
}

void stopModalWithCode(int code)
{
    if (!isMainThread()) {
        performOnMainThread([code] { stopModalWithCode(code); }, false);
        return;
    }
    if (!gSessions.empty())
        gSessions.back()->stop(code);
}

void stopModal()
{
    stopModalWithCode(ModalResponseStop);
}

void setWindowFlagKeepingModalRun(QWidget& window, Qt::WindowType flag, bool on)
{
    if (window.windowFlags().testFlag(flag) == on)
        return;
    const bool visible = window.isVisible();
    const Qt::WindowStates states = window.windowState();
    QWidget* const before = std::exchange(gWindowChangingFlags, &window);
    window.setWindowFlag(flag, on);
    if (visible) {
        window.setWindowState(states);
        window.show();
    }
    gWindowChangingFlags = before;
}

} // namespace appkit
