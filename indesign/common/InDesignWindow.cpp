/*
 * Keeps the browser window in step with a running InDesign: it finds the application, holds work
 * back while a modal dialog is open there, then either loads the document or compares what is
 * loaded with what InDesign reports and reloads on a difference. Results of the script's calls
 * arrive partly as return values and partly in shared globals, which is why some globals are
 * cleared just before a call and tested after it. The queue of waiting callbacks doubles as the
 * sign that a wait is running. Callbacks may run long after they were queued, so they look at the
 * shared state again.
 */
#include "indesign/common/InDesignWindow.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/views/MainWindow.h"
#include "indesign/common/InDesignDocuments.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/Workspace.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <chrono>
#include <utility>

namespace {

constexpr qint64 kRunningInDesignKind = 1;
constexpr std::chrono::milliseconds kModalDialogCheckInterval { 500 };
// The script's error for a document whose globals cannot be loaded: the load stops.
constexpr qint64 kDocumentGlobalsNotLoaded = 30486;

// An application's name as the state texts give it: its file name without extension.
QString applicationName(const QString& applicationPath)
{
    // Only the last extension is cut: "InDesign 7.5.app" gives "InDesign 7.5", where baseName()
    // would stop at the first dot and give "InDesign 7".
    return QFileInfo(applicationPath).completeBaseName();
}

} // namespace

// The script is held by reference and must outlive the window. The timer gets its interval and
// callback here, but runs only once a wait starts it.
InDesignWindow::InDesignWindow(MainWindow& mainWindow, const BrowserActions& actions,
    const BrowserProfile& profile, InDesignDocuments& script, InDesignHostProfile host)
    : Window(mainWindow, actions, profile)
    , script_(script)
    , host_(std::move(host))
    , modalDialogTimer_(kModalDialogCheckInterval, [this] { checkModalDialog(); })
{
}

bool InDesignWindow::reloadIsRefused() const
{
    return gRenamingInProgress || gApplicationInBackground || gPreviewRenameWindowOpen
        || gSearchInProgress || gRelinkingSearchResultsInProgress;
}

void InDesignWindow::updateOrvella()
{
    // A pending wait already ends in a load or a re-check.
    if (reloadIsRefused() || isWaitingForModalDialog())
        return;
    // With no dialog open the callback runs before this call returns; otherwise it runs from a
    // later timer tick.
    waitForNoModalDialogInInDesign([this] {
        // The window stayed usable during the wait: a tool may have started meanwhile.
        if (!reloadIsRefused())
            recheck();
    });
}

// Goes from the coarse question to the fine one and stops at the first difference: which InDesign,
// how many documents, then the front document and its graphics. With 2 documents held and 3
// reported it reloads without asking for ids; with none held and none reported it does nothing.
// There is no early return, so the flag and the search button are always put back at the end.
void InDesignWindow::recheck()
{
    updateOrvellaInProgress = true;
    actions_.tools.search.disableSearchButton();
    if (determineRunningInDesign() != gInDesignAppPath) {
        resetAndLoadAgain();
    } else if (gInDesignAppPath) {
        const qint64 count = determineInDesignDocumentCount();
        if (count != gInDesignDocumentCount)
            resetAndLoadAgain();
        else if (count > 0)
            checkForDocumentAndContentsChange();
    }
    updateOrvellaInProgress = false;
    actions_.tools.search.enableSearchButton();
}

void InDesignWindow::checkForDocumentAndContentsChange()
{
    if (!gInDesignAppPath)
        return;
    const QString indesign = *gInDesignAppPath;
    // The script delivers the path through this global. Clearing it first keeps the path of an
    // earlier call from passing for an answer when this one brings none.
    G_FRONTDOCUMENTPATH.reset();
    script_.getFrontDocumentPath(indesign);
    if (!G_FRONTDOCUMENTPATH)
        return;
    // The first entry of the loaded paths stands for the front document; value(0) yields an empty
    // string for an empty list instead of asserting.
    if (G_NUMBEROFDOCUMENTS == 0 || G_DOCUMENTPATH.value(0) != *G_FRONTDOCUMENTPATH) {
        resetAndLoadAgain();
        return;
    }
    // An invalid answer means the ids could not be had, and the loaded list stays. A valid empty
    // list is a real answer and is compared like any other.
    const QVariant answer = script_.getAllGraphicIDs(indesign);
    if (!answer.isValid())
        return;
    const QVariantList ids = answer.toList();
    if (ids.size() != G_FULLPICCOUNT) {
        resetAndLoadAgain();
        return;
    }
    if (ids.isEmpty())
        return;
    QSet<qint64> inDocument;
    inDocument.reserve(ids.size());
    for (const QVariant& id : ids)
        inDocument.insert(id.toLongLong());
    // Equal counts do not prove equal graphics. A list with 12, 15, 20 matches a document
    // answering 20, 12, 15, but not one answering 12, 15, 21, where one graphic replaced another.
    QSet<qint64> inList;
    inList.reserve(ids.size());
    for (const picinfo& record : FullPictureListRecords())
        inList.insert(record.pictureID);
    if (inList != inDocument)
        resetAndLoadAgain();
}

void InDesignWindow::runFullInDesignAndDocumentLoading(std::function<void()> done)
{
    updateRunningInDesignAppPath();
    // Without an InDesign there is no dialog to wait for, and the load still has to run to zero
    // the count and set the controls.
    if (!gInDesignAppPath) {
        continueFullLoad(done);
        return;
    }
    waitForNoModalDialogInInDesign([this, done] {
        // InDesign may have quit while its dialog was open.
        updateRunningInDesignAppPath();
        continueFullLoad(done);
    });
}

// The middle part of a full load, with the finish flag down and the search button disabled around
// it. The callback comes last, when both are restored, so it meets a finished window.
void InDesignWindow::continueFullLoad(const std::function<void()>& done)
{
    gInitializationProcessFinish = false;
    actions_.tools.search.disableSearchButton();
    // Cleared here as well as in loadDocument, which is skipped when there is no document:
    // showDocumentState would otherwise act on the error of an earlier load.
    G_LOADINGERROR = 0;
    G_LOADINGERRORMESSAGE.clear();
    if (gInDesignAppPath) {
        updateInDesignDocumentCount();
        setWindowControlsAccordingToDocumentExistance();
        if (gInDesignDocumentCount != 0)
            loadDocument();
    } else {
        gInDesignDocumentCount = 0;
        setWindowControlsAccordingToDocumentExistance();
    }
    showDocumentState();
    actions_.list.setInitialListColumnStatus();
    RefreshLeftPanelAndButtons();
    actions_.tools.rename.handleRenamePanelLoadControls();
    gInitializationProcessFinish = true;
    actions_.tools.search.enableSearchButton();
    if (done)
        done();
}

// Has to follow the load, since it reads the error the load left; hiding the text in that case
// would wipe out the message just shown.
void InDesignWindow::showDocumentState()
{
    if (G_LOADINGERROR == kDocumentGlobalsNotLoaded)
        return; // loadDocument shows why
    if (!gInDesignAppPath)
        showInformationText(host_.notRunningText);
    else if (gInDesignDocumentCount == 0)
        showInformationText(host_.noDocumentText
            + (host_.noDocumentTextNamesInDesign ? applicationName(*gInDesignAppPath) : QString()));
    else
        hideInformationText();
}

void InDesignWindow::loadDocument()
{
    if (!gInDesignAppPath) {
        gInDesignDocumentCount = 0;
        return;
    }
    const QString indesign = *gInDesignAppPath;
    hideInformationText();
    G_LOADINGERROR = 0;
    G_LOADINGERRORMESSAGE.clear();
    script_.loadDocumentGlobals(indesign);
    // Only this error ends the load here, before paths, pop-up and pictures are touched.
    if (G_LOADINGERROR == kDocumentGlobalsNotLoaded) {
        showInformationText(G_LOADINGERRORMESSAGE.isEmpty()
                ? QStringLiteral("The document could not be loaded (error %1).")
                      .arg(kDocumentGlobalsNotLoaded)
                : G_LOADINGERRORMESSAGE);
        return;
    }
    script_.loadDocumentPaths(indesign);
    loadDocumentsPopUp();
    initiateTraverseListWhenWindowIsKey();
}

void InDesignWindow::initiateTraverseList()
{
    mainWindow_.pictureCountTextField()->clear();
    if (gInDesignAppPath) {
        actions_.window.traverseImages(0, 0);
    } else {
        // showScannedPictures runs either way, so the counts of a former document must not
        // survive.
        G_FULLPICCOUNT = 0;
        G_DISPLAYPICCOUNT = 0;
    }
    showScannedPictures();
}

void InDesignWindow::waitForNoModalDialogInInDesign(std::function<void()> then)
{
    // A wait is already running: the work joins its queue and no second timer or message is
    // started.
    if (isWaitingForModalDialog()) {
        afterModalDialog_.push_back(std::move(then));
        return;
    }
    // The host profile decides who is asked: the InDesign already held, if there is one, or
    // whichever is found running now.
    const std::optional<QString> indesign = host_.modalWaitAsksHeldInDesignFirst && gInDesignAppPath
        ? gInDesignAppPath
        : determineRunningInDesign();
    if (indesign && script_.isModalDialogOpen(*indesign)) {
        // Queued before the wait is announced, so isWaitingForModalDialog() already answers true
        // to whatever beginModalDialogWait sets off.
        afterModalDialog_.push_back(std::move(then));
        beginModalDialogWait(host_.modalDialogText + applicationName(*indesign));
        modalDialogTimer_.start();
        return;
    }
    if (indesign || host_.modalWaitAsksHeldInDesignFirst)
        hideModalMessage();
    if (then)
        then();
}

void InDesignWindow::checkModalDialog()
{
    // Looked up anew on each tick. An InDesign that has quit counts as having no dialog, so the
    // wait ends and the queued work runs without it.
    const std::optional<QString> indesign = determineRunningInDesign();
    if (indesign && script_.isModalDialogOpen(*indesign))
        return;
    finishModalDialogWait();
}

void InDesignWindow::finishModalDialogWait()
{
    // Stopped before the callbacks run, because one of them may begin a new wait; stopping
    // afterwards would leave that wait without ticks.
    modalDialogTimer_.stop();
    endModalDialogWait();
    // Work queued while these run waits for a wait of its own.
    std::deque<std::function<void()>> pending;
    // Emptying the member ends the waiting state, so the callbacks can do their work instead of
    // queueing again.
    pending.swap(afterModalDialog_);
    while (!pending.empty()) {
        std::function<void()> then = std::move(pending.front());
        pending.pop_front();
        // A callback may have met a new dialog. With A, B and C pending, if A starts a wait for X,
        // then B and C are put behind it and the queue reads X, B, C.
        if (isWaitingForModalDialog()) {
            afterModalDialog_.push_back(std::move(then));
            continue;
        }
        if (then)
            then();
    }
}

std::optional<QString> InDesignWindow::runningInDesignFullPath(qint64 kind)
{
    if (kind != kRunningInDesignKind)
        return std::nullopt;
    return runningInDesignPath(host_.versionQualifies);
}

std::optional<QString> InDesignWindow::runningInDesignPath(
    const std::function<bool(const QString& shortVersion)>& versionQualifies) const
{
    for (const QVariant& entry : NSWorkspace::sharedWorkspace()->launchedApplications()) {
        const QVariantMap application = entry.toMap();
        if (application.value(QStringLiteral("NSApplicationBundleIdentifier")).toString()
            != host_.bundleIdentifier)
            continue;
        const QString path = application.value(QStringLiteral("NSApplicationPath")).toString();
        const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(path);
        // A bundle that cannot be read, or a version that does not qualify, only skips this entry:
        // another InDesign with the same bundle id may follow. Without a version test nothing
        // matches.
        if (bundle && versionQualifies && versionQualifies(bundle->shortVersionString()))
            return path;
    }
    return std::nullopt;
}

qint64 InDesignWindow::determineInDesignDocumentCount()
{
    if (!gInDesignAppPath)
        return 0;
    // An answer that is no number converts to 0 and so reads as no open document.
    return script_.getNumberOfDocuments(*gInDesignAppPath).toLongLong();
}

void InDesignWindow::documentsPopUpAction(int index)
{
    // Entry 0 is not a document, so entry 3 is G_DOCUMENTPATH.at(2). The lower of count and list
    // size bounds the index, as the two are separate globals.
    if (index <= 0 || index > std::min<qint64>(G_NUMBEROFDOCUMENTS, G_DOCUMENTPATH.size())
        || !gInDesignAppPath)
        return;
    // Taken before the wait, since the list may be loaded anew before the callback runs.
    const QString documentPath = G_DOCUMENTPATH.at(index - 1);
    waitForNoModalDialogInInDesign([this, index, documentPath] {
        if (!gInDesignAppPath)
            return;
        script_.setInDesignDocumentByName({
            { QStringLiteral("indesignPath"), *gInDesignAppPath },
            { QStringLiteral("documentName"), QFileInfo(documentPath).fileName() },
            { QStringLiteral("documentPath"), documentPath },
        });
        markChosenDocument(index);
        resetAndLoadAgain();
        // Follows the reload, because it depends on the document count.
        displaySelectedImages();
    });
}

void InDesignWindow::displaySelectedImages()
{
    if (!getGlobal(QStringLiteral("displayPictureSelections")).toBool() || !gInDesignAppPath
        || gInDesignDocumentCount == 0)
        return;
    script_.getSelectedImageIDs(*gInDesignAppPath);
}
