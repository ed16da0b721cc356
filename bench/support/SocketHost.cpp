/*
 * Creates, uses and destroys the simulated application and its server on one worker thread,
 * whatever thread the caller is on. Each such step goes through run(), which waits for it, so the
 * results are there when the constructor returns.
 */
#include "bench/support/SocketHost.h"

#include "platform/appleevents/SocketServer.h"
#include "sim/indesign/events/HostedInDesign.h"

namespace bench {

SocketHost::SocketHost(const QString& document, const QString& folder)
    : anchor_(new QObject)
{
    anchor_->moveToThread(&thread_);
    thread_.start();
    run([&] {
        host_ = std::make_unique<sim::indesign::HostedInDesign>();
        opened_ = host_->application().open(document).ok();
        server_ = std::make_unique<ae::SocketServer>(host_->handlers());
        listening_ = server_->listen(folder, QStringLiteral("bench.sock")) == noErr;
    });
}

SocketHost::~SocketHost()
{
    // The server goes first because it was built on the host's handlers, and both go while the
    // thread still has an event loop to run this.
    run([&] {
        server_.reset();
        host_.reset();
    });
    thread_.quit();
    thread_.wait();
    delete anchor_;
}

QString SocketHost::socketPath()
{
    QString path;
    run([&] { path = server_->socketPath(); });
    return path;
}

void SocketHost::run(const std::function<void()>& work)
{
    // Blocks until the work is done, so the lambdas may capture locals by reference. Called from
    // thread_ itself it would deadlock.
    QMetaObject::invokeMethod(anchor_, work, Qt::BlockingQueuedConnection);
}

} // namespace bench
