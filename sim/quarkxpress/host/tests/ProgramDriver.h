#pragma once

// How the end-to-end tests of the built host program work it: through its remote driver's
// client (drive-quarkxpress), one command a run.

#include "sim/common/HostProcess.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace testsupport {
class FixtureTree;
}

namespace sim::quarkxpress::test {

struct Driven {
    int exitCode = -1;
    QString answer;
};

// One command through the driver's client, run as a process of its own.
Driven drive(const QString& socket, const QStringList& command);
// Asks until the answer is as wanted (30 s at the most); the last answer.
Driven driveUntil(const QString& socket, const QStringList& command,
    const std::function<bool(const Driven&)>& wanted);
// The answer of "windows" lists a window of the title.
bool showsWindow(const Driven& windows, const QString& title);

// The built host (its bundle) started with the kit ("5", "4.01", "3.01"): a working copy of
// the example in run/work of the tree, the call log run/calls.log, the driver's socket
// run/driver.sock, the example's project opened when asked, the further options given; null
// when it did not start. The test fails when its XTension (file name) did not build its menus.
std::unique_ptr<sim::HostProcess> startBuiltHost(const QString& bundle,
    testsupport::FixtureTree& tree, const QString& run, const QString& kit, const QString& xtension,
    bool withProject = true, const QStringList& options = {});

// Opens the main dialog from the menu, sees the example's pictures listed and painted, and
// closes it by the command (its close box unless told).
void openListAndCloseMainDialog(const QString& socket,
    const QStringList& close
    = { QStringLiteral("close-window"), QStringLiteral("Kestrin Orvella") });

// Opens the main dialog from the menu once it is enabled, waits for its pictures listed and
// painted, and selects the first row of the picture named, every row of which must be missing;
// the number of its rows (0, the test failed, when a step did not work).
int openMainDialogOnMissingPicture(const QString& socket, const QString& name);

// The column texts of the main dialog's list, column by column, as long as there are columns.
std::vector<QStringList> mainListColumns(const QString& socket);
// The status texts of the main dialog's rows named `name`; empty when no column names it.
QStringList statusesOf(const QString& socket, const QString& name);
// Asks statusesOf until every row of the name has the status (10 s at the most); the last.
QStringList waitForStatuses(const QString& socket, const QString& name, const QString& status);

} // namespace sim::quarkxpress::test
