/*
 * Keeps the dialog's window and its stored rectangle in step, in either direction. The window is
 * looked up through g_dlgwptr on each call. Without one, reading leaves the stored sides alone,
 * while setting still stores them.
 */
#include "carbon/common/MainDialogWindow.h"

#include "carbon/common/MainDialogGeometry.h"
#include "carbon/common/MainDialogState.h"
#include "platform/carbon/WindowManager.h"

#include <QWidget>

namespace carbon {

namespace {

QWidget* window()
{
    return QWidgetOfWindowRef(WindowRef(g_dlgwptr));
}

void storeWindowRect(const xtrect& rect)
{
    // The element order is top, left, bottom, right, and StoredMainDialogWindowRect reads by the
    // same indexes.
    const std::int16_t sides[] = { rect.top, rect.left, rect.bottom, rect.right };
    for (std::size_t side = 0; side < 4; ++side)
        SetSetting(PrefItem::windowRect, sides[side], side);
}

} // namespace

xtrect StoredMainDialogWindowRect()
{
    return { std::int16_t(Setting(PrefItem::windowRect, 0)),
        std::int16_t(Setting(PrefItem::windowRect, 1)),
        std::int16_t(Setting(PrefItem::windowRect, 2)),
        std::int16_t(Setting(PrefItem::windowRect, 3)) };
}

void ReadMainDialogWindowRect()
{
    if (QWidget* w = window()) {
        const QRect g = w->geometry();
        // The far sides are computed because QRect::bottom() is one less than top plus height: top
        // 50 and height 720 must store 770, not 769.
        storeWindowRect({ std::int16_t(g.top()), std::int16_t(g.left()),
            std::int16_t(g.top() + g.height()), std::int16_t(g.left() + g.width()) });
    }
}

void SetMainDialogWindowRect(const xtrect& rect)
{
    storeWindowRect(rect);
    if (QWidget* w = window()) {
        // The host's own resizing of the window keeps the least size too.
        w->setMinimumSize(MainForm().window.leastWidth, MainForm().window.leastHeight);
        // Qt wants a width and a height, so 50, 100, 770, 1100 becomes 1000 by 720.
        w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
}

} // namespace carbon
