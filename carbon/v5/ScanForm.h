#pragma once

// How a version's scan differs from version 5's over the same record: which boxes it takes,
// how often the progress bar moves, where the shadow rows go, what is read of EPS, JPEG and
// Photoshop files and how, where the profile comes from, which TIFF resolution counts and the
// texts and codes that are the version's own. Version 5's form is kVersion5ScanForm.

#include "carbon/common/PictureFileReaders.h"
#include "carbon/v5/PictureRecord.h"

namespace carbon::v5 {

struct ScanForm {
    bool (*takesBox)(const xtcarbonboxrec& record); // a picture box the scan lists
    std::int32_t progressEvery; // records between two moves of the progress bar
    bool shadowRowsLeftOutInScan; // else the display list leaves them out
    // EPS files: read only with the settings' EPS bit (else the host's values), or always.
    bool epsAlwaysRead;
    // JPEG and Photoshop files: the host's resolution and model only when an application
    // opens the file.
    bool hostImageNeedsApplication;
    bool profileFromSpotlight; // else from the host's colour management
    bool tiffXResolution; // else YResolution
    OSType photoCDType;
    bool (*isDCS)(std::uint32_t hostEPSFlags);
    void (*noDiskFileName)(LocalString& name);
    // Reads an EPS file; may run on several threads at once.
    EPSRecord (*readEPS)(const QString& posixPath);
    // An EPS image's resolution: its columns over the picture's width in points, rounded;
    // else the reader's, truncated.
    bool epsResolutionFromWidth;
    // The version text of an application whose bundle gives none (null: empty).
    const char* unknownVersion;
    // Set before the page label of a box on the pasteboard (Mac OS Roman; null: none).
    const char* pasteboardMark = nullptr;
};

const ScanForm& Version5ScanForm();

} // namespace carbon::v5
