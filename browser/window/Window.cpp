/*
 * Drives the browser window from start-up to quit: connects the window's controls to handlers,
 * runs the shared steps around a load, and files what the document callbacks report into global
 * tables. Work on lists, sorting, thumbnails and tools goes out through the actions object, while
 * talking to InDesign goes through virtual methods that a derived class supplies. awakeFromNib
 * prepares state and preferences, and the first activation then starts the full load. The steps
 * share their state through globals, so order matters: thumbnail creation stops before the picture
 * lists are freed, and the display list is built before it is sorted.
 */
#include "browser/window/Window.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/views/MainWindow.h"
#include "platform/appkit/AlertService.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/filemanager/Folders.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/workspace/RunningApplication.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr int kPictureInfoMinimumAdjustingWidth = 294;
constexpr int kListAndToolsMinimumWidth = 521;
constexpr int kDocumentsPopUpItemPointSize = 12;

QString documentDisplayName(const QString& path)
{
    // Without a display name the last path component is shown, so "/Jobs/Flyer.indd" gives
    // "Flyer.indd".
    const QString name = LSCopyDisplayNameForURL(path);
    return name.isEmpty() ? QFileInfo(path).fileName() : name;
}

// One entry per id until the table is full; the rest of a long answer is dropped.
template <typename Entry>
void appendAll(PageTable<Entry>& table, const QVariantList& ids,
    const std::function<Entry(qint64 graphicID)>& entryFor)
{
    // An id that cannot be read as a number converts to 0 and is still appended.
    for (const QVariant& id : ids) {
        if (!table.append(entryFor(id.toLongLong())))
            return;
    }
}

QString firstItemText(const QVariantList& perPosition, qsizetype index)
{
    // value() instead of at(): a missing position or an empty inner list gives an empty string, so
    // this list may be shorter than the one the caller walks.
    return perPosition.value(index).toList().value(0).toString();
}

} // namespace

// The window, the actions and the profile are kept as references, so all three must outlive this
// object.
Window::Window(MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile)
    : mainWindow_(mainWindow)
    , actions_(actions)
    , profile_(profile)
    , globals_(profile.preferenceSchema, profile.preferenceDomain)
{

    QComboBox* documents = mainWindow_.documentsPopUp();
    // activated reports only the user's own choice, so setting the index back to 0 here does not
    // call the handler again. The index the user chose is passed on unchanged.
    connect(documents, &QComboBox::activated, this, [this, documents](int index) {
        documents->setCurrentIndex(0); // the pop-up always shows its title item
        documentsPopUpAction(index);
    });
    connect(mainWindow_.reloadPictureListButton(), &QPushButton::clicked, this,
        &Window::reloadPictureListButtonAction);
    connect(mainWindow_.doneButton(), &QPushButton::clicked, this, &Window::doneButtonAction);
    connect(&mainWindow_, &MainWindow::windowDidBecomeKey, this, &Window::windowDidBecomeKey);
    connect(&mainWindow_, &MainWindow::windowWillClose, this, &Window::windowWillClose);
    connect(&mainWindow_, &MainWindow::windowDidResize, this, &Window::windowDidResize);
    connect(&mainWindow_, &MainWindow::windowFullScreenChanged, this, [this](bool fullScreen) {
        if (fullScreen)
            windowDidEnterFullScreen();
        else
            windowDidExitFullScreen();
    });

    // The divider cannot leave the list and tools narrower than this.
    mainWindow_.listAndToolsSplitViewSubview()->setMinimumWidth(kListAndToolsMinimumWidth);
    // A filter sees the resize before the splitter handles it, which is what lets eventFilter set
    // the stretch factors in time.
    mainWindow_.mainSplitView()->installEventFilter(this);
    connect(mainWindow_.mainSplitView(), &QSplitter::splitterMoved, this,
        &Window::splitViewDidResizeSubviews);
}

Window::~Window()
{
    mainWindow_.mainSplitView()->removeEventFilter(this);
}

void Window::registerActions(BrowserActions& actions)
{
    WindowActions& window = actions.window;
    // The stored functions capture this, so they must not be called once this object is gone. They
    // call virtual methods and therefore reach a form's override.
    window.resetAndLoadAgain = [this] { resetAndLoadAgain(); };
    window.displaySelectedImages = [this] { displaySelectedImages(); };
    window.waitForNoModalDialogInInDesign
        = [this](std::function<void()> then) { waitForNoModalDialogInInDesign(std::move(then)); };
}

void Window::awakeFromNib()
{
    G_NUMBEROFDOCUMENTS = 0;
    gSearchInProgress = false;
    LoadApplicationCGlobals();

    // Comes before the window size is read through getGlobal and before loadControls shows the
    // stored view.
    globals_.loadPreferencesGlobals();
    globals_.loadOpenWithAppListGlobals();

    mainWindow_.resize(qRound(getGlobal(QStringLiteral("windowWidth")).toDouble()),
        qRound(getGlobal(QStringLiteral("windowHeight")).toDouble()));
    if (const QScreen* screen = mainWindow_.screen()) {
        // The frame includes the title bar, and move() places the frame, so the whole window is
        // centred. A frame 1000 wide in an available area of 1440 starts 220 from its left edge.
        QRect frame = mainWindow_.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        mainWindow_.move(frame.topLeft());
    }

    actions_.list.loadControls();
    createTempThumbnailFolder();
}

void Window::applicationDidBecomeActive()
{
    gApplicationInBackground = false;
    if (firstTimeWindowShowing) {
        // Lowered before the load starts, so an activation that arrives during the load takes the
        // re-check instead of starting a second full load.
        firstTimeWindowShowing = false;
        // The function passed is empty because nothing follows this load; a form has to test done
        // before calling it.
        runFullInDesignAndDocumentLoading({});
    } else {
        updateOrvella();
    }
}

void Window::applicationDidResignActive()
{
    gApplicationInBackground = true;
}

std::optional<QString> Window::determineRunningInDesign()
{
    return runningInDesignFullPath(1);
}

std::optional<QString> Window::getCurrentInDesignAppPath()
{
    // Goes through the virtual method, so a form that chooses its InDesign differently is followed
    // here too.
    return determineRunningInDesign();
}

void Window::updateRunningInDesignAppPath()
{
    gInDesignAppPath = determineRunningInDesign();
}

void Window::updateInDesignDocumentCount()
{
    gInDesignDocumentCount = determineInDesignDocumentCount();
}

void Window::windowDidBecomeKey()
{
    if (windowHasBeenKey_)
        return;
    // Set before the waiting scan starts, so a scan requested from then on runs at once.
    windowHasBeenKey_ = true;
    if (std::exchange(scanWaitsForKeyWindow_, false)) {
        gMustInitiateTraverseList = false;
        initiateTraverseList();
    }
}

void Window::initiateTraverseListWhenWindowIsKey()
{
    // Waits only if the flag is raised and the window has never been key. The flag stays raised
    // during the wait; windowDidBecomeKey lowers it just before it starts the scan.
    if (gMustInitiateTraverseList && !windowHasBeenKey_) {
        scanWaitsForKeyWindow_ = true;
        return;
    }
    gMustInitiateTraverseList = false;
    initiateTraverseList();
}

// Each step needs the one before: the sort works on the list just built, and the count text comes
// last, when the selection has been taken over. The stored column index is turned into a header
// item id so that the sort takes the same path as a header click.
void Window::showScannedPictures()
{
    actions_.list.buildDisplayPictureList();
    actions_.list.reloadPictureTable();
    actions_.sorting.handleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(getGlobal(QStringLiteral("sortColumn")).toLongLong()));
    actions_.thumbnails.createThumbnailsIfNeeded();
    displaySelectedImages();
    actions_.list.setPictureCountAndSelectedTextField();
}

void Window::resetAndLoadAgain()
{
    // The thumbnail thread reads the lists: it has stopped before they are freed.
    gThumbCreationCanceled = true;
    // The cancel flag is raised first, so this waits for a run that has already been told to stop.
    actions_.thumbnails.waitForThumbnailCreationToStop();
    actions_.tools.search.clearSearchResultsList();
    mainWindow_.pictureCountTextField()->clear();
    DisposePictureListsInMemory();
    LoadApplicationCGlobals();
    // Reloaded straight after the lists are freed, so the view does not go on showing the old
    // pictures while the load runs.
    actions_.list.reloadPictureTable();
    RefreshLeftPanelAndButtons();
    // The function runs when the load is over, which may be after this method has returned, so
    // anything that needs the new lists belongs inside it.
    runFullInDesignAndDocumentLoading([this] {
        actions_.tools.links.reloadRelinkList();
        actions_.list.setPictureCountAndSelectedTextField();
    });
}

void Window::showModalMessage(const QString& message)
{
    showInformationText(message);
    // repaint() draws immediately instead of at the next turn of the event loop, so the text is
    // visible even if the main thread is busy next.
    mainWindow_.repaint();
}

void Window::hideModalMessage()
{
    // isHidden() asks about the field itself; isVisible() would also be false while the window is
    // not shown. The prefix must match the start of the message given to showModalMessage, or the
    // message stays up.
    QLabel* field = mainWindow_.noDocumentInfoTextField();
    // Every load asks first: a repaint with nothing taken down would only hold the load up.
    if (field->isHidden() || !field->text().startsWith(QStringLiteral("A modal dialog is open")))
        return;
    field->hide();
    mainWindow_.repaint();
}

void Window::beginModalDialogWait(const QString& message)
{
    QPushButton* reload = mainWindow_.reloadPictureListButton();
    QComboBox* documents = mainWindow_.documentsPopUp();
    // Saved before the controls are disabled. A second begin without an end between them would
    // save the disabled states as the ones to restore, so the calls must come in pairs.
    reloadWasEnabled_ = reload->isEnabled();
    documentsWereEnabled_ = documents->isEnabled();
    reload->setEnabled(false);
    documents->setEnabled(false);
    QLabel* stateText = mainWindow_.noDocumentInfoTextField();
    // An empty optional means that no text was showing, so endModalDialogWait has nothing to bring
    // back.
    stateTextBeforeWait_.reset();
    if (!stateText->isHidden())
        stateTextBeforeWait_ = stateText->text();
    showModalMessage(message);
}

void Window::endModalDialogWait()
{
    hideModalMessage();
    // The saved text is taken out as it is read, so it is restored at most once per wait.
    if (const std::optional<QString> before = std::exchange(stateTextBeforeWait_, std::nullopt))
        showInformationText(*before);
    mainWindow_.reloadPictureListButton()->setEnabled(reloadWasEnabled_);
    mainWindow_.documentsPopUp()->setEnabled(documentsWereEnabled_);
}

void Window::showInformationText(const QString& text)
{
    QLabel* field = mainWindow_.noDocumentInfoTextField();
    // replace() changes the string it is called on, so it works on a copy of the caller's text.
    field->setText(QString(text).replace(u'\r', u'\n'));
    field->show();
}

void Window::hideInformationText()
{
    mainWindow_.noDocumentInfoTextField()->hide();
}

void Window::setWindowControlsAccordingToDocumentExistance()
{
    // Reads the stored count, so updateInDesignDocumentCount must have run since the documents
    // last changed.
    const bool hasDocuments = gInDesignDocumentCount != 0;
    mainWindow_.documentsPopUp()->setEnabled(hasDocuments);
    mainWindow_.selectPopUp()->setEnabled(hasDocuments);
    mainWindow_.reloadPictureListButton()->setEnabled(hasDocuments);
    if (!hasDocuments)
        mainWindow_.documentsPopUp()->clear();
}

void Window::loadDocumentsPopUp()
{
    QComboBox* popUp = mainWindow_.documentsPopUp();
    // Clearing and filling change the current index; blocked signals keep listeners from seeing
    // the half-built menu.
    const QSignalBlocker quiet(popUp);
    popUp->clear();
    // The smaller of the two numbers keeps the index inside the path list: a count of 5 with 3
    // stored paths gives 3 entries.
    const qint64 count = std::min<qint64>(G_NUMBEROFDOCUMENTS, G_DOCUMENTPATH.size());
    const QString front = count > 0 ? G_DOCUMENTPATH.first() : QString();
    // Item 0 is the title and repeats the front document, so the document at path index i sits at
    // item i + 1. Three documents make four items.
    popUp->addItem(launchservices::iconForFile(front), documentDisplayName(front));
    QFont itemFont = popUp->font();
    itemFont.setPointSize(kDocumentsPopUpItemPointSize);
    for (qint64 i = 0; i < count; ++i) {
        const QString& path = G_DOCUMENTPATH.at(i);
        popUp->addItem(launchservices::iconForFile(path), documentDisplayName(path));
        popUp->setItemData(int(i + 1), itemFont, Qt::FontRole);
        popUp->setItemData(int(i + 1), path, Qt::ToolTipRole); // tells same names apart
        popUp->setItemData(int(i + 1), i == 0 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    popUp->setCurrentIndex(0);
}

void Window::markChosenDocument(int index)
{
    QComboBox* popUp = mainWindow_.documentsPopUp();
    // Refuses the title and anything outside the pop-up or the path list. Both are tested because
    // the paths may have been replaced since the pop-up was filled. With three documents the valid
    // items are 1 to 3, standing for path indexes 0 to 2.
    if (index <= 0 || index >= popUp->count() || index > G_DOCUMENTPATH.size())
        return;
    const QString& path = G_DOCUMENTPATH.at(index - 1);
    popUp->setItemText(0, documentDisplayName(path));
    popUp->setItemIcon(0, launchservices::iconForFile(path));
    for (int item = 1; item < popUp->count(); ++item)
        popUp->setItemData(item, item == index ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void Window::reloadPictureListButtonAction()
{
    // A reload clears the search results and frees the picture lists, which a running search or
    // relink works with.
    if (gSearchInProgress || gRelinkingSearchResultsInProgress) {
        appkit::alertService().beep();
        return;
    }
    resetAndLoadAgain();
}

void Window::doneButtonAction()
{
    if (!profile_.doneQuits) {
        mainWindow_.close();
        return;
    }
    cleanUpBeforeTerminating();
    QCoreApplication::quit();
}

void Window::windowWillClose()
{
    // The quit under way closes the window: its clean-up has run.
    if (terminating_)
        return;
    // The program goes on after such a close, so terminating_ stays unset and the next close saves
    // again.
    if (!profile_.doneQuits) {
        saveWindowSizeAndPreferences();
        return;
    }
    cleanUpBeforeTerminating();
    QCoreApplication::quit();
}

void Window::cleanUpBeforeTerminating()
{
    // Marked before saving, so a close that arrives while the failure alert is showing does not
    // save a second time.
    if (std::exchange(terminating_, true))
        return;
    saveWindowSizeAndPreferences();
}

void Window::saveWindowSizeAndPreferences()
{
    // width() and height() leave out the window frame, matching the resize() in awakeFromNib;
    // storing the frame size would make the window grow at each start.
    setGlobal(double(mainWindow_.width()), QStringLiteral("windowWidth"));
    setGlobal(double(mainWindow_.height()), QStringLiteral("windowHeight"));
    if (globals_.saveAllGlobalsToDisk())
        return;
    // Ended by a signal, the alert service writes this on standard error and waits for
    // nobody.
    const std::optional<QString> file = cfprefs::preferencesFilePath(profile_.preferenceDomain);
    appkit::alertService().runAlert({ appkit::AlertStyle::Caution,
        QStringLiteral("Your settings could not be saved."),
        file
            ? QStringLiteral("The preferences file \u201C%1\u201D could not be written.").arg(*file)
            : QStringLiteral("The preferences file could not be written."),
        {}, nullptr });
}

void Window::createTempThumbnailFolder()
{
    namespace fs = std::filesystem;
    // Reset first, so that each early return below leaves no cache path behind.
    G_TEMPFOLDERPATH.reset();
    // The name becomes a folder name: only dot-separated letters, digits and hyphens.
    const QString& name = profile_.thumbnailExports.cacheFolderName;
    // Tested before the disk is touched, because a name containing a path separator could lead the
    // removal below to another folder.
    if (!workspace::isPlausibleBundleIdentifier(name))
        return;
    const std::optional<QString> caches
        = FindFolderPath(kUserDomain, kCachedDataFolderType, kCreateFolder);
    if (!caches)
        return;
    std::error_code error;
    const fs::path base = fs::path(caches->toStdString()) / name.toStdString();
    // symlink_status looks at the link itself, so even a link whose target is gone counts as
    // existing and nothing is created in its place.
    if (!fs::exists(fs::symlink_status(base, error))) {
        fs::create_directories(base, error);
        if (error)
            return;
    }
    const fs::path folder = base / "Thumbnails";
    // Only a real folder is emptied; a file or a link of that name stays and blocks the cache.
    if (fs::is_directory(fs::symlink_status(folder, error))) {
        fs::remove_all(folder, error);
        if (error)
            return;
    }
    // Result and error are both tested: a name already taken, for example by a link to a folder,
    // can give false without an error.
    if (!fs::create_directory(folder, error) || error)
        return;
    G_TEMPFOLDERPATH = QString::fromStdString(folder.string());
}

void Window::windowDidResize()
{
    gPauseThumbnailGeneration = true;
    reloadPictureTableWhileResizing();
}

void Window::reloadPictureTableWhileResizing()
{
    // View type 1 is the grid, whose thumbnails per row depend on its width, so the geometry is
    // computed again. The thumbnail check is only flagged here, which keeps it out of each step of
    // a drag.
    if (getGlobal(QStringLiteral("viewType")).toLongLong() == 1) {
        actions_.list.reloadPictureTable();
        gMustCallCreateThumbnailsIfNeeded = true;
    }
}

void Window::windowDidEnterFullScreen()
{
    mainWindow_.resetWindowSizeButton()->setEnabled(false);
}

void Window::windowDidExitFullScreen()
{
    mainWindow_.resetWindowSizeButton()->setEnabled(true);
}

bool Window::splitViewShouldAdjustSizeOfSubview(
    SplitSubview subview, int pictureInfoWidth, int listAndToolsWidth)
{
    // Tested first because it binds both subviews: at a list width of 521 even a picture
    // information width of 400 gives false. At 522 the list adjusts, and the picture information
    // does so from 295 upwards.
    if (listAndToolsWidth <= kListAndToolsMinimumWidth)
        return false;
    return subview == SplitSubview::ListAndTools
        || pictureInfoWidth > kPictureInfoMinimumAdjustingWidth;
}

void Window::splitViewDidResizeSubviews()
{
    // Moving the divider changes the grid's width without resizing the window, so windowDidResize
    // does not cover this case.
    if (getGlobal(QStringLiteral("viewType")).toLongLong() == 1)
        actions_.list.reloadPictureTable();
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    // Before the split view lays out its new size: the subviews that must not adjust get no
    // share of the change. When neither may, the list and tools take it.
    if (watched == mainWindow_.mainSplitView() && event->type() == QEvent::Resize) {
        // These are still the widths before the resize.
        const int info = mainWindow_.pictureInfoSplitViewSubview()->width();
        const int list = mainWindow_.listAndToolsSplitViewSubview()->width();
        const bool infoAdjusts
            = splitViewShouldAdjustSizeOfSubview(SplitSubview::PictureInfo, info, list);
        const bool listAdjusts
            = splitViewShouldAdjustSizeOfSubview(SplitSubview::ListAndTools, info, list);
        QSplitter* split = mainWindow_.mainSplitView();
        // Index 0 is the picture information, index 1 the list and tools. Widths of 300 and 600
        // give factors 1 and 1, 294 and 600 give 0 and 1, and 300 and 521 also give 0 and 1, since
        // one side has to take the change.
        split->setStretchFactor(0, infoAdjusts ? 1 : 0);
        split->setStretchFactor(1, listAdjusts || !infoAdjusts ? 1 : 0);
    }
    // The event is only observed, never consumed, so the splitter still lays itself out.
    return QObject::eventFilter(watched, event);
}

void Window::StoreDocumentsPaths(const QVariantList& posixPaths)
{
    G_DOCUMENTPATH.clear();
    for (const QVariant& path : posixPaths.mid(0, kMaximumDocumentPaths))
        G_DOCUMENTPATH.append(path.toString());
    // Counted from the stored paths, so the number never exceeds the limit applied above.
    G_NUMBEROFDOCUMENTS = G_DOCUMENTPATH.size();
}

void Window::StoreFrontDocumentPath(const QString& posixPath)
{
    G_FRONTDOCUMENTPATH = posixPath;
}

void Window::StoreDocumentInfo(
    const QString& documentName, qint64 horizontalUnits, qint64 verticalUnits)
{
    // The fields are filled by position: the units come first and the name last, unlike the
    // parameters.
    G_DOCSTATUS = { horizontalUnits, verticalUnits, documentName };
}

void Window::StorePageInfo(const QVariantList& graphicIDsPerPage, const QVariantList& pageNames,
    const QVariantList& sectionNamesPerPage)
{
    G_PAGEINFOREC.clear();
    // The page names decide how many pages are read; a page without an id list adds no records.
    // Each graphic gets its own record, so ids 12 and 15 on the second page give two records with
    // page number 2.
    for (qsizetype page = 0; page < pageNames.size(); ++page) {
        const QString name = pageNames.at(page).toString();
        const QString prefix = firstItemText(sectionNamesPerPage, page);
        appendAll<PageInfoRec>(
            G_PAGEINFOREC, graphicIDsPerPage.value(page).toList(), [&](qint64 id) {
                return PageInfoRec { page + 1, id, name, prefix };
            });
    }
}

void Window::StoreDocumentSpreadInfo(
    const QVariantList& graphicIDsPerSpread, const QVariantList& firstPagesPerSpread)
{
    G_SPREADINFOREC.clear();
    for (qsizetype spread = 0; spread < graphicIDsPerSpread.size(); ++spread) {
        // A spread with no first page listed gets 0.
        const qint64 firstPage = firstPagesPerSpread.value(spread).toList().value(0).toLongLong();
        appendAll<SpreadInfoRec>(
            G_SPREADINFOREC, graphicIDsPerSpread.at(spread).toList(), [&](qint64 id) {
                return SpreadInfoRec { spread + 1, id, firstPage };
            });
    }
}

void Window::StoreMasterSpreadInfo(
    const QVariantList& graphicIDsPerMaster, const QVariantList& namesPerMaster)
{
    for (qsizetype master = 0; master < graphicIDsPerMaster.size(); ++master) {
        // Only the first name listed for a master is used, and each of its graphics carries it.
        const QString name = firstItemText(namesPerMaster, master);
        appendAll<MasterSpreadInfoRec>(
            G_MASTERSPREADINFOREC, graphicIDsPerMaster.at(master).toList(), [&](qint64 id) {
                return MasterSpreadInfoRec { master + 1, id, name };
            });
    }
}

void Window::StoreLoadingDocumentGlobalsError(qint64 errorNumber, const QString& message)
{
    G_LOADINGERROR = errorNumber;
    G_LOADINGERRORMESSAGE = message;
}

QString Window::GetCurrentInDesignAppPath()
{
    // A static callback has no object of its own, so it asks for the installed window; the answer
    // is also empty while none is installed.
    Window* window = sharedWindowInstance();
    return window ? window->getCurrentInDesignAppPath().value_or(QString()) : QString();
}

bool IsUpdateOrvellaInProgress()
{
    return updateOrvellaInProgress;
}
