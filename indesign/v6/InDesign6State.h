#pragma once

// The version 6 application's own process state, beside the browser's: what the compiled
// script reports and fetches through the class operations. Main thread only.

#include <QString>

struct InDesign6State {
    // InDesign shows a modal dialog, as "ismodaldialogopen" last reported it.
    bool modalDialogIsShowing = false;
    // The new file of a relink in progress, fetched by "__relinkpicturewithnewpath".
    QString relinkOutletPath;
    // The new file of a renamed picture, fetched by "__relinkrenamedpicture".
    QString outletPath;
};
extern InDesign6State gInDesign6State;

extern bool& gModalDialogIsShowing;
extern QString& relinkOutletPath;
extern QString& outletPath;
