#pragma once

// How the end-to-end tests of the built host program work it: through its remote driver's
// client (drive-quarkxpress), one command a run.

#include <QString>
#include <QStringList>

#include <functional>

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

} // namespace sim::quarkxpress::test
