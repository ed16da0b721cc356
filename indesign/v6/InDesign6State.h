#pragma once

// The version 6 application's own process state, beside the browser's: what the compiled
// script reports and fetches through the class operations, and what the scan keeps between
// reads. Main thread only.

#include "indesign/common/RecordFilling.h"

#include <QString>

#include <optional>

struct InDesign6State {
    // InDesign shows a modal dialog, as "ismodaldialogopen" last reported it.
    bool modalDialogIsShowing = false;
    // The new file of a relink in progress, fetched by "__relinkpicturewithnewpath".
    QString relinkOutletPath;
    // The new file of a renamed picture, fetched by "__relinkrenamedpicture".
    QString outletPath;
    // The texts the InDesign at scanTranslationsPath translated for the last full scan: a
    // picture read again takes them, as they change only when InDesign starts anew, which every
    // full load follows.
    QString scanTranslationsPath;
    std::optional<indesign::Translations> scanTranslations;
};
extern InDesign6State gInDesign6State;

extern bool& gModalDialogIsShowing;
extern QString& relinkOutletPath;
extern QString& outletPath;
