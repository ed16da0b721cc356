#pragma once

// The browser application's main controller: start-up, activation, the shared steps of the
// load cycle, the documents pop-up, the InDesign state text, the thumbnail cache folder, the
// window and its split view, quitting, and the script object's document callbacks.
//
// The steps that talk to the host (detecting it, loading, the activation re-check, waiting
// for its modal dialogs, choosing a document, following its selection) are the deliverable's
// forms, a class derived from this one. Everything runs on the main thread.

#include "browser/core/SharedInstance.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/GlobalsAccess.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

struct BrowserActions;
struct BrowserProfile;
class MainWindow;

class Window : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // The profile names the preferences' schema and domain, the thumbnail cache folder and
    // whether Done quits.
    Window(MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile);
    ~Window() override;

    // The one the session installed; nullptr while there is none.
    static Window* sharedWindowInstance() { return SharedInstance<Window>::get(); }

    // Answers the window group of the actions; a form adds its own.
    virtual void registerActions(BrowserActions& actions);

    // Start-up: the load state reset, the preferences loaded, the window sized and centred,
    // the list controls loaded, the thumbnail cache prepared. Nothing is asked of InDesign:
    // the first activation starts the load.
    void awakeFromNib();
    // The first activation runs the full load, every later one the re-check. A host's form may
    // differ.
    virtual void applicationDidBecomeActive();
    virtual void applicationDidResignActive();

    // The host's forms.
    // The activation re-check: reloads when InDesign, its documents or the front document's
    // graphics changed.
    virtual void updateOrvella() = 0;
    virtual void checkForDocumentAndContentsChange() = 0;
    // Detects InDesign and loads its front document; done runs once the load is over, which
    // may be later when InDesign shows a modal dialog.
    virtual void runFullInDesignAndDocumentLoading(std::function<void()> done) = 0;
    virtual void loadDocument() = 0;
    virtual void initiateTraverseList() = 0;
    // Runs then once InDesign shows no modal dialog (or has quit). The wait does not block the
    // event loop: meanwhile the state text says why and reloading is disabled. Requests made
    // during a wait run after it, in the order made.
    virtual void waitForNoModalDialogInInDesign(std::function<void()> then) = 0;
    // The path of the running InDesign this program works with; nothing when none runs.
    virtual std::optional<QString> runningInDesignFullPath(qint64 kind) = 0;
    virtual qint64 determineInDesignDocumentCount() = 0;
    // Brings the document of that pop-up item to the front and reloads; item 0 is the title.
    virtual void documentsPopUpAction(int index) = 0;
    // Selects the pictures InDesign has selected, when "displayPictureSelections" is on.
    virtual void displaySelectedImages() = 0;

    // The InDesign to work with: runningInDesignFullPath(1) unless a host's form chooses.
    virtual std::optional<QString> determineRunningInDesign();
    std::optional<QString> getCurrentInDesignAppPath();
    void updateRunningInDesignAppPath();
    void updateInDesignDocumentCount();

    // The first time only: the first scan waits for it.
    virtual void windowDidBecomeKey();
    // Everything rebuilt from nothing: lists freed, state reset, InDesign detected again.
    virtual void resetAndLoadAgain();

    // The state text saying that the host shows a modal dialog ("A modal dialog is open in "
    // and its name), and hiding it again (only while it says that).
    void showModalMessage(const QString& message);
    void hideModalMessage();
    // While the host shows a modal dialog the reload button and the documents pop-up are
    // disabled and the state text says why; afterwards all three are as they were.
    void beginModalDialogWait(const QString& message);
    void endModalDialogWait();
    void setWindowControlsAccordingToDocumentExistance();
    void loadDocumentsPopUp();
    // The pop-up's title shows the document of that item, and only that item is checked.
    void markChosenDocument(int index);

    // Beeps while a search or a relink of search results runs, else reloads.
    void reloadPictureListButtonAction();
    // Where Done quits (the profile says so) the preferences are written and the program
    // ends; elsewhere the window closes, which writes them.
    virtual void doneButtonAction();
    virtual void windowWillClose();
    // Before the program ends (Done, the window closed, a termination signal): stores the
    // window size and writes the preferences, telling the user when they could not be
    // written. Once: the windows the quit then closes write nothing again.
    void cleanUpBeforeTerminating();

    // Caches/<the profile's cache folder name>/Thumbnails, emptied, as G_TEMPFOLDERPATH;
    // none when it cannot be made (a file of that name is left alone).
    void createTempThumbnailFolder();

    // A live resize pauses the thumbnails (the grid is drawn again at the new width); full
    // screen disables the reset window size button. A host's form may differ.
    virtual void windowDidResize();
    virtual void windowDidEnterFullScreen();
    virtual void windowDidExitFullScreen();
    // In the grid view, the table reloaded and the thumbnails checked at the next turn.
    void reloadPictureTableWhileResizing();

    enum class SplitSubview { PictureInfo, ListAndTools };
    // Whether a subview takes part in a resize of the split view: the picture information
    // stops at 294 points, and neither does while the list and tools are at 521 or less.
    static bool splitViewShouldAdjustSizeOfSubview(
        SplitSubview subview, int pictureInfoWidth, int listAndToolsWidth);
    void splitViewDidResizeSubviews();

    // The script object's document callbacks.
    static void StoreDocumentsPaths(const QVariantList& posixPaths);
    static void StoreFrontDocumentPath(const QString& posixPath);
    static void StoreDocumentInfo(
        const QString& documentName, qint64 horizontalUnits, qint64 verticalUnits);
    static void StorePageInfo(const QVariantList& graphicIDsPerPage, const QVariantList& pageNames,
        const QVariantList& sectionNamesPerPage);
    static void StoreDocumentSpreadInfo(
        const QVariantList& graphicIDsPerSpread, const QVariantList& firstPagesPerSpread);
    static void StoreMasterSpreadInfo(
        const QVariantList& graphicIDsPerMaster, const QVariantList& namesPerMaster);
    static void StoreLoadingDocumentGlobalsError(qint64 errorNumber, const QString& message);
    // Empty when no InDesign runs.
    static QString GetCurrentInDesignAppPath();

protected:
    // The first scan runs once the window has become key: at once when it has, else then.
    void initiateTraverseListWhenWindowIsKey();
    // After a scan: the display list built and shown, sorted by the stored column, the
    // thumbnails asked for, the host's selection taken over, the count text written.
    void showScannedPictures();
    // A carriage return in the text breaks its line.
    void showInformationText(const QString& text);
    void hideInformationText();
    // Stores the window's size and writes the preferences, telling the user when they could
    // not be written.
    void saveWindowSizeAndPreferences();

    MainWindow& mainWindow_;
    const BrowserActions& actions_;
    const BrowserProfile& profile_;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    Globals globals_;
    bool terminating_ = false; // the clean-up before the program ends has run
    bool windowHasBeenKey_ = false;
    bool scanWaitsForKeyWindow_ = false;
    // What a modal-dialog wait changed, to be put back.
    bool reloadWasEnabled_ = false;
    bool documentsWereEnabled_ = false;
    std::optional<QString> stateTextBeforeWait_;
};

bool IsUpdateOrvellaInProgress();
