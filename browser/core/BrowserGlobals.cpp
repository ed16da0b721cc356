#include "browser/core/BrowserGlobals.h"

#include "browser/core/PictureLists.h"

std::vector<picinfo> G_FULLPICLIST;
qint64 G_FULLPICCOUNT = 0;
std::vector<picinfo> G_DISPLAYPICLIST;
qint64 G_DISPLAYPICCOUNT = 0;
std::vector<picinfo> G_RENAMEPICLIST;
qint64 G_RENAMEPICCOUNT = 0;
std::vector<picinfo> G_FULLPICLIST_FOR_RENAME;
qint64 G_FULLPICCOUNT_FOR_RENAME = 0;

DocStatus G_DOCSTATUS;

PageTable<PageInfoRec> G_PAGEINFOREC;
PageTable<SpreadInfoRec> G_SPREADINFOREC;
PageTable<MasterSpreadInfoRec> G_MASTERSPREADINFOREC;

bool G_SUPPRESSMAINLISTEVENTS = false;
bool G_UPDATESELECTED_ON = false;

PictureStatusProfile gPictureStatusProfile = kApplicationStatusProfile;

ListRoutineHooks gListRoutineHooks;
ToolHooks gToolHooks;

std::optional<QString> gInDesignAppPath;
qint64 gInDesignDocumentCount = 0;
QStringList G_DOCUMENTPATH;
qint64 G_NUMBEROFDOCUMENTS = 0;
std::optional<QString> G_FRONTDOCUMENTPATH;
qint64 G_LOADINGERROR = 0;
QString G_LOADINGERRORMESSAGE;
std::optional<QString> G_TEMPFOLDERPATH;
bool firstTimeWindowShowing = true;
bool gMustInitiateTraverseList = true;
bool gApplicationInBackground = false;
bool updateOrvellaInProgress = false;
bool gInitializationProcessFinish = false;
bool gPauseThumbnailGeneration = false;
bool gMustCallCreateThumbnailsIfNeeded = false;
std::atomic_bool gThumbCreationCanceled = false;
bool gIsContextMenu = false;
bool gRenamingInProgress = false;
bool gPreviewRenameWindowOpen = false;
bool gSearchInProgress = false;
bool gRelinkingSearchResultsInProgress = false;
qint64 G_SELECTEDFINDLISTROW = -1;
qint64 G_GRIDVIEW_THUMBSPERROW = 4;
qint64 G_GRIDVIEW_NUMBEROFROWS = 0;
std::vector<qint64> G_SAVEDHILITEDROWS;
qint64 G_HILITEDROWSCOUNTER = 0;

void ResetBrowserGlobals()
{
    DisposePictureListsInMemory();
    G_DOCSTATUS = {};
    G_SUPPRESSMAINLISTEVENTS = false;
    G_UPDATESELECTED_ON = false;
}

void LoadApplicationCGlobals()
{
    ResetBrowserGlobals();
    G_SELECTEDFINDLISTROW = -1;
    G_GRIDVIEW_THUMBSPERROW = 4;
    G_GRIDVIEW_NUMBEROFROWS = 0;
    G_SAVEDHILITEDROWS.clear();
    G_HILITEDROWSCOUNTER = 0;
    gInitializationProcessFinish = false;
    gMustCallCreateThumbnailsIfNeeded = false;
    gPauseThumbnailGeneration = false;
    gIsContextMenu = false;
    gThumbCreationCanceled = false;
    gRenamingInProgress = false;
    gPreviewRenameWindowOpen = false;
    gInDesignAppPath.reset();
    gInDesignDocumentCount = 0;
}
