#pragma once

// The running simulated QuarkXPress: the host over its bundle's XTensions folder and the one
// beside the bundle, the projects of its command line, its place in the workspace registry,
// its window and, when asked, its remote driver. Destroying it stops the driver, unregisters
// the program and quits the host (the XTensions are deactivated).

#include "platform/workspace/Registration.h"
#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include <QStringList>

#include <memory>

namespace sim::quarkxpress {

class HostDriver;

class QuarkXPressProgram {
public:
    QuarkXPressProgram();
    ~QuarkXPressProgram();
    QuarkXPressProgram(const QuarkXPressProgram&) = delete;
    QuarkXPressProgram& operator=(const QuarkXPressProgram&) = delete;

    // False, with the reason, when the program cannot run. A project that cannot be opened is
    // reported and left out.
    bool start(const QStringList& arguments, QString* error);

private:
    std::unique_ptr<QuarkXPressHost> host_;
    std::unique_ptr<workspace::Registration> registration_;
    std::unique_ptr<HostDriver> driver_;
};

} // namespace sim::quarkxpress
