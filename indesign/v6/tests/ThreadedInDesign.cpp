/*
 * Hosts the simulated InDesign on a worker thread of the test process. The constructor writes an
 * application bundle into the test's tree, builds the host and its socket server on that thread,
 * and registers the socket under this process's id. Later work reaches the host through context_
 * by blocking queued calls, so the caller waits while InDesign's thread runs it.
 */
#include "indesign/v6/tests/ThreadedInDesign.h"

#include "platform/appleevents/SocketServer.h"
#include "platform/workspace/Bundle.h"
#include "sim/indesign/events/HostedInDesign.h"

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>

ThreadedInDesign::ThreadedInDesign(
    testsupport::FixtureTree& tree, const QString& name, const QString& shortVersion)
{
    bundlePath_ = tree.path("Applications/" + name + ".app");
    tree.add("Applications/" + name + ".app/Contents/Info.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>CFBundleIdentifier</key>\n\t<string>com.adobe.InDesign</string>\n"
        "\t<key>CFBundleShortVersionString</key>\n\t<string>"
            + shortVersion.toUtf8() + "</string>\n</dict>\n</plist>\n");
    const QString sockets = tree.addFolder("sockets/" + name);
    QFile::setPermissions(sockets, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    thread_.start();
    context_ = std::make_unique<QObject>();
    context_->moveToThread(&thread_);
    QString& socket = socketPath_;
    // Because the call blocks, the lambda may hold the locals by reference and socketPath_ can be
    // read afterwards. When listening fails it stays empty, and no registration is attempted.
    QMetaObject::invokeMethod(
        context_.get(),
        [&] {
            host_ = std::make_unique<sim::indesign::HostedInDesign>(
                sim::indesign::HostIdentity { name, shortVersion });
            server_ = std::make_unique<ae::SocketServer>(host_->handlers());
            if (server_->listen(sockets, QStringLiteral("indesign.sock")) == noErr)
                socket = server_->socketPath();
        },
        Qt::BlockingQueuedConnection);
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(bundlePath_);
    QString error;
    registration_ = bundle && !socket.isEmpty() ? workspace::Registration::registerProcess(
                        QCoreApplication::applicationPid(), *bundle, socket, &error)
                                                : nullptr;
    if (!registration_)
        throw std::runtime_error("cannot serve the simulated InDesign: " + error.toStdString());
}

ThreadedInDesign::~ThreadedInDesign()
{
    registration_.reset();
    // Server and host go on the thread that made them, the server first because it was built from
    // the host's handlers. The event loop must still be running here, or this blocking call would
    // never return.
    QMetaObject::invokeMethod(
        context_.get(),
        [this] {
            server_.reset();
            host_.reset();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    context_.reset();
}

// Must not be called from InDesign's own thread: a blocking queued call to the current thread
// deadlocks.
void ThreadedInDesign::run(const std::function<void(sim::indesign::Application& app)>& work)
{
    QMetaObject::invokeMethod(
        context_.get(),
        [&] {
            if (host_)
                work(host_->application());
        },
        Qt::BlockingQueuedConnection);
}
