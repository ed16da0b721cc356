/*
 * Runs the picture browser as a modal window inside the host. invokeOrvella loads the current
 * layout, arms a timer that watches for the window being closed, and blocks until the run ends;
 * both the Done button and a closed window lead to doneButtonAction, which frees the lists. A load
 * counts the layouts, stores their names in globals shared with the browser, fills the pop-up from
 * them and then scans the pictures. One numbering ties these together: name i in G_DOCUMENTPATH is
 * the host's layout i and pop-up item i + 1.
 */
#include "xtension/common/OrvellaWindow.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/views/MainWindow.h"
#include "platform/appkit/AlertService.h"
#include "platform/appkit/ModalSession.h"
#include "platform/appkit/Timer.h"
#include "xtension/common/XTensionBundle.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QShortcut>
#include <QSignalBlocker>

#include <algorithm>
#include <chrono>

namespace xtension {

// An alias, not a copy: browser code that reads the document count sees the layout count written
// here.
qint64& gQuarkLayoutCount = gLoadState.inDesignDocumentCount;

namespace {

constexpr int kLayoutIconSize = 20;
constexpr int kLayoutItemPointSize = 12;

// The smaller of the stored count and the list's real length, so an index below it is valid for
// at() even when the two globals disagree: a count of 3 with 2 names held gives 2.
qint64 heldLayoutNames()
{
    return std::min<qint64>(G_NUMBEROFDOCUMENTS, G_DOCUMENTPATH.size());
}

} // namespace

OrvellaWindow::OrvellaWindow(MainWindow& mainWindow, const BrowserActions& actions,
    const BrowserProfile& profile, const XTHost& host)
    : Window(mainWindow, actions, profile)
    , host_(host)
{
}

OrvellaWindow::~OrvellaWindow()
{
    DisposePictureListsInMemory();
}

void OrvellaWindow::awakeFromNib()
{
    Window::awakeFromNib();
    // Thumbnails are made only while the window is open.
    actions_.thumbnails.removeThumbnailObserver();

    const QPixmap toolbar(
        actions_.system.pathForResource(kToolbarImageName, QStringLiteral("png")));
    auto* leftPanelToolbar = new QLabel(mainWindow_.pictureInfoSplitViewSubview());
    leftPanelToolbar->setObjectName(QStringLiteral("leftPanelToolbar"));
    leftPanelToolbar->setPixmap(toolbar);
    leftPanelToolbar->setAlignment(Qt::AlignCenter);
    // Index 0 puts the image ahead of the panel's other content. Under any other kind of layout
    // the label stays an unplaced child of the subview.
    if (auto* column
        = qobject_cast<QBoxLayout*>(mainWindow_.pictureInfoSplitViewSubview()->layout()))
        column->insertWidget(0, leftPanelToolbar);

    mainWindow_.setWindowTitle(profile_.programName);
    // This replaces the whole set of flags; CustomizeWindowHint drops the default buttons, so the
    // minimise button is gone because it is not listed. Qt hides a visible window when its flags
    // change, which does no harm here as the window is not open yet.
    mainWindow_.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &mainWindow_);
    connect(closeKey, &QShortcut::activated, &mainWindow_, &QWidget::close);
}

// The base class's handler is not called; clearing the pause flag is what lets thumbnails go on.
void OrvellaWindow::windowDidResize()
{
    gPauseThumbnailGeneration = false;
    reloadPictureTableWhileResizing();
}

void OrvellaWindow::windowDidEnterFullScreen()
{
    Window::windowDidEnterFullScreen();
    showCloseButton(false);
}

void OrvellaWindow::windowDidExitFullScreen()
{
    Window::windowDidExitFullScreen();
    showCloseButton(true);
}

void OrvellaWindow::showCloseButton(bool shown)
{
    // Passing this as the context drops the queued call if the window object is destroyed before
    // it runs.
    QMetaObject::invokeMethod(
        this,
        [this, shown] {
            appkit::setWindowFlagKeepingModalRun(mainWindow_, Qt::WindowCloseButtonHint, shown);
            // Only bringing the button back, on leaving full screen, needs the window raised and
            // activated again.
            if (shown) {
                mainWindow_.raise();
                mainWindow_.activateWindow();
            }
        },
        Qt::QueuedConnection);
}

void OrvellaWindow::invokeOrvella()
{
    // A second request from the host while the modal run is on must not load again or start a
    // nested run.
    if (runningModally_)
        return;
    // Puts back the observer that awakeFromNib, or the last Done, removed.
    actions_.thumbnails.installRunLoopObserver();
    runFullIQuarkAndDocumentLoading();
    // Must be armed before the modal run, since that call returns only when the run is over.
    startCheckWindowClosedTimer();
    runningModally_ = true;
    appkit::runModalForWindow(&mainWindow_);
    runningModally_ = false;
    // Hides the window if the run ended with it still open, because checkWindowClosed leaves a
    // visible window alone. After Done the check is already disarmed, so the call below does
    // nothing and the lists are not freed twice.
    mainWindow_.close();
    // A run ended otherwise than by Done (the close button, Ctrl+W, the host quitting) ends
    // as the close check would end it.
    checkWindowClosed();
}

void OrvellaWindow::runFullIQuarkAndDocumentLoading()
{
    // False for the whole load, so code that reads the flag can tell a half-loaded window from a
    // ready one.
    gInitializationProcessFinish = false;
    // The count comes first: it decides below whether a document is loaded at all and how many
    // names storeDocumentsPaths reads. With no layout the controls and panels are still refreshed.
    updateQuarkLayoutCount();
    setWindowControlsAccordingToDocumentExistance();
    if (gQuarkLayoutCount >= 1)
        loadDocument();
    actions_.list.setInitialListColumnStatus();
    RefreshLeftPanelAndButtons();
    actions_.tools.rename.handleRenamePanelLoadControls();
    gInitializationProcessFinish = true;
}

qint32 OrvellaWindow::determineQuarkLayoutCount()
{
    if (host_.currentDocID() < 0)
        return 0;
    // A document is current at this point, so at least one layout exists; falling back to 0 would
    // skip loading it.
    return host_.projectLayoutCount(host_.currentProject()).value_or(1);
}

void OrvellaWindow::updateQuarkLayoutCount()
{
    gQuarkLayoutCount = determineQuarkLayoutCount();
}

void OrvellaWindow::storeDocumentInfo()
{
    const XTDocRef layout = host_.docRef(host_.currentDocID());
    G_DOCSTATUS.documentName = host_.layoutName(layout).value_or(kUnknownLayoutName);
    // When the host gives no units, the ones stored earlier stay in place.
    if (const std::optional<DocumentUnits> units = host_.units(layout)) {
        G_DOCSTATUS.horizontalUnits = units->horizontal;
        G_DOCSTATUS.verticalUnits = units->vertical;
    }
    const XTProjectRef project = host_.currentProject();
    G_DOCSTATUS.projectName = project == -1
        ? kUnknownProjectName
        : host_.projectName(project).value_or(kUnknownProjectName);
}

// A layout without a name still gets an entry, because position is the key: for layouts A, unnamed
// and C, C must stay at index 2 or the pop-up would open the wrong layout.
void OrvellaWindow::storeDocumentsPaths()
{
    G_DOCUMENTPATH.clear();
    for (qint32 i = 0; i < gQuarkLayoutCount && G_DOCUMENTPATH.size() < kMaximumDocumentPaths;
         ++i) {
        const XTDocRef layout = host_.projectLayout(host_.currentProject(), i);
        G_DOCUMENTPATH.append(host_.layoutName(layout).value_or(kUnknownLayoutName));
    }
    G_NUMBEROFDOCUMENTS = G_DOCUMENTPATH.size();
}

QIcon OrvellaWindow::layoutIcon() const
{
    const QPixmap image(
        actions_.system.pathForResource(QStringLiteral("LayoutIcon"), QStringLiteral("png")));
    if (image.isNull())
        return {};
    return QIcon(image.scaled(
        kLayoutIconSize, kLayoutIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void OrvellaWindow::loadLayoutsPopUp()
{
    QComboBox* popUp = mainWindow_.documentsPopUp();
    // Qt changes the current index while a combo box is cleared and filled; unblocked, that signal
    // could pass for the user choosing a layout.
    const QSignalBlocker quiet(popUp);
    popUp->clear();
    const QIcon icon = layoutIcon();
    // Item 0 is the title's slot, filled by showLayoutInTitle once the current layout is known.
    popUp->addItem(icon, QString());
    const XTDocRef current = host_.docRef(host_.currentDocID());
    const XTProjectRef project = host_.currentProject();
    QFont itemFont = popUp->font();
    itemFont.setPointSize(kLayoutItemPointSize);
    int currentItem = -1;
    for (qint64 i = 0; i < heldLayoutNames(); ++i) {
        const int item = int(i + 1);
        popUp->addItem(icon, G_DOCUMENTPATH.at(i));
        popUp->setItemData(item, itemFont, Qt::FontRole);
        // Compared by reference rather than by name, as several layouts can carry the same text,
        // "Unknown Layout" for one. A null current reference matches none.
        if (current && host_.projectLayout(project, qint32(i)) == current)
            currentItem = item;
    }
    showLayoutInTitle(currentItem);
    popUp->setCurrentIndex(0);
}

// An item of 0 or less empties the title and clears each check mark. The loop starts at 1 so that
// the title itself never gets one.
void OrvellaWindow::showLayoutInTitle(int item)
{
    QComboBox* popUp = mainWindow_.documentsPopUp();
    popUp->setItemText(0, item > 0 ? popUp->itemText(item) : QString());
    for (int each = 1; each < popUp->count(); ++each)
        popUp->setItemData(each, each == item ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Asked before a reload: updateOrvella then gives up silently, while a choice in the pop-up beeps.
bool OrvellaWindow::reloadIsRefused() const
{
    return gSearchInProgress || gRelinkingSearchResultsInProgress;
}

void OrvellaWindow::updateOrvella()
{
    if (gPreviewRenameWindowOpen || gRenamingInProgress || reloadIsRefused())
        return;
    updateOrvellaInProgress = true;
    resetAndLoadAgain();
    updateOrvellaInProgress = false;
}

void OrvellaWindow::checkForDocumentAndContentsChange()
{
    resetAndLoadAgain();
}

void OrvellaWindow::runFullInDesignAndDocumentLoading(std::function<void()> done)
{
    runFullIQuarkAndDocumentLoading();
    if (done)
        done();
}

// The names must be stored before the pop-up is filled from them; the scan comes last, when the
// document's globals describe the layout being read.
void OrvellaWindow::loadDocument()
{
    storeDocumentInfo();
    storeDocumentsPaths();
    loadLayoutsPopUp();
    initiateTraverseList();
}

void OrvellaWindow::initiateTraverseList()
{
    // Cleared first, so the previous layout's count is not on view during the scan.
    mainWindow_.pictureCountTextField()->clear();
    actions_.window.traverseImages(0, 0);
    showScannedPictures();
}

void OrvellaWindow::waitForNoModalDialogInInDesign(std::function<void()> then)
{
    if (then)
        then();
}

std::optional<QString> OrvellaWindow::runningInDesignFullPath(qint64)
{
    return std::nullopt;
}

qint64 OrvellaWindow::determineInDesignDocumentCount()
{
    return determineQuarkLayoutCount();
}

void OrvellaWindow::documentsPopUpAction(int index)
{
    // Rejects the title (0), Qt's "no item" (-1) and anything past the stored names.
    if (index <= 0 || index > heldLayoutNames())
        return;
    // The search reads the lists the reload would free.
    if (reloadIsRefused()) {
        appkit::alertService().beep();
        return;
    }
    // Item 1 is the host's layout 0. If the host gives no ID for it, nothing is switched or
    // reloaded.
    const std::optional<XTDocID> layout
        = host_.docIDOfRef(host_.projectLayout(host_.currentProject(), qint32(index - 1)));
    if (!layout)
        return;
    // Must precede the reload, which reads whichever layout the host has as current.
    host_.makeDocCurrent(*layout);
    // Another layout's boxes: nothing of this one's selection applies to them.
    Window::resetAndLoadAgain();
    displaySelectedImages();
}

void OrvellaWindow::displaySelectedImages()
{
}

void OrvellaWindow::resetAndLoadAgain()
{
    // The reset forgets the saved selection with the rest of the load's state.
    SaveListViewHilites();
    // Copied out before the reset clears the globals. The clamp keeps the range inside the vector:
    // with 10 saved rows a counter of 12 takes 10, and a counter of -1 takes none.
    const std::vector<qint64> selected(G_SAVEDHILITEDROWS.begin(),
        G_SAVEDHILITEDROWS.begin()
            + std::clamp<qint64>(G_HILITEDROWSCOUNTER, 0, qint64(G_SAVEDHILITEDROWS.size())));
    // The base class's form; an unqualified call would recurse into this one.
    Window::resetAndLoadAgain();
    if (selected.empty())
        return;
    // The globals are put back before SetListViewRowHilites, which selects from them, and only
    // then is there a selected row to scroll to and panels to refresh for it.
    G_SAVEDHILITEDROWS = selected;
    G_HILITEDROWSCOUNTER = qint64(selected.size());
    SetListViewRowHilites();
    HandleScrollFirstSelectedRowToVisible();
    RefreshLeftPanelAndButtons();
}

void OrvellaWindow::doneButtonAction()
{
    saveWindowSizeAndPreferences();
    actions_.thumbnails.removeThumbnailRefreshTimer();
    actions_.thumbnails.removeThumbnailObserver();
    mainWindow_.close();
    // Lets runModalForWindow in invokeOrvella return; the rest of this method still runs first.
    appkit::stopModal();
    removeCheckWindowClosedTimer();
    freePictureLists();
}

void OrvellaWindow::windowWillClose()
{
}

// Thumbnail creation is cancelled and waited for before anything is freed, since it could still be
// using the lists. Search results go before the picture lists they refer to, and the table is
// reloaded last so that it shows the emptied list.
void OrvellaWindow::freePictureLists()
{
    gThumbCreationCanceled = true;
    actions_.thumbnails.waitForThumbnailCreationToStop();
    actions_.tools.search.clearSearchResultsList();
    DisposePictureListsInMemory();
    actions_.list.clearCachedList();
    actions_.list.reloadPictureTable();
}

void OrvellaWindow::startCheckWindowClosedTimer()
{
    // Drops a timer left from an earlier start, so that only one runs.
    removeCheckWindowClosedTimer();
    checkForWindowClosed_ = true;
    checkWindowClosedTimer_ = std::make_unique<appkit::RepeatingTimer>(
        std::chrono::milliseconds(kCheckWindowClosedIntervalMs), [this] { checkWindowClosed(); });
    checkWindowClosedTimer_->start();
}

void OrvellaWindow::removeCheckWindowClosedTimer()
{
    checkWindowClosedTimer_.reset();
    checkForWindowClosed_ = false;
}

void OrvellaWindow::checkWindowClosed()
{
    // Hiding the whole host also makes the window invisible, which must not count as closing it.
    if (!checkForWindowClosed_ || mainWindow_.isVisible()
        || QGuiApplication::applicationState() == Qt::ApplicationHidden)
        return;
    // Disarmed before Done runs, so another tick or the call at the end of invokeOrvella cannot
    // start Done a second time.
    checkForWindowClosed_ = false;
    doneButtonAction();
}

} // namespace xtension
