#pragma once

// The program's command line:
//   SimQuarkXPress [--kit <kit>] [--language <id>] [--without <xtension>]… [--call-log <file>]
//                  [--driver-socket <path>] [--volume <name>:<folder>]… [<project>…]
// <kit> makes the run a host of a Carbon-era kit, 5, 4.01 or 3.01 (otherwise the bundle's
// version tells the kit); <xtension> is one of table, dropshadow, layers, colormanagement,
// web; the driver socket is the remote driver's (app/HostDriver.h). Volumes given replace the
// machine's mounts in the File Manager's table, so that a test's searches stay in its folders
// (a volume's name never holds ":").

#include "platform/filemanager/VolumeTable.h"
#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace sim::quarkxpress {

struct CommandLine {
    HostOptions options; // without the kit and the XTensions folders, which are the bundle's
    std::optional<HostKit> carbonKit;
    QString driverSocket; // empty: no remote driver
    std::vector<filemanager::Volume> volumes; // empty: the machine's
    QStringList projects;
};

// The arguments after the program's name; the usage message when they are wrong.
std::variant<CommandLine, QString> parseCommandLine(const QStringList& arguments);

} // namespace sim::quarkxpress
