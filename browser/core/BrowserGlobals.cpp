/*
 * Defines the browser's shared state as three structs plus a separate atomic flag, with the global
 * names bound as references to the fields. The resets widen in steps: the globals, then the load
 * state on top, then the launch state and preferences, each calling the narrower one first.
 * Assigning a fresh struct writes into the same object, so the references stay bound.
 */
#include "browser/core/BrowserGlobals.h"

#include "browser/prefs/Globals.h"

BrowserGlobalsState gBrowserGlobals;
DocStatus& G_DOCSTATUS = gBrowserGlobals.docStatus;
bool& G_SUPPRESSMAINLISTEVENTS = gBrowserGlobals.suppressMainListEvents;
bool& G_UPDATESELECTED_ON = gBrowserGlobals.updateSelectedOn;

LoadState gLoadState;
std::optional<QString>& gInDesignAppPath = gLoadState.inDesignAppPath;
qint64& gInDesignDocumentCount = gLoadState.inDesignDocumentCount;
bool& gInitializationProcessFinish = gLoadState.initializationProcessFinish;
bool& gPauseThumbnailGeneration = gLoadState.pauseThumbnailGeneration;
bool& gMustCallCreateThumbnailsIfNeeded = gLoadState.mustCallCreateThumbnailsIfNeeded;
bool& gIsContextMenu = gLoadState.isContextMenu;
bool& gRenamingInProgress = gLoadState.renamingInProgress;
bool& gPreviewRenameWindowOpen = gLoadState.previewRenameWindowOpen;
qint64& G_SELECTEDFINDLISTROW = gLoadState.selectedFindListRow;
qint64& G_GRIDVIEW_THUMBSPERROW = gLoadState.gridViewThumbsPerRow;
qint64& G_GRIDVIEW_NUMBEROFROWS = gLoadState.gridViewNumberOfRows;
std::vector<qint64>& G_SAVEDHILITEDROWS = gLoadState.savedHilitedRows;
qint64& G_HILITEDROWSCOUNTER = gLoadState.hilitedRowsCounter;

// As a member, a std::atomic would make LoadState non-assignable, and resetting gLoadState by
// assignment would no longer compile.
std::atomic_bool gThumbCreationCanceled = false;

LaunchState gLaunchState;
QStringList& G_DOCUMENTPATH = gLaunchState.documentPaths;
qint64& G_NUMBEROFDOCUMENTS = gLaunchState.numberOfDocuments;
std::optional<QString>& G_FRONTDOCUMENTPATH = gLaunchState.frontDocumentPath;
qint64& G_LOADINGERROR = gLaunchState.loadingError;
QString& G_LOADINGERRORMESSAGE = gLaunchState.loadingErrorMessage;
std::optional<QString>& G_TEMPFOLDERPATH = gLaunchState.tempFolderPath;
bool& firstTimeWindowShowing = gLaunchState.firstTimeWindowShowing;
bool& gMustInitiateTraverseList = gLaunchState.mustInitiateTraverseList;
bool& gApplicationInBackground = gLaunchState.applicationInBackground;
bool& updateOrvellaInProgress = gLaunchState.updateOrvellaInProgress;
bool& gSearchInProgress = gLaunchState.searchInProgress;
bool& gRelinkingSearchResultsInProgress = gLaunchState.relinkingSearchResultsInProgress;
PictureStatusProfile& gPictureStatusProfile = gLaunchState.pictureStatusProfile;
DocumentUnitTable& gDocumentUnitTable = gLaunchState.documentUnitTable;
DocStatus& gDocStatusAtReset = gLaunchState.docStatusAtReset;

void ResetBrowserGlobals()
{
    DisposePictureListsInMemory();
    gBrowserGlobals = {};
    // The assignment above put back the struct's own defaults, units 0 and "[Document]". This
    // replaces them with the session's values, so a session that set horizontalUnits to 3 reads 3
    // again after the reset.
    G_DOCSTATUS = gDocStatusAtReset;
}

void LoadApplicationCGlobals()
{
    ResetBrowserGlobals();
    // Not every number becomes zero here: selectedFindListRow returns to -1 and
    // gridViewThumbsPerRow to 4.
    gLoadState = {};
    gThumbCreationCanceled = false;
}

void ResetBrowserState()
{
    LoadApplicationCGlobals();
    gLaunchState = {};
    Globals::setPreferencesValue({});
    Globals::setOpenWithAppListValue({});
    Globals::setPreferenceSchema(PreferenceSchema::application());
}
