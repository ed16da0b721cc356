#pragma once

// Applications for tests that record how they were started: a script that writes its
// arguments into a folder, the desktop entries and bundles that run it, and the records
// read back. GIO reads the application folders once, at its first question, so a test
// program installs its desktop entries before it asks anything.

#include "tests/support/FixtureTree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace testsupport {

// A folder into which an application writes one file per start, holding its arguments.
class LaunchRecords {
public:
    explicit LaunchRecords(QString folder = {});
    const QString& folder() const { return folder_; }
    void clear() const;
    // The arguments of every start so far, in no particular order.
    std::vector<QStringList> launches() const;
    // Waits until at least count starts are recorded, then answers them.
    std::vector<QStringList> waitForLaunches(std::size_t count) const;

private:
    QString folder_;
};

// Adds the recorder to the tree: a script that writes its arguments, each ended by a NUL,
// to a new file in the folder of its first argument (the file appears complete or not at
// all). Answers its path.
QString addRecorder(FixtureTree& tree, const QString& relativePath = QStringLiteral("bin/record"));
// The command that runs the recorder into the records' folder; the arguments follow it.
QByteArray recorderCommand(const QString& recorder, const LaunchRecords& records);

// The text of an application's desktop entry; extra holds further "Key=value" lines.
QByteArray desktopEntry(
    const QByteArray& name, const QByteArray& exec, const QByteArray& extra = {});
// Installs an application named name, running /bin/true, as the default of the MIME types:
// its desktop entry desktopId in $XDG_DATA_HOME/applications and the defaults in
// $XDG_CONFIG_HOME/mimeapps.list. Answers the entry's path. Before GIO's first question.
QString installDefaultApplication(
    const QString& desktopId, const QByteArray& name, const QList<QByteArray>& mimeTypes);

// Installs a recording web browser as the default of https addresses (its desktop entry in
// the applications folder, the default in mimeapps.list); answers where it records the
// addresses it is started with. Before GIO's first question.
LaunchRecords installRecordingBrowser(FixtureTree& tree);

// An Info.plist holding the string values.
QByteArray infoPlist(const std::vector<std::pair<QString, QString>>& strings);

void writeFile(const QString& path, const QByteArray& contents);
void makeExecutable(const QString& path);

} // namespace testsupport
