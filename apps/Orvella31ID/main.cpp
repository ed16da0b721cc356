// Orvella31ID: the pictures of the front InDesign document, in the script side's window
// "Main" over the version 3.1 engine.

#include "platform/appkit/QtAlertService.h"
#include "platform/appkit/TerminationSignals.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/osa/ClassRegistry.h"
#include "platform/osa/OSAComponent.h"
#include "platform/osa/WindowWidget.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Registration.h"
#include "scriptapp/bridge/KestrinClass.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/scriptside/ScriptSide.h"
#include "scriptapp/window/ApplicationWindows.h"

#include <QApplication>

#include <cstdio>

namespace {

// The identifier to fall back on when the program has no bundle, or has one whose identifier is
// empty.
const QString kBuiltIdentifier = QStringLiteral("com.kestrinsoftware.Orvella31ID");

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella31ID"));
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    const QString identifier = bundle && !bundle->bundleIdentifier().isEmpty()
        ? bundle->bundleIdentifier()
        : kBuiltIdentifier;
    cfprefs::setCurrentApplicationID(identifier);

    // The windows are described in the bundle's resources.
    QString error = QStringLiteral("it runs outside its bundle");
    // Without a bundle the load is skipped and the error keeps the text set above. Past the check
    // that follows, the bundle is known to be there, which the registration below relies on when
    // it dereferences it.
    const std::unique_ptr<osa::WindowModel> windows
        = bundle ? scriptapp::LoadApplicationWindows(bundle->resourcePath(), error) : nullptr;
    if (!windows) {
        std::fprintf(stderr, "Orvella31ID: %s\n", qPrintable(error));
        return 1;
    }
    osa::SetApplicationWindows(windows.get());
    scriptapp::RegisterKestrinClass();
    appkit::QtAlertService alerts;
    scriptapp::InstallEngineAlertService(&alerts);

    // Declared outside the block so that the exit code outlives the script side, the window widget
    // and the registration. These end with the block in the reverse order of their making, while
    // the window model and the alert service they may use still exist.
    int status = 0;
    {
        scriptapp::scriptside::ScriptSide side(*windows);
        side.applicationLaunched();
        osa::WindowWidget mainWindow(*windows->window(QStringLiteral("Main")));
        side.mainWindowLoaded();
        // Registered while it runs, so other programs see it.
        const std::unique_ptr<workspace::Registration> registration
            = workspace::Registration::registerApplication(*bundle, {});
        appkit::quitOnTerminationSignals();
        mainWindow.show();
        QObject::connect(&application, &QGuiApplication::applicationStateChanged, &application,
            [&side](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    side.applicationActivated();
            });
        // A failed load is only reported on the error stream; the event loop still starts and the
        // window stays up. Other results print nothing.
        side.loadFrontDocument([](scriptapp::scriptside::LoadResult result) {
            if (result == scriptapp::scriptside::LoadResult::failed)
                std::fprintf(stderr, "Orvella31ID: InDesign did not answer.\n");
        });
        status = QApplication::exec();
        // The script side hears of the window's closing before it hears of the quit, both after
        // the event loop has returned.
        side.mainWindowClosed();
        side.applicationWillQuit();
    }
    // The alert service and the windows are locals lent as plain pointers, so both are taken back
    // before they are destroyed.
    scriptapp::InstallEngineAlertService(nullptr);
    osa::SetApplicationWindows(nullptr);
    osa::ClearClassMethods();
    return status;
}
