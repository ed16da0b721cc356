/*
 * Opens a document in the simulated host, serves the host's handlers on a socket, registers that
 * socket under a bundle and runs the event loop until standard input ends. The order matters:
 * registration needs the path of a listening socket, and the ready line comes last so that a
 * waiting parent goes on only when everything is in place.
 */
#include "bench/orvella7-load/InDesignServer.h"

#include "platform/appleevents/SocketServer.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"
#include "sim/indesign/events/HostedInDesign.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace bench {

bool writeInDesignBundle(const QString& bundlePath, const QString& name, const QString& version)
{
    if (!QDir().mkpath(bundlePath + QStringLiteral("/Contents")))
        return false;
    // Opening for writing empties an earlier plist, so a repeated call replaces it.
    QFile plist(bundlePath + QStringLiteral("/Contents/Info.plist"));
    return plist.open(QIODevice::WriteOnly)
        && plist.write(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
               "<dict>\n\t<key>CFBundleIdentifier</key>\n\t<string>com.adobe.InDesign</string>\n"
               "\t<key>CFBundleName</key>\n\t<string>"
               + name.toUtf8()
               + "</string>\n"
                 "\t<key>CFBundleShortVersionString</key>\n\t<string>"
               + version.toUtf8() + "</string>\n</dict>\n</plist>\n")
        > 0;
}

// The caller must already have made a QCoreApplication, which the notifier and the event loop
// depend on.
int serveInDesign(const QString& documentPath, const QString& bundlePath)
{
    sim::indesign::HostedInDesign host;
    if (!host.application().open(documentPath)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(documentPath));
        return 1;
    }
    ae::SocketServer server(host.handlers());
    // A socket of its own beside the document for each InDesign that serves it.
    const QString socket = QFileInfo(bundlePath).completeBaseName().replace(u' ', u'-') + ".sock";
    // A bundle named "Adobe InDesign CC 2015.app" gives the socket "Adobe-InDesign-CC-2015.sock"
    // in the document's folder.
    if (server.listen(QFileInfo(documentPath).absolutePath(), socket) != noErr) {
        std::fprintf(stderr, "cannot listen beside %s\n", qPrintable(documentPath));
        return 1;
    }
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(bundlePath);
    QString error;
    // Held until the event loop returns. Being made after the server, it is also destroyed before
    // it.
    const auto registration = bundle
        ? workspace::Registration::registerApplication(*bundle, server.socketPath(), &error)
        : nullptr;
    if (!registration) {
        std::fprintf(stderr, "cannot register: %s\n", qPrintable(error));
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[64];
        // Zero means the end of input and a negative value an error; both stop the server, and
        // received bytes are ignored. The notifier is switched off because an ended input stays
        // readable and would keep firing.
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    std::printf("@ready\n");
    // Output into a pipe is held in a buffer, so the parent would not see the line without this.
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace bench
