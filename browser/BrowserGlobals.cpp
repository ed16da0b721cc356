/*
 * Defines the picture lists, document status, page tables, flags and hooks that the browser code
 * shares. ResetBrowserGlobals leaves the lists to DisposePictureListsInMemory and resets the
 * status and both flags itself; it does not assign the profile or the hooks.
 */
#include "browser/BrowserGlobals.h"

#include "browser/PictureLists.h"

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

void ResetBrowserGlobals()
{
    DisposePictureListsInMemory();
    G_DOCSTATUS = {};
    G_SUPPRESSMAINLISTEVENTS = false;
    G_UPDATESELECTED_ON = false;
}
