#pragma once

// Ghostscript stand-ins for tests: shell scripts put in its place through the facility's
// settings, restored when the guard goes.

#include "platform/quicklook/QuickLookGlobals.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

namespace quicklooktest {

class GhostscriptSettingsGuard {
public:
    GhostscriptSettingsGuard()
        : saved_(quicklook::ghostscriptSettings())
    {
    }
    ~GhostscriptSettingsGuard() { quicklook::setGhostscriptSettings(saved_); }
    GhostscriptSettingsGuard(const GhostscriptSettingsGuard&) = delete;
    GhostscriptSettingsGuard& operator=(const GhostscriptSettingsGuard&) = delete;

private:
    quicklook::GhostscriptSettings saved_;
};

inline QString executableScript(
    testsupport::FixtureTree& tree, const QString& name, const QByteArray& body)
{
    const QString path = tree.add(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A Ghostscript that notes each run (its process id, a line each) in the log, waits until
// the gate file exists, then fails.
inline QString gatedFailingGhostscript(
    testsupport::FixtureTree& tree, const QString& log, const QString& gate)
{
    return executableScript(tree, "gated-gs",
        "echo $$ >> '" + log.toUtf8() + "'\n" + "while [ ! -e '" + gate.toUtf8()
            + "' ]; do sleep 0.02; done\nexit 1\n");
}

// The lines of the log; none when there is no log.
inline QStringList logLines(const QString& log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace quicklooktest
