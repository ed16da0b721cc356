/*
 * Starts one installer from its bundle's resources and runs it in one of two ways. Without a
 * bundle it ends with 1, and with unusable batch options it prints the usage and ends with 2. A
 * batch run returns the result of runBatch without showing the window here; otherwise the window
 * is shown and the event loop runs until the program quits.
 */
#include "installer/InstallerProgram.h"

#include "installer/AppDelegate.h"
#include "installer/BatchRun.h"
#include "installer/InstallerTexts.h"
#include "installer/InstallerWindow.h"
#include "platform/workspace/Bundle.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace installer {

int runInstallerProgram(int argc, char** argv, const InstallerProfile& profile)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(profile.programName);
    const QStringList arguments = QApplication::arguments().mid(1);
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    if (!bundle) {
        std::fprintf(stderr, "%s: the installer runs only from its bundle\n",
            qPrintable(profile.programName));
        return 1;
    }
    const QString resources = bundle->resourcePath() + u'/';
    InstallerWindow window(profile,
        { resources + texts::kProductFolder, resources + texts::kCompletedSound,
            resources + texts::kStopImage });

    if (asksForBatch(arguments)) {
        const auto parsed = parseBatchOptions(arguments);
        if (const auto* problem = std::get_if<QString>(&parsed)) {
            std::fprintf(stderr,
                "%s: %s\nusage: %s --batch --host <application> [--continue-anyway] "
                "[--folder <folder>] --install|--uninstall\n",
                qPrintable(profile.programName), qPrintable(*problem),
                qPrintable(profile.programName));
            return 2;
        }
        // A profile with this flag false was already started by the window's constructor.
        if (profile.startsFromAppDelegate)
            window.installer().initializeInstaller();
        return runBatch(window.installer(), std::get<BatchOptions>(parsed));
    }

    // Declared out here so that it outlives the event loop; the timer's function refers to it.
    std::optional<AppDelegate> delegate;
    if (profile.startsFromAppDelegate) {
        delegate.emplace(&window, &window.installer());
        // Runs once the event loop has begun.
        QTimer::singleShot(0, &window, [&delegate] { delegate->applicationDidFinishLaunching(); });
    }
    window.show();
    return QApplication::exec();
}

} // namespace installer
