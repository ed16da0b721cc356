#pragma once

// The version 7 application's document scan (TableController's
// TraverseImages:withTransferType:): InDesign's answers about the front document's graphics,
// asked through the script object, become picture records, completed from the picture files
// on disk.
//
// Transfer type 0 reads every graphic into freshly allocated lists, in InDesign's order, the
// display list an unfiltered copy (the caller has freed the old lists and rebuilds the
// display list afterwards). Transfer type 1 re-reads one picture into the first full-list
// record with its id and into its display copy, whose selection it clears.
//
// Status codes and texts are those of the deliverable's profile (gPictureStatusProfile); the
// script object answers its codes in the application's numbering. Script requests are made
// on the main thread, a full scan's links first, with its graphics; its picture files are read
// in parallel from the links on. A full scan shows its progress (count text, bar, the records read
// so far in the table) with its first record and then as time passes (ProgressPacing), not per
// record. An answer that is missing, too short or malformed at a position falls
// back to the per-picture requests or to the field's value for "unknown"; a full scan always
// ends with every record filled, or with empty lists.

#include "browser/core/ScanProgress.h"
#include "indesign/v7/InDesignScript.h"

#include <QVariantMap>

class DocumentScan7 {
public:
    static constexpr qint64 kAllGraphics = 0;
    static constexpr qint64 kOnePicture = 1;

    DocumentScan7(InDesignScript& script, ScanProgress& progress);

    // Any other transfer type does nothing.
    void TraverseImages(qint64 pictureID, qint64 transferType);

private:
    void traverseAllGraphics(const QString& indesignPath);
    void traverseOnePicture(qint64 pictureID);
    void endProgress();

    InDesignScript& script_;
    ScanProgress& progress_;
    QVariantMap arguments_; // reused for every per-picture request
};
