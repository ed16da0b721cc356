#pragma once

// Small helpers shared by the workspace tests: bundle fixtures and waiting on the event loop.

#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace workspacetest {

// An XML Info.plist holding these string keys.
inline QByteArray infoPlist(const std::vector<std::pair<QString, QString>>& strings)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : strings)
        xml += "\t<key>" + key.toUtf8() + "</key>\n\t<string>" + value.toUtf8() + "</string>\n";
    return xml + "</dict>\n</plist>\n";
}

// "<name>.app" with an Info.plist naming the identifier; returns the bundle path.
inline QString addBundle(testsupport::FixtureTree& tree, const QString& name,
    const QString& identifier, const QString& version = QStringLiteral("1.0"))
{
    tree.add(name + QStringLiteral(".app/Contents/Info.plist"),
        infoPlist({ { QStringLiteral("CFBundleIdentifier"), identifier },
            { QStringLiteral("CFBundleName"), name },
            { QStringLiteral("CFBundleShortVersionString"), version },
            { QStringLiteral("CFBundleExecutable"), name } }));
    return tree.path(name + QStringLiteral(".app"));
}

// Runs the event loop until the condition holds; false when it still fails after the time.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The pid of a process that has run and been reaped.
inline qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"), {});
    if (!process.waitForStarted(5000))
        return 0;
    const qint64 pid = process.processId(); // reads 0 once the process has finished
    process.waitForFinished(5000);
    return pid;
}

// A child process that sleeps until it is killed or the object goes.
class SleepingChild {
public:
    SleepingChild()
    {
        process_.start(QStringLiteral("/bin/sleep"), { QStringLiteral("30") });
        process_.waitForStarted(5000);
        pid_ = process_.processId();
    }
    ~SleepingChild() { kill(); }
    SleepingChild(const SleepingChild&) = delete;
    SleepingChild& operator=(const SleepingChild&) = delete;

    qint64 pid() const { return pid_; }
    void kill()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
    qint64 pid_ = 0;
};

} // namespace workspacetest
