#pragma once

// The simulated InDesign for tests whose requests come from code of its own (the compiled
// script) as well as from the program: hosted in this process on a thread of its own, serving
// its Apple events on a socket, and registered as the running InDesign of a bundle made in the
// test's tree ("Adobe InDesign CC 2014", short version 10.2.0 unless asked otherwise).

#include "platform/workspace/Registration.h"
#include "sim/indesign/model/Application.h"
#include "tests/support/FixtureTree.h"

#include <QString>
#include <QThread>

#include <functional>
#include <memory>

namespace sim::indesign {
class HostedInDesign;
}
namespace ae {
class SocketServer;
}

class ThreadedInDesign {
public:
    ThreadedInDesign(testsupport::FixtureTree& tree, const QString& name = "Adobe InDesign CC 2014",
        const QString& shortVersion = "10.2.0");
    ~ThreadedInDesign();
    ThreadedInDesign(const ThreadedInDesign&) = delete;
    ThreadedInDesign& operator=(const ThreadedInDesign&) = delete;

    // Runs on InDesign's thread, and waits for it.
    void run(const std::function<void(sim::indesign::Application& app)>& work);
    QString bundlePath() const { return bundlePath_; }
    QString socketPath() const { return socketPath_; }
    // Brings it to the front, as far as the workspace tells.
    bool activate() { return registration_ && registration_->activate(); }
    // It no longer runs, as far as the workspace tells.
    void unregister() { registration_.reset(); }

private:
    QThread thread_;
    std::unique_ptr<QObject> context_; // lives on the thread
    std::unique_ptr<sim::indesign::HostedInDesign> host_;
    std::unique_ptr<ae::SocketServer> server_;
    QString bundlePath_;
    QString socketPath_;
    std::unique_ptr<workspace::Registration> registration_;
};
