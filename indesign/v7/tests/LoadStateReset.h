#pragma once

// Back to the state of a freshly launched application: what every load resets, plus the
// start-up state that only launch sets, and no hooks.

#include "browser/core/BrowserGlobals.h"

inline void ResetLoadStateForTest()
{
    LoadApplicationCGlobals();
    G_DOCUMENTPATH.clear();
    G_NUMBEROFDOCUMENTS = 0;
    G_FRONTDOCUMENTPATH.reset();
    G_LOADINGERROR = 0;
    G_LOADINGERRORMESSAGE.clear();
    G_TEMPFOLDERPATH.reset();
    firstTimeWindowShowing = true;
    gMustInitiateTraverseList = true;
    gApplicationInBackground = false;
    updateOrvellaInProgress = false;
    gSearchInProgress = false;
    gRelinkingSearchResultsInProgress = false;
    gToolHooks = {};
    gListRoutineHooks = {};
    gPictureStatusProfile = kApplicationStatusProfile;
}
