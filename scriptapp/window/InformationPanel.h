#pragma once

// The information panel, box "LEFTPLACARD" of window "Main": filled from the one selected
// picture, or emptied for none or several, and its path pop-up listing the picture's path.

#include "scriptapp/engine/picinfo.h"

#include <QString>
#include <QStringList>

namespace scriptapp {

// The panel for the display list's selection.
void DisplaySelectedRowInLeftPlacard();

// The scripts that fill the panel from one record, empty it (for several the print-status pop-up
// enabled) and list an HFS path in the path pop-up, the file name first and the volume last.
QString SingleSelectionPanelScript(const picinfo& record, bool renamingAllowed);
QString EmptyPanelScript(bool several);
QString PicturePathPopUpScript(const QString& hfsPath);
// The scripts that show one selected record in the panel: the fill and, for a picture with a
// path, the path pop-up's.
QStringList SingleSelectionPanelScripts(const picinfo& record);

} // namespace scriptapp
