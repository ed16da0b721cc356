/*
 * Starts applications with documents on worker threads and reports the failures from the main
 * thread. Each batch gets its own thread, which first joins the thread of the batch before, so
 * batches run in the order asked and only the newest handle is kept in the Launcher. Workers add
 * failure texts to the shared list under the mutex, and tellFailures empties it.
 */
#include "carbon/common/OpenWithLaunches.h"

#include "carbon/common/Alerts.h"
#include "platform/appkit/AlertService.h"
#include "platform/appkit/MainThread.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/launchservices/Applications.h"

#include <QFileInfo>

#include <mutex>
#include <thread>

namespace carbon {

namespace {

// The batches run one after another: each worker first waits for the one before it.
struct Launcher {
    std::mutex mutex;
    std::thread last;
    std::vector<QString> untold; // the failures not yet told

    // Destroying a std::thread that is still joinable terminates the program.
    ~Launcher()
    {
        if (last.joinable())
            last.join();
    }
};

Launcher& launcher()
{
    static Launcher instance;
    return instance;
}

void tellFailures()
{
    std::vector<QString> failures;
    {
        // The list is swapped out under the lock and the alerts shown after it, so a worker is not
        // held up while an alert is open.
        const std::lock_guard lock(launcher().mutex);
        failures = std::exchange(launcher().untold, {});
    }
    for (const QString& failure : failures) {
        appkit::alertService().beep();
        DisplayHelpAlert(LocalString::fromQString(failure), LocalString {});
    }
}

} // namespace

OSErr MyLaunchApplication(const FSSpec& application, const FSRef& document)
{
    const std::optional<QString> applicationPath = PathOfFSSpec(application);
    if (!applicationPath)
        return fnfErr;
    const QString documentPath = QString::fromStdString(document.path);
    if (documentPath.isEmpty() || !QFileInfo::exists(documentPath))
        return fnfErr;
    if (!launchservices::openFileWithApplication(documentPath, *applicationPath))
        return kLSLaunchFailedErr;
    return noErr;
}

void LaunchDocuments(std::vector<DocumentLaunch> launches, const QString& failure)
{
    if (launches.empty())
        return;
    Launcher& state = launcher();
    const std::lock_guard lock(state.mutex);
    // Moving the old handle into the closure leaves the member empty; assigning over a joinable
    // thread would terminate the program.
    state.last = std::thread(
        [before = std::move(state.last), launches = std::move(launches), failure]() mutable {
            if (before.joinable())
                before.join();
            int failures = 0;
            for (const DocumentLaunch& launch : launches)
                failures += MyLaunchApplication(launch.application, launch.document) != noErr;
            if (failures == 0)
                return;
            {
                const std::lock_guard lock(launcher().mutex);
                // One copy of the text per failed document: 2 failures among 5 launches give two
                // alerts.
                launcher().untold.insert(launcher().untold.end(), std::size_t(failures), failure);
            }
            appkit::performOnMainThread(tellFailures, false);
        });
}

void FinishDocumentLaunches()
{
    std::thread last;
    {
        // The lock must be released before the join, because the worker takes the same mutex to
        // record its failures and the two would wait for each other.
        const std::lock_guard lock(launcher().mutex);
        last = std::move(launcher().last);
    }
    if (last.joinable())
        last.join();
    // A tellFailures already queued by a worker later finds the list empty and shows nothing.
    tellFailures();
}

} // namespace carbon
