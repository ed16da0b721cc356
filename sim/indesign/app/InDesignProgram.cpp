/*
 * Brings the simulated program up in steps that depend on each other: signals, the model with its
 * hooks, the documents, the socket, the window and last the registry entry. The hooks lead from
 * event handling back to the window and the event loop. When a step fails, start() stops there,
 * and what it has made stays until the destructor.
 */
#include "sim/indesign/app/InDesignProgram.h"

#include "platform/appkit/TerminationSignals.h"
#include "platform/workspace/Bundle.h"
#include "sim/indesign/app/SocketFolder.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace sim::indesign {

// The registry entry goes before the socket closes, so clients are not pointed to a socket that no
// longer answers. The members then go in reverse order of declaration, so the window goes before
// the model it refers to.
InDesignProgram::~InDesignProgram()
{
    registration_.reset();
    if (server_)
        server_->close();
}

bool InDesignProgram::start(const QStringList& documentPaths, QString* error)
{
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    if (!bundle) {
        *error = QStringLiteral("the program runs only from its bundle");
        return false;
    }
    if (!appkit::quitOnTerminationSignals()) {
        *error = QStringLiteral("cannot catch SIGTERM and SIGINT");
        return false;
    }
    const HostIdentity identity { bundle->name(), bundle->shortVersionString() };
    EventHooks hooks;
    // window_ is null until late in start(); a change before then needs no refresh, because the
    // window reads the model when it is built.
    hooks.changed = [this] {
        if (window_)
            window_->scheduleRefresh();
    };
    // Queued, so the reply to the quit event goes out first.
    hooks.quit
        = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    host_ = std::make_unique<HostedInDesign>(identity, std::move(hooks));

    QStringList problems;
    for (const QString& path : documentPaths) {
        const Result<OpenDocument*> opened = host_->application().open(path);
        if (!opened) {
            problems << opened.error().message;
            std::fprintf(stderr, "%s\n", qPrintable(opened.error().message));
        }
    }

    const QString folder = ensureSocketFolder(error);
    if (folder.isEmpty())
        return false;
    server_ = std::make_unique<ae::SocketServer>(host_->handlers());
    // The process id keeps apart the sockets of several instances that share the folder.
    const QString socketName = QStringLiteral("indesign-%1.sock").arg(::getpid());
    if (const OSErr listening = server_->listen(folder, socketName); listening != noErr) {
        *error = QStringLiteral("cannot serve Apple events in %1 (error %2)")
                     .arg(folder)
                     .arg(listening);
        return false;
    }

    window_ = std::make_unique<MainWindow>(
        host_->application(), QStringLiteral("%1 %2").arg(identity.name, identity.version));
    window_->showMessage(problems.join(u'\n'));
    // The entry carries the socket path, so the server must be listening by now.
    registration_
        = workspace::Registration::registerApplication(*bundle, server_->socketPath(), error);
    if (!registration_)
        return false;
    MainWindow* window = window_.get();
    // With the window as context object, the connection ends when the window is destroyed.
    QObject::connect(
        registration_.get(), &workspace::Registration::activationRequested, window, [window] {
            window->raise();
            window->activateWindow();
        });
    window_->show();
    return true;
}

} // namespace sim::indesign
