#pragma once

// The program's command line:
//   SimQuarkXPress [--language <id>] [--without <xtension>]… [--call-log <file>]
//                  [--driver-socket <path>] [<project>…]
// <xtension> is one of table, dropshadow, layers, colormanagement; the driver socket is the
// remote driver's (app/HostDriver.h).

#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include <QStringList>

#include <variant>

namespace sim::quarkxpress {

struct CommandLine {
    HostOptions options; // without the XTensions folders, which are the bundle's
    QString driverSocket; // empty: no remote driver
    QStringList projects;
};

// The arguments after the program's name; the usage message when they are wrong.
std::variant<CommandLine, QString> parseCommandLine(const QStringList& arguments);

} // namespace sim::quarkxpress
