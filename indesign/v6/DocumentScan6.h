#pragma once

// The version 6 application's document scan (TableController's
// TraverseImages:withTransferType:), through the glue: the sixteen bulk gets over the front
// document's graphics and InDesign's seven translations, then, run by run, each graphic's own
// requests (its layer and profile, and what the bulk answers left open) sent together, and its
// record filled, completed from the picture file on disk.
//
// Transfer type 0 reads every graphic into freshly allocated lists, in InDesign's order, the
// display list an unfiltered copy. Transfer type 1 first finds the picture in the full list
// (nothing is asked for one it does not hold) and re-reads it into that record and its
// display copy. The progress bar moves at every third record; the table shows the records
// read so far as time passes (ProgressPacing), not by a count of records. No spinner, no
// count texts. Sizes are 64-bit. The runs' own requests are asked one after the other on a
// thread of their own from the start, while the records of the runs answered are made: the
// glue must reach InDesign from any thread (not through a table served by the thread the scan
// runs on).

#include "browser/core/ScanProgress.h"
#include "indesign/common/InDesignRequests.h"

#include <QString>

class DocumentScan6 {
public:
    static constexpr qint64 kAllGraphics = 0;
    static constexpr qint64 kOnePicture = 1;

    // The glue must outlive the scan.
    DocumentScan6(indesign::InDesignRequests& glue, ScanProgress& progress);

    // Any other transfer type does nothing.
    void TraverseImages(qint64 pictureID, qint64 transferType);

private:
    void traverseAllGraphics(const QString& indesignPath);
    void traverseOnePicture(const QString& indesignPath, qint64 pictureID);

    indesign::InDesignRequests& glue_;
    ScanProgress& progress_;
};
