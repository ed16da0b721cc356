#pragma once

// The running simulated InDesign: its bundle's identity, its documents, the socket that
// takes Apple events, its place in the workspace registry and its window. Destroying it
// unregisters the program and removes the socket.

#include "platform/appleevents/SocketServer.h"
#include "platform/workspace/Registration.h"
#include "sim/indesign/app/MainWindow.h"
#include "sim/indesign/events/HostedInDesign.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace sim::indesign {

class InDesignProgram {
public:
    InDesignProgram() = default;
    ~InDesignProgram();
    InDesignProgram(const InDesignProgram&) = delete;
    InDesignProgram& operator=(const InDesignProgram&) = delete;

    // Reads the bundle the program runs from, opens the documents (one that cannot be read is
    // reported and left out), serves Apple events, registers and shows the window. False,
    // with the reason, when the program cannot run.
    bool start(const QStringList& documentPaths, QString* error);

private:
    std::unique_ptr<HostedInDesign> host_;
    std::unique_ptr<ae::SocketServer> server_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<workspace::Registration> registration_;
};

} // namespace sim::indesign
