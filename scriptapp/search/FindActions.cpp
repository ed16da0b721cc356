/*
 * Hands each action code of the script side to the search function that carries it out. Only 516
 * and 517 use the item, and the result says whether the code was known, not whether the action
 * succeeded.
 */
#include "scriptapp/search/FindActions.h"

#include "browser/tools/search/XTSearchEngine.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/search/FindButtons.h"
#include "scriptapp/search/FindSearch.h"
#include "scriptapp/search/SearchVolumes.h"

namespace scriptapp {

bool HandleFindAction(SInt32 code, SInt32 item)
{
    switch (code) {
    case 512:
        HandleClickOnFindButton();
        return true;
    case 514:
        RevealSelectedFindMatch();
        return true;
    case 515:
        OpenSelectedFindMatch();
        return true;
    case 516:
        G_USERPREFS.setStopSearchItem(item);
        // Stored beside the item because a Find reads the limit alone.
        G_USERPREFS.setStopSearchLimit(SInt32(xtension::MaxMatchesOfStopAfterItem(item)));
        return true;
    case 517:
        HandleVolumePopUpSelection(item);
        return true;
    default:
        return false;
    }
}

} // namespace scriptapp
