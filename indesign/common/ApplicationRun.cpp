/*
 * Carries an InDesign application from its start to its exit code around a session the caller
 * owns. The functions share no state; runApplication wakes the window before anything calls it and
 * shows it last, just before the event loop.
 */
#include "indesign/common/ApplicationRun.h"

#include "browser/session/BrowserSession.h"
#include "browser/views/MainWindow.h"
#include "browser/window/Window.h"
#include "platform/appkit/TerminationSignals.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"

#include <QApplication>

#include <malloc.h>

QString applicationBundleIdentifier(const QString& builtIdentifier)
{
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    const QString identifier = bundle ? bundle->bundleIdentifier() : QString();
    // An empty identifier covers both cases: no bundle, and a bundle that names none.
    return identifier.isEmpty() ? builtIdentifier : identifier;
}

void keepLoadMemoryAcrossLoads()
{
    // Setting the thresholds also stops glibc from adjusting them by itself.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

int runApplication(BrowserSession& session)
{
    Window& window = session.window();
    window.awakeFromNib();
    appkit::quitOnTerminationSignals([&window] { window.cleanUpBeforeTerminating(); });
    // Registered while it runs, so other programs see it; outside its bundle it is not.
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    // Held in a local so that the registration lasts until exec has returned.
    const std::unique_ptr<workspace::Registration> registration
        = bundle ? workspace::Registration::registerApplication(*bundle, {}) : nullptr;

    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &window,
        [&window](Qt::ApplicationState state) {
            // Hidden, inactive and suspended all count as resigning.
            if (state == Qt::ApplicationActive)
                window.applicationDidBecomeActive();
            else
                window.applicationDidResignActive();
        });
    session.mainWindow().show();
    return QApplication::exec();
}
