/*
 * Brings the simulated program up in a fixed order and takes it down in reverse. The command line
 * and the bundle's version are checked first, then the host starts and opens the projects, and
 * last come the registration, the window and the driver. XTensions and projects that fail are
 * reported on stderr without stopping the start. After a later failure the destructor clears up
 * what was already made.
 */
#include "sim/quarkxpress/app/QuarkXPressProgram.h"

#include "platform/appkit/TerminationSignals.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/workspace/Bundle.h"
#include "sim/quarkxpress/app/CommandLine.h"
#include "sim/quarkxpress/app/HostDriver.h"
#include "sim/quarkxpress/host/HostWindow.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace sim::quarkxpress {

// Defined here because the header only declares HostDriver, and unique_ptr needs the complete type
// to delete it.
QuarkXPressProgram::QuarkXPressProgram() = default;

QuarkXPressProgram::~QuarkXPressProgram()
{
    // The driver holds a reference to the host's menu bar, so it must go before the host.
    driver_.reset();
    registration_.reset();
    host_.reset();
}

bool QuarkXPressProgram::start(const QStringList& arguments, QString* error)
{
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    if (!bundle) {
        *error = QStringLiteral("the program runs only from its bundle");
        return false;
    }
    auto parsed = parseCommandLine(arguments);
    if (const auto* usage = std::get_if<QString>(&parsed)) {
        *error = *usage;
        return false;
    }
    CommandLine& line = std::get<CommandLine>(parsed);
    if (!appkit::quitOnTerminationSignals()) {
        *error = QStringLiteral("cannot catch SIGTERM and SIGINT");
        return false;
    }
    // The same program is QuarkXPress 2015 or QuarkXPress 10, as its bundle says.
    const std::optional<HostKit> kit = hostKitOfVersion(bundle->shortVersionString());
    if (!kit) {
        *error = QStringLiteral("the bundle's version \"%1\" is none of QuarkXPress 2015 (11) "
                                "or QuarkXPress 10 (10)")
                     .arg(bundle->shortVersionString());
        return false;
    }
    // --kit wins over the bundle, but the bundle's version must be a known one even then.
    line.options.kit = line.carbonKit.value_or(*kit);
    // For a bundle /Apps/X.app the two folders are /Apps/X.app/Contents/XTensions and
    // /Apps/XTensions.
    line.options.xtensionsFolder
        = QDir(bundle->bundlePath()).filePath(QStringLiteral("Contents/XTensions"));
    line.options.installedXTensionsFolder
        = QFileInfo(bundle->bundlePath()).dir().filePath(QStringLiteral("XTensions"));
    // Its log goes to the --call-log file only.
    line.options.keepCallRecords = false;
    // Set before the host exists, so that the XTensions it loads and the projects it opens meet
    // the given volumes from the start.
    if (!line.volumes.empty())
        filemanager::setVolumeTable(filemanager::VolumeTable(std::move(line.volumes)));
    host_ = std::make_unique<QuarkXPressHost>(line.options);
    host_->start();
    for (const auto& xtension : host_->xtensions()) {
        if (!xtension->problem.isEmpty())
            std::fprintf(stderr, "QuarkXPress: %s was not loaded: %s\n", qPrintable(xtension->name),
                qPrintable(xtension->problem));
    }
    for (const QString& path : line.projects) {
        const auto opened = host_->openProject(path);
        if (const auto* problem = std::get_if<QString>(&opened))
            std::fprintf(stderr, "%s\n", qPrintable(*problem));
    }
    registration_ = workspace::Registration::registerApplication(*bundle, QString(), error);
    if (!registration_)
        return false;
    HostWindow* window = host_->window();
    // With the window as context the connection ends when the window does, so the lambda never
    // uses a deleted one.
    QObject::connect(
        registration_.get(), &workspace::Registration::activationRequested, window, [window] {
            window->raise();
            window->activateWindow();
        });
    window->show();
    if (!line.driverSocket.isEmpty()) {
        driver_ = std::make_unique<HostDriver>(*host_->menuBar());
        // A socket that was asked for but cannot be made fails the whole start.
        if (!driver_->listen(line.driverSocket, error))
            return false;
    }
    return true;
}

} // namespace sim::quarkxpress
