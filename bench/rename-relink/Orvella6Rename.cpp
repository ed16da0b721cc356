/*
 * Drives one batch rename through a browser session in this process and times its three button
 * presses with a steady clock. A socket host serves the document, and this process is registered
 * under a bundle written for the run. Browser globals, class methods and the alert service are
 * process-wide, so they are set before the session exists and taken down after its block has
 * ended. Times are returned only when the rename list and the saved document both confirm the
 * result.
 */
#include "bench/rename-relink/Orvella6Rename.h"

#include "apps/Orvella6ID/Orvella6IDProfile.h"
#include "bench/support/SocketHost.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/session/BrowserSession.h"
#include "browser/tools/rename/RenameProfile.h"
#include "browser/tools/rename/RenameSheet.h"
#include "browser/tools/rename/RenameTable.h"
#include "browser/window/Window.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6Documents.h"
#include "indesign/v6/InDesign6Host.h"
#include "indesign/v6/NoHostExports.h"
#include "indesign/v6/ScriptChannel.h"
#include "platform/appkit/AlertService.h"
#include "platform/osa/ASKInitialize.h"
#include "platform/osa/ClassRegistry.h"
#include "platform/workspace/Registration.h"
#include "sim/indesign/model/DocumentJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <chrono>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The user's answers: the default button of every alert.
class Confirming final : public appkit::AlertService {
public:
    // Installed for the object's lifetime. The destructor clears the service instead of restoring
    // an earlier one, so two of these must not overlap.
    Confirming() { appkit::setAlertService(this); }
    ~Confirming() override { appkit::setAlertService(nullptr); }
    void beep() override { }
    int runAlert(const appkit::AlertRequest& request) override
    {
        // Answering at once lets the click that raised the alert run on without a person.
        alerts << request.message;
        return 0;
    }
    QStringList runPanel(const appkit::PanelRequest&) override { return {}; }
    QStringList alerts;
};

// An InDesign CC 2014 bundle in the folder; its path, or empty.
QString inDesignBundle(const QString& folder)
{
    const QString bundle = folder + QStringLiteral("/Adobe InDesign CC 2014.app");
    // A folder that could not be made shows up as the plist failing to open.
    QDir().mkpath(bundle + QStringLiteral("/Contents"));
    QFile plist(bundle + QStringLiteral("/Contents/Info.plist"));
    if (!plist.open(QIODevice::WriteOnly))
        return {};
    plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                "\t<key>CFBundleIdentifier</key>\n\t<string>com.adobe.InDesign</string>\n"
                "\t<key>CFBundleShortVersionString</key>\n\t<string>10.2.0</string>\n"
                "</dict>\n</plist>\n");
    return bundle;
}

// Every graphic of the saved document links a renamed file.
bool savedRenamed(const QString& document)
{
    const auto saved = sim::indesign::readDocument(document);
    return saved
        && std::all_of(saved.value().graphics.begin(), saved.value().graphics.end(),
            [](const sim::indesign::Graphic& graphic) {
                // The bench's files start as "scan 0.jpg" and so on, without this text, so a link
                // left at its old path fails the test.
                return graphic.link && graphic.link->path.contains(u"Bench Layout_");
            });
}

} // namespace

std::optional<Rename6Run> renameThroughOrvella6ID(
    const QString& document, const QString& folder, int files)
{
    // Declared first and so destroyed last, after the registration and the session.
    SocketHost host(document, folder);
    const QString bundlePath = inDesignBundle(folder);
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(bundlePath);
    if (!host.ready() || !bundle)
        return std::nullopt;
    const std::unique_ptr<workspace::Registration> registration
        = workspace::Registration::registerProcess(
            QCoreApplication::applicationPid(), *bundle, host.socketPath());
    if (!registration)
        return std::nullopt;

    // The bench calls this function repeatedly in one process, so each run has to start without
    // the previous run's globals.
    ResetBrowserState();
    osa::ASKInitialize(InDesign6ClassOperations());
    Confirming alerts;
    std::optional<Rename6Run> run;
    {
        // Each object is built from earlier ones; destruction in reverse order ends the session
        // before what it was given.
        indesign::InDesignRequests glue;
        const ScriptChannel channel(NSBundle::bundleWithPath(QStringLiteral(ORVELLA6ID_BUNDLE)));
        InDesign6Documents documents(glue, channel);
        NoHostExports exports;
        BrowserSession session(Orvella6IDProfile(kOrvella6IDBundleIdentifier),
            InDesign6Host(documents, glue, channel, exports));
        Window& window = session.window();
        // Called by hand in the order load, key, active. The count tested below relies on the
        // pictures being loaded by then.
        window.awakeFromNib();
        window.windowDidBecomeKey();
        window.applicationDidBecomeActive();
        RenameTable* rename = session.renameTable();
        if (rename && G_FULLPICCOUNT > 0) {
            Rename6Run timed;
            auto start = Clock::now();
            rename->previewAndRenameButtonAction();
            timed.previewMs = millisecondsSince(start);
            start = Clock::now();
            // click() emits its signal before returning, so the measured time includes the
            // handler's work on this thread, with Confirming answering its alerts.
            rename->renameWindow().renameAndSaveButton()->click();
            timed.batchMs = millisecondsSince(start);
            // Counted between two timed spans, so the loop adds to neither. With 200 pictures the
            // bench passes 100 files, and exactly 100 rows must carry the success code.
            qint64 renamed = 0;
            for (qint64 i = 0; i < G_RENAMEPICCOUNT; ++i)
                renamed += G_RENAMEPICLIST[std::size_t(i)].details->renameStatus
                    == kApplicationRenameProfile.statusCode(RenameStatus::RenamedSuccessfully);
            start = Clock::now();
            rename->renameWindow().cancelButton()->click(); // "Done"
            timed.endMs = millisecondsSince(start);
            if (renamed == files && savedRenamed(document))
                run = timed;
        }
    }
    // Reached after failed checks too, and only once the session is gone.
    DisposePictureListsInMemory();
    osa::ClearClassMethods();
    return run;
}

} // namespace bench
