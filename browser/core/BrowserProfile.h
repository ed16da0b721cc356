#pragma once

// What differs between the deliverables that run the browser. Each deliverable makes its own
// and hands it to its session; nothing in browser/ names one. The defaults are those of the
// applications, without names.

#include "browser/core/BrowserGlobals.h"
#include "browser/core/DocumentUnits.h"
#include "browser/core/PictureStatus.h"
#include "browser/prefs/PreferenceSchema.h"
#include "platform/cfprefs/CFPreferences.h"

#include <QString>

struct OpenWithProfile;
struct RenameProfile;

// Where the host's exports of thumbnails go.
struct ThumbnailExportPath {
    // The folder under the user's Caches folder that holds "Thumbnails", emptied at every
    // start; without one there is no cache and nothing is exported.
    QString cacheFolderName;
    // The file a picture without a disk file is exported to; "%1" stands for its full-list
    // index + 1.
    QString noDiskFileNamePattern = QStringLiteral("nodisk_%1.jpg");
};

struct BrowserProfile {
    QString programName; // titles the Help menu's items
    QString bundleIdentifier;
    PictureStatusProfile statusProfile = kApplicationStatusProfile;
    // What the host's codes of the document's measurement units mean.
    DocumentUnitTable documentUnits = ApplicationDocumentUnit;
    PreferenceSchema preferenceSchema = PreferenceSchema::application();
    QString preferenceDomain = kCFPreferencesCurrentApplication; // the preferences' application id
    QString userGuideResource; // a PDF among the bundle's resources; empty for none
    // Done ends the program; a deliverable inside a host only closes its window.
    bool doneQuits = true;
    // The list export's save panel is a sheet on the window; otherwise it runs modally.
    bool exportSavePanelIsSheet = true;
    // The written report may be opened with its default application (the panel's check box
    // asks); otherwise it is never opened and the panel has no such box.
    bool exportOpensWrittenFile = true;
    ThumbnailExportPath thumbnailExports;
    DocStatus docStatusAtReset; // what the document status is before a document is loaded
    // The rename tool's component and status codes (tools/rename/RenameProfile.h); the
    // applications' when none.
    const RenameProfile* renameProfile = nullptr;
    // The open-with panel's form (tools/openexport/OpenWithProfile.h); the applications' when
    // none.
    const OpenWithProfile* openWithProfile = nullptr;
};
