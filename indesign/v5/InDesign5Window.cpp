/*
 * Keeps the window's lists in step with one running InDesign. The first key event loads them;
 * going to the background starts a repeating timer that calls updateOrvella, which gives way to
 * renames, searches, relinks and dialogs before it runs pollStep. That compares the chosen
 * InDesign, its document count and then the front document's ids with the loaded state in the
 * globals, and reloads at the first difference. Coming to the front stops the timer, though a
 * termination noted meanwhile still gets one delayed step.
 */
#include "indesign/v5/InDesign5Window.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/PictureLists.h"
#include "indesign/common/InDesignDocuments.h"
#include "indesign/v5/InDesignCS5.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Workspace.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

namespace {

constexpr std::chrono::milliseconds kPollInterval { 1000 };
constexpr std::chrono::milliseconds kAfterTermination { 1000 };

// The InDesign last in front, of whatever version.
std::optional<QString> lastInDesignUsed()
{
    const std::optional<QVariantList> applications = CopyLaunchedApplicationsInFrontToBackOrder();
    if (!applications)
        return std::nullopt;
    // The list runs from front to back, so the first match is the InDesign most recently in front.
    for (const QVariant& entry : *applications) {
        const QVariantMap application = entry.toMap();
        if (application.value(QStringLiteral("CFBundleIdentifier")).toString()
            == kInDesignBundleIdentifier)
            return application.value(QStringLiteral("BundlePath")).toString();
    }
    return std::nullopt;
}

std::optional<QVariantMap> activeApplication()
{
    return NSWorkspace::sharedWorkspace()->activeApplication();
}

// Runs the callback once the widget is hidden or gone.
class HideWatcher : public QObject {
public:
    // Being a child of the widget, the watcher is destroyed with it, which is how a widget deleted
    // without a hide event still reaches the callback.
    HideWatcher(QWidget* widget, std::function<void()> hidden)
        : QObject(widget)
        , hidden_(std::move(hidden))
    {
        widget->installEventFilter(this);
    }
    ~HideWatcher() override
    {
        if (hidden_)
            hidden_();
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && hidden_) {
            // The callback is emptied before it runs, so neither another hide event nor the
            // destructor can run it again.
            std::exchange(hidden_, {})();
            // Deferred because the watcher is still inside its own event filter.
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

    std::function<void()> hidden_;
};

} // namespace

std::optional<QString> ChooseInDesign(
    const std::array<std::optional<QString>, 3>& running, const std::optional<QString>& lastUsed)
{
    const auto& [cs5, cs55, cs6] = running;
    const int count = int(cs5.has_value()) + int(cs55.has_value()) + int(cs6.has_value());
    if (count == 0)
        return std::nullopt;
    // A single candidate is taken whatever was last in front; lastUsed matters only from two
    // upwards.
    if (count == 1)
        return cs5 ? cs5 : cs55 ? cs55 : cs6;
    for (const std::optional<QString>* path : { &cs6, &cs5, &cs55 }) {
        if (*path && *path == lastUsed)
            return *path;
    }
    return std::nullopt;
}

InDesign5Window::InDesign5Window(MainWindow& mainWindow, const BrowserActions& actions,
    const BrowserProfile& profile, InDesignDocuments& documents, const ScriptChannel& channel)
    : InDesign6Window(mainWindow, actions, profile, documents, channel, InDesignCS5AndCS6())
    , updateOrvellaTimer_(kPollInterval, [this] { updateOrvella(); })
{
    afterTermination_.setSingleShot(true);
    afterTermination_.setInterval(kAfterTermination);
    // Connected straight to updateOrvella, so this step also runs with the application in front,
    // when the repeating timer is stopped.
    connect(&afterTermination_, &QTimer::timeout, this, &InDesign5Window::updateOrvella);
    connect(NSWorkspace::sharedWorkspace(), &NSWorkspace::didTerminateApplication, this,
        &InDesign5Window::appTerminated);
}

std::optional<QString> InDesign5Window::runningInDesignFullPath(qint64 release)
{
    return runningInDesignPath([release](const QString& shortVersion) {
        return InDesignCS5Release(shortVersion) == release;
    });
}

std::optional<QString> InDesign5Window::determineRunningInDesign()
{
    // One walk of the launched applications gives the first of each release, as
    // runningInDesignFullPath would one by one.
    std::array<std::optional<QString>, 3> running;
    for (const QVariant& entry : NSWorkspace::sharedWorkspace()->launchedApplications()) {
        const QVariantMap application = entry.toMap();
        if (application.value(QStringLiteral("NSApplicationBundleIdentifier")).toString()
            != kInDesignBundleIdentifier)
            continue;
        const QString path = application.value(QStringLiteral("NSApplicationPath")).toString();
        const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(path);
        const qint64 release = bundle ? InDesignCS5Release(bundle->shortVersionString()) : 0;
        // Releases count from 1 and slots from 0: CS5 (1) goes to slot 0, CS5.5 (2) to slot 1 and
        // CS6 (3) to slot 2, the order ChooseInDesign expects. A filled slot is kept, so the first
        // launched of a release wins.
        if (release != 0 && !running[std::size_t(release - 1)])
            running[std::size_t(release - 1)] = path;
    }
    const auto count = std::count_if(
        running.begin(), running.end(), [](const auto& path) { return path.has_value(); });
    // The front-to-back order is asked for only when there is a choice to make.
    return ChooseInDesign(running, count > 1 ? lastInDesignUsed() : std::nullopt);
}

void InDesign5Window::windowDidBecomeKey()
{
    Window::windowDidBecomeKey();
    // The flag is cleared before loading, so a key event arriving during the load does not start a
    // second one.
    if (std::exchange(firstTimeWindowShowing, false))
        runFullInDesignAndDocumentLoading({});
}

void InDesign5Window::applicationDidBecomeActive()
{
    gApplicationInBackground = false;
    // No running timer means the application was not in the background; a noted termination then
    // stays noted for the next return.
    if (!updateOrvellaTimer_.isActive())
        return;
    updateOrvellaTimer_.stop();
    if (std::exchange(oneInDesignHasTerminated_, false))
        afterTermination_.start();
}

void InDesign5Window::applicationDidResignActive()
{
    gApplicationInBackground = true;
    updateOrvellaTimer_.stop();
    updateOrvellaTimer_.start();
}

// More than a test: when a modal panel is the obstacle, this also arranges for a step to follow
// once the panel closes.
bool InDesign5Window::pollIsRefused()
{
    if (gPreviewRenameWindowOpen || gRenamingInProgress || gSearchInProgress
        || gRelinkingSearchResultsInProgress)
        return true;
    // A reload would free the lists under this program's own panel or alert.
    QWidget* panel = QApplication::activeModalWidget();
    if (!panel)
        return false;
    // One watcher is enough. Later ticks under the same panel find stepWaitsFor_ set and add no
    // more.
    if (!stepWaitsFor_) {
        stepWaitsFor_ = panel;
        // The panel may outlive the window, so the callback holds a guarded pointer.
        new HideWatcher(panel, [window = QPointer<InDesign5Window>(this)] {
            if (!window)
                return;
            window->stepWaitsFor_.clear();
            // Run from the event loop, after the hide event has been dealt with. The step checks
            // everything again, so another panel open by then gets a watcher of its own.
            QTimer::singleShot(0, window, &InDesign5Window::updateOrvella);
        });
    }
    return true;
}

void InDesign5Window::updateOrvella()
{
    // A step under way, or its wait for InDesign's dialog, ends on its own.
    if (updateOrvellaInProgress || isWaitingForModalDialog() || pollIsRefused())
        return;
    // The callback may run much later, so the conditions tested above are tested again inside it.
    waitForNoModalDialogInInDesign([this] {
        // The window stayed usable during the wait.
        if (updateOrvellaInProgress || pollIsRefused())
            return;
        pollStep();
    });
}

void InDesign5Window::pollStep()
{
    // Events handled during the step may call updateOrvella again; the flag turns those calls
    // away.
    updateOrvellaInProgress = true;
    const std::optional<QString> current = determineRunningInDesign();
    // Comparing the optionals covers an InDesign started, ended or exchanged for another. With
    // none before and none now, nothing is done.
    if (current != gInDesignAppPath) {
        resetAndLoadAgain();
    } else if (gInDesignAppPath) {
        const qint64 count = determineInDesignDocumentCount();
        if (count != gInDesignDocumentCount)
            resetAndLoadAgain();
        else if (count > 0)
            checkForDocumentAndContentsChange();
    }
    updateOrvellaInProgress = false;
    bringInDesignForwardWhileFront();
}

void InDesign5Window::bringInDesignForwardWhileFront()
{
    // The registry names the program last brought forward among those that register: with
    // another program in front that does not, it still names this one, then in the background.
    const std::optional<QVariantMap> active = activeApplication();
    if (!active || !gInDesignAppPath
        || active->value(QStringLiteral("NSApplicationBundleIdentifier")).toString()
            != profile_.bundleIdentifier
        || gApplicationInBackground)
        return;
    // Launching a running application without files brings it forward.
    NSWorkspace* workspace = NSWorkspace::sharedWorkspace();
    // The order matters: InDesign comes forward first, then this program, which ends up in front
    // with InDesign directly behind it.
    workspace->launchApplication(*gInDesignAppPath);
    workspace->launchApplication(active->value(QStringLiteral("NSApplicationPath")).toString());
}

void InDesign5Window::checkForDocumentAndContentsChange()
{
    if (!gInDesignAppPath)
        return;
    const QString indesign = *gInDesignAppPath;
    // Cleared first, so that a call that gets no path leaves it empty instead of showing the
    // previous document's.
    G_FRONTDOCUMENTPATH.reset();
    documents().getFrontDocumentPath(indesign);
    if (!G_FRONTDOCUMENTPATH)
        return;
    if (G_NUMBEROFDOCUMENTS == 0 || G_DOCUMENTPATH.value(0) != *G_FRONTDOCUMENTPATH) {
        resetAndLoadAgain();
        return;
    }
    const QVariant answer = documents().getAllGraphicIDs(indesign);
    // No answer is not taken for an empty document: the lists stay as they are until a later step.
    if (!answer.isValid())
        return;
    const QVariantList ids = answer.toList();
    // Comparing the sizes first keeps the index used below within the answer.
    if (ids.size() != G_FULLPICCOUNT) {
        resetAndLoadAgain();
        return;
    }
    qsizetype index = 0;
    for (const picinfo& record : FullPictureListRecords()) {
        // Position counts as well as id: with 241, 250 loaded and 250, 241 answered, index 0
        // already differs and the lists are reloaded.
        if (record.pictureID != ids.at(index++).toLongLong()) {
            resetAndLoadAgain();
            return;
        }
    }
    const std::optional<QVariantMap> active = activeApplication();
    // Only the last part of the path is searched, so a folder with InDesign in its name does not
    // count.
    if (active
        && QFileInfo(active->value(QStringLiteral("NSApplicationPath")).toString())
               .fileName()
               .contains(QStringLiteral("InDesign")))
        displaySelectedImages();
}

// Only notes the event; applicationDidBecomeActive acts on it. The version is not looked at, so
// any InDesign sets the flag.
void InDesign5Window::appTerminated(const QVariantMap& application)
{
    if (application.value(QStringLiteral("NSApplicationPath"))
            .toString()
            .contains(QStringLiteral("InDesign")))
        oneInDesignHasTerminated_ = true;
}
