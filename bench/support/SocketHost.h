#pragma once

// The simulated InDesign with one document open, serving its Apple-event socket from a thread
// of its own, as the real one answers from another process.

#include <QString>
#include <QThread>

#include <functional>
#include <memory>

namespace ae {
class SocketServer;
}
namespace sim::indesign {
class HostedInDesign;
}

namespace bench {

class SocketHost {
public:
    // Opens the document and listens on a socket in the folder.
    SocketHost(const QString& document, const QString& folder);
    ~SocketHost();
    SocketHost(const SocketHost&) = delete;
    SocketHost& operator=(const SocketHost&) = delete;

    bool ready() const { return opened_ && listening_; }
    QString socketPath();

private:
    void run(const std::function<void()>& work);

    QThread thread_;
    QObject* anchor_; // lives on thread_, where the work runs
    std::unique_ptr<sim::indesign::HostedInDesign> host_;
    std::unique_ptr<ae::SocketServer> server_;
    bool opened_ = false;
    bool listening_ = false;
};

} // namespace bench
