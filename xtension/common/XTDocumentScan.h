#pragma once

// The XTensions' document scan (TableController's TraverseImages:withTransferType:): the
// picture boxes of the host's current layout become picture records, completed from the
// picture files on disk. A session takes it as its BrowserHost's traverseImages.
//
// Transfer type 0 lists every picture box that is neither empty nor a drop shadow: those of
// the master spreads from the third on (every layer), then, page by page, those on each page
// and on the pasteboard beside it (visible layers), into freshly allocated lists, the display
// list an unfiltered copy. The lists are allocated for the boxes counted first and grow when
// the host then gives more. Transfer type 1 re-reads the first full-list record of the box
// and its display copy.
//
// Status codes are the XTensions' (kXTensionStatusProfile). Host requests are made on the
// main thread; the records are completed and their picture files read on other threads
// meanwhile (XTScanCompletion). The layout view's master pages switch is restored before the
// records are filled.

#include "browser/core/ScanProgress.h"
#include "browser/prefs/GlobalsAccess.h"
#include "xtension/common/XTHost.h"

#include <vector>

struct PictureFileOptions;

namespace xtension {

class XTDocumentScan : private GlobalsAccess {
public:
    static constexpr qint64 kAllBoxes = 0;
    static constexpr qint64 kOneBox = 1;

    XTDocumentScan(const XTHost& host, ScanProgress& progress);

    // Any other transfer type does nothing.
    void TraverseImages(qint64 boxID, qint64 transferType);

    // The picture boxes of the master spreads and spreads on visible layers that are neither
    // empty nor drop shadows.
    std::int32_t GetNumberOfDocPictures() const;

private:
    struct ListedBox;

    std::vector<ListedBox> listBoxes() const;
    void traverseAllBoxes();
    void traverseOneBox(qint64 boxID);
    bool isListedPictureBox(boxid box) const;
    PictureFileOptions fileOptions() const;

    const XTHost& host_;
    ScanProgress& progress_;
};

} // namespace xtension
