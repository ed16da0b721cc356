/*
 * Records held keys, modifiers, the left button and the pointer from Qt events, and answers
 * polling calls from that record. KeyMapFilter, installed on the application, writes to the one
 * KeyState; GetKeys, Button and GetGlobalMouse read it under its mutex. StillDown also runs the
 * event loop, because a release reaches the filter only when events are processed. Keys set for a
 * test replace the recorded ones in GetKeys, and so in IsThisKeyPhysicallyPressed, but leave the
 * mouse state alone.
 */
#include "platform/carbon/KeyMap.h"

#include "platform/carbon/MacVirtualKeys.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

struct KeyState {
    // Guards the other fields. It is not recursive and the filter takes it, so it must not be held
    // while events are processed.
    std::mutex mutex;
    std::bitset<128> pressed; // the keys whose press the filter saw, without a release
    std::bitset<128> modifiers; // the modifier keys the last input event reported
    // An empty set here means that no key is held; no value means that the recorded keys count.
    std::optional<std::bitset<128>> testing;
    bool mouseButtonDown = false;
    std::optional<QPointF> globalMouse; // where the last mouse event was
};

KeyState& state()
{
    static KeyState s;
    return s;
}

// Qt's flags do not tell left from right, so either Shift key sets kVK_Shift.
std::bitset<128> modifierKeys(Qt::KeyboardModifiers modifiers)
{
    std::bitset<128> keys;
    if (modifiers & Qt::ShiftModifier)
        keys.set(kVK_Shift);
    if (modifiers & Qt::AltModifier)
        keys.set(kVK_Option);
    if (modifiers & Qt::ControlModifier) {
        keys.set(kVK_Control);
        keys.set(kVK_Command);
    }
    if (modifiers & Qt::MetaModifier)
        keys.set(kVK_Command);
    return keys;
}

class KeyMapFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        KeyState& s = state();
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            std::lock_guard lock(s.mutex);
            // Auto-repeat can arrive as pairs of release and press, so it is skipped to keep a
            // held key's bit steady. The code must be below 128, as bitset::set throws beyond its
            // size.
            if (const std::optional<UInt8> code
                = MacVirtualKeyForQtKey(key->key(), key->modifiers());
                code && !key->isAutoRepeat())
                s.pressed.set(*code, event->type() == QEvent::KeyPress);
            // A modifier's own release still reports it held.
            Qt::KeyboardModifiers held = key->modifiers();
            // Releasing Shift while Ctrl is down reports both; the mask leaves Ctrl alone.
            if (event->type() == QEvent::KeyRelease)
                held &= ~releasedModifier(key->key());
            // Replaces the whole set, so a modifier whose release was missed drops out at the next
            // key or mouse event.
            s.modifiers = modifierKeys(held);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            std::lock_guard lock(s.mutex);
            s.modifiers = modifierKeys(mouse->modifiers());
            // buttons() is the state after the event, so releasing the right button while the left
            // is held keeps this true.
            s.mouseButtonDown = mouse->buttons().testFlag(Qt::LeftButton);
            s.globalMouse = mouse->globalPosition();
            break;
        }
        case QEvent::ApplicationDeactivate: {
            // Releases made elsewhere are not seen.
            std::lock_guard lock(s.mutex);
            s.pressed.reset();
            s.modifiers.reset();
            s.mouseButtonDown = false;
            break;
        }
        default:
            break;
        }
        // False lets the event go on to its receiver; the filter only watches.
        return false;
    }

private:
    static Qt::KeyboardModifiers releasedModifier(int key)
    {
        switch (key) {
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        case Qt::Key_Alt:
            return Qt::AltModifier;
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Meta:
            return Qt::MetaModifier;
        default:
            return {};
        }
    }
};

// Becomes null when the application deletes the filter, its child, so a later application gets a
// new one.
QPointer<KeyMapFilter> gFilter;

} // namespace

void InstallKeyMapMonitor(QCoreApplication* app)
{
    if (!app || (gFilter && gFilter->parent() == app))
        return;
    gFilter = new KeyMapFilter(app);
    app->installEventFilter(gFilter);
    // Keys held since before the filter saw any event (held while a program starts) are asked
    // of the window system, which knows the modifiers.
    if (qobject_cast<QGuiApplication*>(app)) {
        KeyState& s = state();
        std::lock_guard lock(s.mutex);
        s.modifiers = modifierKeys(QGuiApplication::queryKeyboardModifiers());
    }
}

namespace {

// From the start, so a press that begins a mouse-tracking loop has been seen.
void installAtStart()
{
    InstallKeyMapMonitor(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installAtStart)

namespace {

// How long `StillDown` waits for an event before it looks at the button again.
constexpr int kStillDownWakeMilliseconds = 50;

// Clamps before the cast, which drops the fraction: 40000 gives 32767 and 12.9 gives 12.
SInt16 clampToShort(double value)
{
    return SInt16(std::clamp(value, double(std::numeric_limits<SInt16>::min()),
        double(std::numeric_limits<SInt16>::max())));
}

// An event filter must live in the same thread as the object it watches; on other threads this
// does nothing and the caller reads what is already recorded.
void installOnMainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        InstallKeyMapMonitor(app);
}

} // namespace

void GetKeys(KeyMapByteArray keys)
{
    installOnMainThread();
    KeyState& s = state();
    std::bitset<128> held;
    {
        std::lock_guard lock(s.mutex);
        held = s.testing ? *s.testing : (s.pressed | s.modifiers);
    }
    std::memset(keys, 0, sizeof(KeyMapByteArray));
    for (std::size_t code = 0; code < held.size(); ++code) {
        // Code 55 becomes bit 7 of byte 6, as 55 = 6 * 8 + 7.
        if (held.test(code))
            keys[code / 8] |= UInt8(1u << (code % 8));
    }
}

bool IsThisKeyPhysicallyPressed(UInt8 virtualKey)
{
    KeyMapByteArray keys;
    GetKeys(keys);
    // The range test comes first because a code such as 200 would index byte 25 of 16.
    return virtualKey < 128 && (keys[virtualKey / 8] >> (virtualKey % 8)) & 1;
}

bool Button()
{
    installOnMainThread();
    KeyState& s = state();
    std::lock_guard lock(s.mutex);
    return s.mouseButtonDown;
}

bool StillDown()
{
    if (!Button())
        return false;
    // Without the timer, WaitForMoreEvents could block for as long as the user holds the mouse
    // still.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kStillDownWakeMilliseconds);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Asks again, as the events just processed may include the release. They may also have run
    // other handlers, so a caller's own state can have changed.
    return Button();
}

void GetGlobalMouse(Point* where)
{
    installOnMainThread();
    std::optional<QPointF> seen;
    {
        KeyState& s = state();
        std::lock_guard lock(s.mutex);
        seen = s.globalMouse;
    }
    // Before any mouse event the pointer's place comes from the window system.
    const QPointF at = seen ? *seen : QPointF(QCursor::pos());
    *where = { clampToShort(at.y()), clampToShort(at.x()) };
}

void SetHeldKeysForTesting(std::optional<std::vector<UInt8>> virtualKeys)
{
    KeyState& s = state();
    std::lock_guard lock(s.mutex);
    if (!virtualKeys) {
        s.testing.reset();
        return;
    }
    std::bitset<128> keys;
    for (const UInt8 code : *virtualKeys) {
        // Codes from 128 up are dropped, since they have no bit in the map.
        if (code < 128)
            keys.set(code);
    }
    s.testing = keys;
}
