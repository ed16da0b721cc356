/*
 * Lets a local client work the program's menus, windows and widgets by lines of text. A connection
 * is accepted only from the same user; its complete lines go one by one through answer, which
 * finds the target, checks it and returns the reply. Actions are not run there but queued on a
 * zero timer, so the reply is written before a modal window can start. Apart from this, an
 * application-wide event filter notes each list's row count at painting, which the list command
 * reports later.
 */
#include "sim/quarkxpress/app/HostDriver.h"

#include "platform/appleevents/UnixSocket.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <map>

namespace sim::quarkxpress {

namespace {

// A client sending more than this without a line break is dropped.
constexpr qint64 kMaximumCommandLength = 4096;

// Searches depth first and returns the first match. An item with a submenu is only descended into,
// so its own title is never matched. The title must equal the action's text exactly, including any
// ampersand that marks a mnemonic.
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
        // An open menu is a top-level widget too, but not a window in the sense of the commands.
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

// The dynamic property in which PaintWatch leaves the row count on the list itself, so that the
// count goes away with the list.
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
        // Paint events of a list go to its viewport, whose parent is the list; comparing with
        // viewport() leaves out other children of it. The filter runs before the painting does.
        if (event->type() == QEvent::Paint) {
            auto* list = qobject_cast<QAbstractItemView*>(watched->parent());
            if (list && list->viewport() == watched && list->model())
                list->setProperty(kPaintedRows, list->model()->rowCount());
        }
        // False lets the event go on to its receiver; true would stop the painting.
        return false;
    }
};

// The widget an address names in the front window (the modal one, else the active one):
// object names from the window down, separated by "/", each looked for below the one before
// ("item200/page1/item2": item 2 of the tab item's second page).
QWidget* addressedWidget(const QString& address)
{
    QWidget* found = QApplication::activeModalWidget();
    if (!found)
        found = QApplication::activeWindow();
    // An empty address splits into one empty name and so finds nothing: the front window itself
    // cannot be addressed. The search below each widget is recursive, so levels between two names
    // may be left out.
    for (const QString& name : address.split(u'/')) {
        if (!found || name.isEmpty())
            return nullptr;
        found = found->findChild<QWidget*>(name);
    }
    return found;
}

// The events go straight to the widget and are handled before this returns, whether or not it has
// the keyboard focus.
void sendKey(QWidget* widget, int key, const QString& text = {})
{
    for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &event);
    }
}

// A press as the user's: a button clicked, any other item pressed and released at its centre.
void press(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->click();
        return;
    }
    // The buttons argument is the state after the event, so the release carries none while still
    // naming the left button as its cause.
    const QPointF centre = QRectF(widget->rect()).center();
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

const std::map<QString, int> kKeys = { { QStringLiteral("return"), Qt::Key_Return },
    { QStringLiteral("enter"), Qt::Key_Enter }, { QStringLiteral("escape"), Qt::Key_Escape } };

// The widget's action, done right after the answer, since it may run a modal window; an
// error when the address names no enabled widget of the kind, or the argument does not fit it.
QString actOn(const QString& verb, const QString& address, const QString& argument)
{
    // The action runs later, when the widget may be gone, so it is held by a pointer that turns
    // null on deletion.
    QPointer<QWidget> widget = addressedWidget(address);
    if (!widget)
        return QStringLiteral("error: no item \"%1\" in the front window").arg(address);
    // A hidden widget, such as one on a page not shown, gets the same answer as a disabled one.
    if (!widget->isVisible() || !widget->isEnabled())
        return QStringLiteral("error: \"%1\" is disabled").arg(address);
    // Everything that can be refused is checked while act is chosen, because once "ok" is sent no
    // error can be reported.
    std::function<void()> act;
    if (verb == QLatin1String("type-into")) {
        if (!qobject_cast<QLineEdit*>(widget))
            return QStringLiteral("error: \"%1\" is not a text field").arg(address);
        // Backspace over the full selection empties the field, then each character arrives as a
        // key event, so the field treats it as typing and not as a text set by code. An empty
        // argument just clears it. A handler may delete the field midway, hence the test for each
        // character.
        act = [widget, argument] {
            static_cast<QLineEdit*>(widget.data())->selectAll();
            sendKey(widget, Qt::Key_Backspace);
            for (const QChar c : argument) {
                if (widget)
                    sendKey(widget, Qt::Key_unknown, c);
            }
        };
    } else if (verb == QLatin1String("press-key")) {
        const auto key = kKeys.find(argument);
        if (key == kKeys.end())
            return QStringLiteral("error: no key \"%1\"").arg(argument);
        act = [widget, key = key->second] {
            widget->setFocus(Qt::OtherFocusReason);
            sendKey(widget, key);
        };
    } else if (verb == QLatin1String("press-item")) {
        act = [widget] { press(widget); };
    } else {
        // What is left is select-row, as answer passes on only four verbs.
        auto* popup = qobject_cast<QComboBox*>(widget);
        auto* list = qobject_cast<QTreeWidget*>(widget);
        if (!popup && !list)
            return QStringLiteral("error: \"%1\" is no list or pop-up").arg(address);
        const int count = popup ? popup->count() : list->topLevelItemCount();
        bool numbered = argument == QLatin1String("last");
        // With 3 rows "last" gives row 2; with none it gives -1, which the range test refuses. Any
        // other argument must be a number, or toInt clears numbered.
        const int row = numbered ? count - 1 : argument.toInt(&numbered);
        if (!numbered || row < 0 || row >= count)
            return QStringLiteral("error: \"%1\" has no row %2").arg(address, argument);
        act = [popup = QPointer(popup), list = QPointer(list), row] {
            if (popup) {
                // Setting the index from code does not emit activated, which Qt keeps for a choice
                // by the user, so it is emitted here for handlers that wait for it.
                popup->setCurrentIndex(row);
                emit popup->activated(row);
            } else if (list) {
                list->setCurrentItem(list->topLevelItem(row));
            }
        };
    }
    // The timer fires only once control is back in the event loop, after readFrom has written the
    // answer. Commands that arrive together are therefore all checked before the first of their
    // actions runs.
    QTimer::singleShot(0, widget, [widget, act] {
        if (widget)
            act();
    });
    return QStringLiteral("ok");
}

} // namespace

HostDriver::HostDriver(QMenuBar& menuBar, QObject* parent)
    : QObject(parent)
    , menuBar_(menuBar)
    , paintWatch_(std::make_unique<PaintWatch>())
{
    qApp->installEventFilter(paintWatch_.get());
    // Must be set before listen, since the access rights are applied when the socket is made.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &HostDriver::acceptClients);
}

HostDriver::~HostDriver()
{
    qApp->removeEventFilter(paintWatch_.get());
}

bool HostDriver::listen(const QString& path, QString* error)
{
    // exists follows links and calls a dangling one absent, so links are tested separately.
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
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        // Connected before the user check so that a client aborted there is deleted too.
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
    // One readyRead may bring several commands or part of one; an unfinished line stays in the
    // socket's buffer until its rest arrives.
    while (client->canReadLine()) {
        const QString command = QString::fromUtf8(client->readLine()).chopped(1);
        client->write(answer(command).toUtf8() + '\n');
        client->flush();
    }
    // The complete lines have been taken out by now, so what is counted is the unfinished one
    // alone.
    if (client->bytesAvailable() > kMaximumCommandLength)
        client->abort();
}

QString HostDriver::answer(const QString& command)
{
    // Only the first space divides, so a title may hold spaces: "close-window Item List" gives the
    // argument "Item List".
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
        // For list-column the number comes first and the title is the rest: "1 Item List" reads
        // column 1 of the window "Item List".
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
        // A list with 5 rows that had 3 when last painted answers 5 and 3, which tells a client
        // that the screen is behind the model.
        if (!column) {
            const QVariant painted = list->property(kPaintedRows);
            return QStringLiteral("ok\t%1\t%2")
                .arg(model.rowCount())
                .arg(painted.isValid() ? painted.toInt() : -1);
        }
        if (n >= model.columnCount())
            return QStringLiteral("error: the list has %1 columns").arg(model.columnCount());
        QString texts = QStringLiteral("ok");
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex cell = model.index(row, n);
            // A cell its XTension draws reads as the text it gave for it.
            QString text = cell.data().toString();
            if (text.isEmpty())
                text = cell.data(Qt::AccessibleTextRole).toString();
            // Tabs separate the cells of the answer, so one inside a text would shift those after
            // it.
            texts += u'\t' + text.replace(u'\t', u' ');
        }
        return texts;
    }
    // The address ends at the first space and the rest is passed on whole, so typed text keeps its
    // spaces.
    if (verb == QLatin1String("type-into") || verb == QLatin1String("press-key")
        || verb == QLatin1String("press-item") || verb == QLatin1String("select-row"))
        return actOn(verb, argument.section(u' ', 0, 0), argument.section(u' ', 1));
    return QStringLiteral("error: unknown command \"%1\"").arg(verb);
}

} // namespace sim::quarkxpress
