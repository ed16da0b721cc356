#pragma once

// Find (action 512): the volumes of the pop-up's row searched for the name the script side
// put in the settings, each by the File Manager search (its catalog search where the volume
// offers one, else a walk of its folders by catalog index, names compared byte for byte),
// at most the stop-search count of matches each and never past G_FINDINFO.
//
// The search runs on a thread of its own; the handler waits for it on the main thread, which
// alone fills the table and runs the scripts that show the rows and the chasing arrows. User
// input other than the cancel keys waits meanwhile; one Ctrl+. or Esc ends the whole Find,
// the matches found so far kept.

#include "browser/tools/search/XTSearchEngine.h"

namespace scriptapp {

void HandleClickOnFindButton();

// The request a Find makes of the settings and the volumes read when the controls loaded.
xtension::XTSearchRequest FindRequestOfSettings();

} // namespace scriptapp
