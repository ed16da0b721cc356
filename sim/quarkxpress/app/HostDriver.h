#pragma once

// The program's remote driver, for tests and scripts that work the running program as a user
// would: a private local socket on which each command is one line of UTF-8, answered by one
// line. Only processes of this user are served (the socket is the user's only, and the peer's
// user is checked).
//
//   choose-menu-item <title>  "ok" once the enabled item of that title is found in the menu
//                             bar; the item is chosen after the answer has gone (it may run a
//                             modal window, during which the driver is still served)
//   menu-item <title>         "ok" and "enabled" or "disabled" after a tab, for the item of
//                             that title in the menu bar
//   windows                   "ok" and the titles of the visible windows, each after a tab
//   close-window <title>      "ok", then the visible window of that title is closed as by its
//                             close button
//   list <title>              "ok", the number of rows of the first list shown in the window
//                             and the number it had when it was last painted (-1 not yet),
//                             each after a tab
//   list-column <n> <title>   "ok" and the text of column n (from 0) of each row of that list,
//                             each after a tab (tabs in a text become spaces)
//
// Anything else is answered "error: <why>".

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>

class QLocalSocket;
class QMenuBar;

namespace sim::quarkxpress {

class HostDriver : public QObject {
    Q_OBJECT

public:
    explicit HostDriver(QMenuBar& menuBar, QObject* parent = nullptr);
    ~HostDriver() override;

    // Serves the socket at the path; false, with the reason, when it cannot be made. A file
    // already at the path is left alone.
    bool listen(const QString& path, QString* error);
    // The answer to one command line, acting on it (or having it acted on right after).
    QString answer(const QString& command);

private:
    void acceptClients();
    void readFrom(QLocalSocket* client);

    QMenuBar& menuBar_;
    QLocalServer server_;
    std::unique_ptr<QObject> paintWatch_; // notes the rows of each list as it is painted
};

} // namespace sim::quarkxpress
