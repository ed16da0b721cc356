#include "sim/quarkxpress/app/HostDriver.h"

#include "platform/appleevents/UnixSocket.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace sim::quarkxpress {

namespace {

// A client sending more than this without a line break is dropped.
constexpr qint64 kMaximumCommandLength = 4096;

QAction* menuItemTitled(const QList<QAction*>& items, const QString& title)
{
    for (QAction* item : items) {
        if (item->menu()) {
            if (QAction* found = menuItemTitled(item->menu()->actions(), title))
                return found;
        } else if (!item->isSeparator() && item->text() == title) {
            return item;
        }
    }
    return nullptr;
}

QList<QWidget*> visibleWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isWindow() && widget->isVisible() && !qobject_cast<QMenu*>(widget))
            windows << widget;
    }
    return windows;
}

QWidget* visibleWindowTitled(const QString& title)
{
    for (QWidget* window : visibleWindows()) {
        if (window->windowTitle() == title)
            return window;
    }
    return nullptr;
}

QString noWindow(const QString& title)
{
    return QStringLiteral("error: no window titled \"%1\"").arg(title);
}

constexpr const char* kPaintedRows = "hostDriverPaintedRows";

// The first list shown in the window, with a model.
QAbstractItemView* firstList(QWidget* window)
{
    for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
        if (list->isVisible() && list->model())
            return list;
    }
    return nullptr;
}

// Notes on each list the rows its model had when its viewport was last painted.
class PaintWatch final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* list = qobject_cast<QAbstractItemView*>(watched->parent());
            if (list && list->viewport() == watched && list->model())
                list->setProperty(kPaintedRows, list->model()->rowCount());
        }
        return false;
    }
};

// The front window's visible widget named `name` (an XD item's "item<n>") or button titled
// so, the one nearest the window when several are; the front window is the modal one up, else
// the active one.
QWidget* frontWidgetNamed(const QString& name)
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    if (!front)
        return nullptr;
    QWidget* found = nullptr;
    int foundDepth = 0;
    for (QWidget* widget : front->findChildren<QWidget*>()) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const bool named
            = widget->objectName() == name || (button && button->text().remove(u'&') == name);
        if (!named || !widget->isVisible())
            continue;
        int depth = 0;
        for (QWidget* up = widget; up != front; up = up->parentWidget())
            ++depth;
        if (!found || depth < foundDepth) {
            found = widget;
            foundDepth = depth;
        }
    }
    return found;
}

// A left click in the middle of the widget.
void click(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

} // namespace

HostDriver::HostDriver(QMenuBar& menuBar, QObject* parent)
    : QObject(parent)
    , menuBar_(menuBar)
    , paintWatch_(std::make_unique<PaintWatch>())
{
    qApp->installEventFilter(paintWatch_.get());
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &HostDriver::acceptClients);
}

HostDriver::~HostDriver()
{
    qApp->removeEventFilter(paintWatch_.get());
}

bool HostDriver::listen(const QString& path, QString* error)
{
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        *error = QStringLiteral("%1 exists already").arg(path);
        return false;
    }
    if (!server_.listen(path)) {
        *error = QStringLiteral("cannot listen on %1: %2").arg(path, server_.errorString());
        return false;
    }
    return true;
}

void HostDriver::acceptClients()
{
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (!ae::peerIsSameUser(int(client->socketDescriptor()))) {
            client->abort();
            continue;
        }
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readFrom(client); });
    }
}

void HostDriver::readFrom(QLocalSocket* client)
{
    while (client->canReadLine()) {
        const QString command = QString::fromUtf8(client->readLine()).chopped(1);
        client->write(answer(command).toUtf8() + '\n');
        client->flush();
    }
    if (client->bytesAvailable() > kMaximumCommandLength)
        client->abort();
}

QString HostDriver::answer(const QString& command)
{
    const QString verb = command.section(u' ', 0, 0);
    const QString argument = command.section(u' ', 1);
    if (verb == QLatin1String("choose-menu-item")) {
        QAction* item = menuItemTitled(menuBar_.actions(), argument);
        if (!item)
            return QStringLiteral("error: no menu item titled \"%1\"").arg(argument);
        if (!item->isEnabled())
            return QStringLiteral("error: \"%1\" is disabled").arg(argument);
        QTimer::singleShot(0, item, [item = QPointer<QAction>(item)] {
            if (item)
                item->trigger();
        });
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("menu-item")) {
        const QAction* item = menuItemTitled(menuBar_.actions(), argument);
        if (!item)
            return QStringLiteral("error: no menu item titled \"%1\"").arg(argument);
        return item->isEnabled() ? QStringLiteral("ok\tenabled") : QStringLiteral("ok\tdisabled");
    }
    if (verb == QLatin1String("windows") && argument.isEmpty()) {
        QString titles = QStringLiteral("ok");
        for (const QWidget* window : visibleWindows())
            titles += u'\t' + window->windowTitle();
        return titles;
    }
    if (verb == QLatin1String("close-window")) {
        QWidget* window = visibleWindowTitled(argument);
        if (!window)
            return noWindow(argument);
        QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
            if (window)
                window->close();
        });
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("list") || verb == QLatin1String("list-column")) {
        const bool column = verb == QLatin1String("list-column");
        const QString title = column ? argument.section(u' ', 1) : argument;
        bool numbered = false;
        const int n = column ? argument.section(u' ', 0, 0).toInt(&numbered) : 0;
        if (column && (!numbered || n < 0))
            return QStringLiteral("error: expected a column number");
        QWidget* window = visibleWindowTitled(title);
        if (!window)
            return noWindow(title);
        const QAbstractItemView* list = firstList(window);
        if (!list)
            return QStringLiteral("error: \"%1\" shows no list").arg(title);
        const QAbstractItemModel& model = *list->model();
        if (!column) {
            const QVariant painted = list->property(kPaintedRows);
            return QStringLiteral("ok\t%1\t%2")
                .arg(model.rowCount())
                .arg(painted.isValid() ? painted.toInt() : -1);
        }
        if (n >= model.columnCount())
            return QStringLiteral("error: the list has %1 columns").arg(model.columnCount());
        QString texts = QStringLiteral("ok");
        for (int row = 0; row < model.rowCount(); ++row)
            texts += u'\t' + model.index(row, n).data().toString().replace(u'\t', u' ');
        return texts;
    }
    if (verb == QLatin1String("click")) {
        QWidget* widget = frontWidgetNamed(argument);
        if (!widget)
            return QStringLiteral("error: the front window shows no \"%1\"").arg(argument);
        QTimer::singleShot(0, widget, [widget = QPointer<QWidget>(widget)] {
            if (widget)
                click(widget);
        });
        return QStringLiteral("ok");
    }
    return QStringLiteral("error: unknown command \"%1\"").arg(verb);
}

} // namespace sim::quarkxpress
