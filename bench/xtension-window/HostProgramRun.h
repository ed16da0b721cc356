#pragma once

// The simulated QuarkXPress as its users start it: its program, from a copy of its bundle that
// holds one XTension (with its resource bundle), a project open, its remote driver served on a
// socket. The XTension's window is opened from its menu item and read through the driver, as
// the user sees it.

#include <QLocalSocket>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace sim {
class HostProcess;
}

namespace bench {

class HostProgramRun {
public:
    // Stores the XTension's preferences with its list sorted by the column, copies the bundle
    // with the XTension into the folder and starts it there; nothing, with the reason, when
    // it does not start and serve its driver.
    static std::unique_ptr<HostProgramRun> start(const QString& hostBundle, const QString& xtension,
        int sortColumn, const QString& project, const QString& folder, QString* error);
    ~HostProgramRun();

    // Milliseconds from choosing the menu item to the window's list holding `rows` rows and
    // painted with them; nothing when that did not happen in time.
    std::optional<double> openWindow(const QString& menuItem, const QString& window, int rows);
    // The texts of a column of the window's list, in its order.
    QStringList column(const QString& window, int column);

private:
    HostProgramRun() = default;
    QString ask(const QString& command);

    std::unique_ptr<sim::HostProcess> program_;
    QLocalSocket driver_;
};

} // namespace bench
