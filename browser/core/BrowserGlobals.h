#pragma once

// The browser's process-wide state, in a few structs by how long it lives: what every reset
// of the globals starts again (BrowserGlobalsState), what every load starts again
// (LoadState), and what lives from launch to quit (LaunchState); the picture lists are in
// PictureLists.h. The system's global names are references to the fields, so a reset is an
// assignment of the struct. Everything here is read and changed on the main thread; background
// readers of the picture lists are stopped before the lists are freed or rebuilt.

#include "browser/core/DocumentUnits.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureStatus.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>
#include <vector>

// The front document's measurement units (codes: 0 inches, 1 millimetres, 3 picas,
// 4 points, 7 centimetres) and name; in a host of projects the layout's name and its
// project's.
struct DocStatus {
    qint64 horizontalUnits = 0;
    qint64 verticalUnits = 0;
    QString documentName = QStringLiteral("[Document]");
    QString projectName {};
};

struct BrowserGlobalsState {
    DocStatus docStatus;
    // List-selection change events are ignored while set (the selection is being restored).
    bool suppressMainListEvents = false;
    // The selected pictures can be updated (UpdateButtonStatus).
    bool updateSelectedOn = false;
};
extern BrowserGlobalsState gBrowserGlobals;

extern DocStatus& G_DOCSTATUS;
extern bool& G_SUPPRESSMAINLISTEVENTS;
extern bool& G_UPDATESELECTED_ON;

// The load cycle's state: the InDesign in use and the flags that order the load, the
// re-check, the tools and the thumbnail export.
struct LoadState {
    std::optional<QString> inDesignAppPath; // none when no InDesign is in use
    qint64 inDesignDocumentCount = 0;
    bool initializationProcessFinish = false;
    bool pauseThumbnailGeneration = false;
    bool mustCallCreateThumbnailsIfNeeded = false;
    bool isContextMenu = false;
    bool renamingInProgress = false;
    bool previewRenameWindowOpen = false;
    qint64 selectedFindListRow = -1;
    qint64 gridViewThumbsPerRow = 4;
    qint64 gridViewNumberOfRows = 0;
    std::vector<qint64> savedHilitedRows; // saved selection, picture ids in display order
    qint64 hilitedRowsCounter = 0;
};
extern LoadState gLoadState;

extern std::optional<QString>& gInDesignAppPath;
extern qint64& gInDesignDocumentCount;
extern bool& gInitializationProcessFinish;
extern bool& gPauseThumbnailGeneration;
extern bool& gMustCallCreateThumbnailsIfNeeded;
extern bool& gIsContextMenu;
extern bool& gRenamingInProgress;
extern bool& gPreviewRenameWindowOpen;
extern qint64& G_SELECTEDFINDLISTROW;
extern qint64& G_GRIDVIEW_THUMBSPERROW;
extern qint64& G_GRIDVIEW_NUMBEROFROWS;
extern std::vector<qint64>& G_SAVEDHILITEDROWS;
extern qint64& G_HILITEDROWSCOUNTER;

// Read by the thumbnail thread, so a flag of its own beside LoadState (which resets it too).
extern std::atomic_bool gThumbCreationCanceled;

inline constexpr qint64 kMaximumDocumentPaths = 999;

// What no load resets: the documents (kept by reloads), the last load's error, the
// thumbnail cache folder, the launch flags, the activation and the long operations in
// progress, and the running deliverable's status codes.
struct LaunchState {
    QStringList documentPaths; // open documents' POSIX paths, front first
    qint64 numberOfDocuments = 0;
    std::optional<QString> frontDocumentPath;
    qint64 loadingError = 0; // error the script reported while loading document globals
    QString loadingErrorMessage; // the script's text for it
    std::optional<QString> tempFolderPath; // the thumbnail cache folder
    bool firstTimeWindowShowing = true;
    bool mustInitiateTraverseList = true;
    bool applicationInBackground = false;
    bool updateOrvellaInProgress = false;
    bool searchInProgress = false;
    bool relinkingSearchResultsInProgress = false;
    PictureStatusProfile pictureStatusProfile = kApplicationStatusProfile; // the session's
    DocumentUnitTable documentUnitTable = ApplicationDocumentUnit; // the session's
    DocStatus docStatusAtReset; // the session's: what every reset of the globals starts from
};
extern LaunchState gLaunchState;

extern QStringList& G_DOCUMENTPATH;
extern qint64& G_NUMBEROFDOCUMENTS;
extern std::optional<QString>& G_FRONTDOCUMENTPATH;
extern qint64& G_LOADINGERROR;
extern QString& G_LOADINGERRORMESSAGE;
extern std::optional<QString>& G_TEMPFOLDERPATH;
extern bool& firstTimeWindowShowing;
extern bool& gMustInitiateTraverseList;
extern bool& gApplicationInBackground;
extern bool& updateOrvellaInProgress;
extern bool& gSearchInProgress;
extern bool& gRelinkingSearchResultsInProgress;
extern PictureStatusProfile& gPictureStatusProfile;
extern DocumentUnitTable& gDocumentUnitTable;
extern DocStatus& gDocStatusAtReset;

// Back to the start-up state: lists freed and their counts 0, page tables empty, both flags
// off, the document status gDocStatusAtReset ({0, 0, "[Document]"} unless a session says
// otherwise).
void ResetBrowserGlobals();

// Back to the state every load starts from: ResetBrowserGlobals plus the load cycle's state
// (the InDesign path none, every count 0, the flags off, four thumbnails per grid row).
void LoadApplicationCGlobals();

// Back to a freshly launched program, for tests: everything above, the launch state and the
// preferences (empty, so every key reads the application schema's default).
void ResetBrowserState();
