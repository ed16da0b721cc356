/*
 * Treats Qt widgets as Mac windows and dialogs by pointer cast, and converts the global mouse
 * position to a window's own coordinates.
 */
#include "platform/carbon/WindowManager.h"

#include "platform/carbon/KeyMap.h"

#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// Limits a coordinate to 16 bits: 40000 becomes 32767, where a plain cast would wrap to -25536.
SInt16 clampToShort(int value)
{
    return SInt16(std::clamp(
        value, int(std::numeric_limits<SInt16>::min()), int(std::numeric_limits<SInt16>::max())));
}

} // namespace

WindowRef WindowRefOfQWidget(QWidget* window)
{
    return reinterpret_cast<WindowRef>(window);
}

QWidget* QWidgetOfWindowRef(WindowRef window)
{
    return reinterpret_cast<QWidget*>(window);
}

DialogRef GetDialogFromWindow(WindowRef window)
{
    return window;
}

Point GetWindowMouseLocation(WindowRef window)
{
    const QWidget* widget = QWidgetOfWindowRef(window);
    if (!widget)
        return {};
    Point global;
    GetGlobalMouse(&global);
    const QPoint local = widget->mapFromGlobal(QPoint(global.h, global.v));
    // Point lists v before h, so y goes first.
    return { clampToShort(local.y()), clampToShort(local.x()) };
}

void QDFlushPortBuffer(WindowRef window)
{
    // repaint() draws before it returns, whereas update() would wait for the event loop.
    if (QWidget* widget = QWidgetOfWindowRef(window))
        widget->repaint();
}
