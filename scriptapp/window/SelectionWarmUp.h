#pragma once

// The first click on a row after a load would compile the selection's scripts, a parse each;
// compiled beforehand, in idle time, their forms are known and the click only fills them in.

#include <QStringList>

namespace scriptapp {

// The scripts a selection of the display list's first row sends (none for an empty list).
QStringList FirstRowSelectionScripts();
// Compiles them one per turn of the event loop once it is idle, so no queued event waits for
// more than one compile. Compiling runs nothing and changes no state.
void CompileSelectionScriptsWhenIdle();

} // namespace scriptapp
