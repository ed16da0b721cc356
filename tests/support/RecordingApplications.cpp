/*
 * Sets up applications whose starts a test can read back. The recorder script turns each start
 * into one file in a records folder, and LaunchRecords lists and decodes those files. The install
 * functions write the desktop entry and the mimeapps.list that lead the desktop to an application.
 * Script and reader share a format: the "start-" name prefix and a NUL after each argument, so
 * both sides must change together.
 */
#include "tests/support/RecordingApplications.h"

#include "tests/support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace testsupport {

namespace {

// The arguments go to a hidden file first, which is then renamed within the same folder:
// .start-a1B2c3 becomes start-a1B2c3. A reader looking for "start-*" therefore never meets a
// half-written record.
const QByteArray kRecorderScript = "#!/bin/sh\n"
                                   "dir=$1\n"
                                   "shift\n"
                                   "tmp=$(mktemp \"$dir/.start-XXXXXX\") || exit 1\n"
                                   "printf '%s\\0' \"$@\" > \"$tmp\"\n"
                                   "mv \"$tmp\" \"$dir/start-${tmp##*/.start-}\"\n";

} // namespace

LaunchRecords::LaunchRecords(QString folder)
    : folder_(std::move(folder))
{
}

void LaunchRecords::clear() const
{
    // Hidden files are included so that temporary files left by an interrupted recorder go too.
    for (const QString& name : QDir(folder_).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder_ + u'/' + name);
}

std::vector<QStringList> LaunchRecords::launches() const
{
    std::vector<QStringList> found;
    for (const QString& name :
        QDir(folder_).entryList({ QStringLiteral("start-*") }, QDir::Files)) {
        QFile file(folder_ + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList arguments;
        for (const QByteArray& argument : file.readAll().split('\0'))
            arguments.append(QFile::decodeName(argument));
        // Every argument ends in a NUL, so "a", NUL, "b", NUL splits into "a", "b" and an empty
        // piece that is no argument.
        arguments.removeLast(); // after the last NUL
        found.push_back(arguments);
    }
    return found;
}

std::vector<QStringList> LaunchRecords::waitForLaunches(std::size_t count) const
{
    // Each launch starts a process through the desktop's launcher: slow on a loaded machine.
    waitUntil([&] { return launches().size() >= count; }, 20000);
    // The outcome of the wait is not looked at, so the list can hold fewer than count launches;
    // callers should check its size.
    return launches();
}

QString addRecorder(FixtureTree& tree, const QString& relativePath)
{
    const QString path = tree.add(relativePath, kRecorderScript);
    makeExecutable(path);
    return path;
}

QByteArray recorderCommand(const QString& recorder, const LaunchRecords& records)
{
    // The folder comes first because the script takes it as $1 and shifts it away before
    // recording. Both paths are unquoted in the command, so they must not contain spaces.
    return recorder.toUtf8() + ' ' + records.folder().toUtf8();
}

QByteArray desktopEntry(const QByteArray& name, const QByteArray& exec, const QByteArray& extra)
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + extra;
}

QString installDefaultApplication(
    const QString& desktopId, const QByteArray& name, const QList<QByteArray>& mimeTypes)
{
    const QString entry = qEnvironmentVariable("XDG_DATA_HOME") + "/applications/" + desktopId;
    // Two types give "MimeType=image/png;text/plain;": join() sets the separators and the last
    // semicolon is added by hand.
    writeFile(entry, desktopEntry(name, "/bin/true %f", "MimeType=" + mimeTypes.join(';') + ";\n"));
    QByteArray defaults = "[Default Applications]\n";
    for (const QByteArray& type : mimeTypes)
        defaults += type + '=' + desktopId.toUtf8() + '\n';
    // This replaces the whole mimeapps.list, as installRecordingBrowser() does, so defaults
    // written by an earlier call to the same place are lost.
    writeFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list", defaults);
    return entry;
}

LaunchRecords installRecordingBrowser(FixtureTree& tree)
{
    // The script and the records folder both lie in the tree, so the tree must outlive every start
    // of the browser and every reading of the records.
    const QString recorder = addRecorder(tree);
    LaunchRecords browsed(tree.addFolder("browsed"));
    // The launcher puts the address in place of %u, after the records folder, so it becomes the
    // recorded argument.
    writeFile(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
            + "/orvella-browser.desktop",
        desktopEntry("Browser", recorderCommand(recorder, browsed) + " %u",
            "MimeType=x-scheme-handler/https;\nX-GIO-NoFuse=true\n"));
    writeFile(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list",
        "[Default Applications]\nx-scheme-handler/https=orvella-browser.desktop\n");
    return browsed;
}

QByteArray infoPlist(const std::vector<std::pair<QString, QString>>& strings)
{
    QByteArray xml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // Keys and values go in as they are: one with "&" or "<" must arrive already escaped.
    for (const auto& [key, value] : strings)
        xml += "\t<key>" + key.toUtf8() + "</key>\n\t<string>" + value.toUtf8() + "</string>\n";
    return xml + "</dict>\n</plist>\n";
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void makeExecutable(const QString& path)
{
    // This sets the permissions rather than adding to them: group and others end up with none.
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("cannot make " + path.toStdString() + " executable");
}

} // namespace testsupport
