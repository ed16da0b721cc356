// Orvella7ID: the picture browser of the front InDesign CC 2015 document.

#include "apps/Orvella7ID/InDesignScriptFactory.h"
#include "apps/Orvella7ID/Orvella7IDProfile.h"
#include "browser/session/BrowserSession.h"
#include "browser/views/MainWindow.h"
#include "browser/window/Window.h"
#include "indesign/v7/InDesign7Host.h"
#include "indesign/v7/ThumbnailExports7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/appkit/TerminationSignals.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"

#include <QApplication>

#include <malloc.h>

namespace {

// The bundle's identifier names the preferences and the caches; the program run outside its
// bundle uses the one it is built with.
QString bundleIdentifier()
{
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    const QString identifier = bundle ? bundle->bundleIdentifier() : QString();
    return identifier.isEmpty() ? kOrvella7IDBundleIdentifier : identifier;
}

} // namespace

int main(int argc, char** argv)
{
    // A load's many small allocations on the reader threads would otherwise be handed back to
    // the system after each load and faulted in again at the next.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella7ID"));
    const QString identifier = bundleIdentifier();
    cfprefs::setCurrentApplicationID(identifier);

    WindowCallbacks callbacks;
    const std::unique_ptr<InDesignScript> script = makeInDesignScript(callbacks);
    ThumbnailExports7 thumbnailExports(*script);
    BrowserSession session(Orvella7IDProfile(identifier), InDesign7Host(*script, thumbnailExports));
    Window& window = session.window();
    window.awakeFromNib();
    appkit::quitOnTerminationSignals([&window] { window.cleanUpBeforeTerminating(); });
    // Registered while it runs, so other programs see it; outside its bundle it is not.
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    const std::unique_ptr<workspace::Registration> registration
        = bundle ? workspace::Registration::registerApplication(*bundle, {}) : nullptr;

    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &window,
        [&window](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                window.applicationDidBecomeActive();
            else
                window.applicationDidResignActive();
        });
    session.mainWindow().show();
    return application.exec();
}
