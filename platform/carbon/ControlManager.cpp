/*
 * Passes widget pointers off as control references by casting, so there is no table to keep in
 * step and no ownership: a reference is good only as long as its widget lives. Searches start from
 * a window's or any other control and go by object name, and the styling and drawing calls then
 * act on the widget found. A null control yields null, paramErr or no effect.
 */
#include "platform/carbon/ControlManager.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QQueue>
#include <QStackedWidget>

namespace {

// Marks the label that SetControlContentImage adds, so that later calls find it again.
constexpr auto kContentName = "controlContent";

QString nameOfID(SInt32 id)
{
    return QStringLiteral("item%1").arg(id);
}

} // namespace

ControlRef ControlRefOfQWidget(QWidget* widget)
{
    return reinterpret_cast<ControlRef>(widget);
}

QWidget* QWidgetOfControlRef(ControlRef control)
{
    return reinterpret_cast<QWidget*>(control);
}

ControlRef GetRootControl(WindowRef window)
{
    return ControlRefOfQWidget(QWidgetOfWindowRef(window));
}

// The starting control itself is not compared, only what lies below it. When an id occurs at
// several depths, the one closest to the start wins.
ControlRef FindControlByID(ControlRef within, SInt32 id)
{
    QWidget* root = QWidgetOfControlRef(within);
    if (!root)
        return nullptr;
    const QString name = nameOfID(id);
    QQueue<QWidget*> queue;
    queue.enqueue(root);
    while (!queue.isEmpty()) {
        for (QWidget* child :
            queue.dequeue()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->objectName() == name)
                return ControlRefOfQWidget(child);
            queue.enqueue(child);
        }
    }
    return nullptr;
}

ControlRef GetTabPane(ControlRef tab, UInt16 index)
{
    auto* pages = qobject_cast<QStackedWidget*>(QWidgetOfControlRef(tab));
    // Index 0 is refused here, before index - 1 could go below the first page; pane 1 is the
    // stack's widget 0.
    if (!pages || index < 1 || index > pages->count())
        return nullptr;
    return ControlRefOfQWidget(pages->widget(index - 1));
}

OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec& style)
{
    QWidget* widget = QWidgetOfControlRef(control);
    if (!widget)
        return paramErr;
    QFont font = widget->font();
    if (style.flags & kControlUseSizeMask)
        font.setPixelSize(style.size); // QuickDraw's points are pixels
    // Only the bold bit is read, and a style without it turns bold off.
    if (style.flags & kControlUseFaceMask)
        font.setBold(style.style & bold);
    widget->setFont(font);
    QPalette palette = widget->palette();
    if (style.flags & kControlUseForeColorMask) {
        const QColor color = QColorOfRGBColor(style.foreColor);
        for (const QPalette::ColorRole role :
            { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
            palette.setColor(role, color);
    }
    if (style.flags & kControlUseBackColorMask) {
        const QColor color = QColorOfRGBColor(style.backColor);
        for (const QPalette::ColorRole role :
            { QPalette::Window, QPalette::Base, QPalette::Button })
            palette.setColor(role, color);
        // Qt does not paint a plain child widget's background by itself, so the colour could stay
        // unseen without this.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
    if (style.flags & kControlUseJustMask) {
        const Qt::Alignment alignment = style.just == teCenter ? Qt::AlignHCenter
            : style.just == teFlushRight                       ? Qt::AlignRight
                                                               : Qt::AlignLeft;
        // Other kinds of widget ignore the justification, and the call still returns noErr.
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setAlignment(alignment | Qt::AlignVCenter);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setAlignment(alignment | Qt::AlignVCenter);
    }
    return noErr;
}

void Draw1Control(ControlRef control)
{
    // Schedules a repaint for the event loop; nothing is drawn before this returns.
    if (QWidget* widget = QWidgetOfControlRef(control))
        widget->update();
}

void SetControlContentImage(ControlRef control, const QImage& image)
{
    QWidget* widget = QWidgetOfControlRef(control);
    if (!widget)
        return;
    auto* content = widget->findChild<QLabel*>(kContentName, Qt::FindDirectChildrenOnly);
    if (!content) {
        content = new QLabel(widget);
        content->setObjectName(kContentName);
        content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Fitted anew on each call, as the widget may have been resized since the last one.
    content->setGeometry(widget->rect());
    content->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    // A child added to a widget already on screen stays hidden until it is shown.
    content->show();
}
