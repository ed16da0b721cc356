#pragma once

// The full and the display list's records made on a thread of their own as soon as a scan
// knows how many graphics there are: mapping a large document's lists takes about as long as
// reading the rest of its host's answers, which the scan does meanwhile. Going before the
// records are taken waits for them to be made.

#include "browser/core/PictureLists.h"

#include <future>
#include <utility>

class PictureListsAhead {
public:
    explicit PictureListsAhead(qint64 recordCount);

    // Waits for the records, then makes them the lists (InitializePictureListsInMemory): noErr,
    // or why there are none, the lists held before then staying. Once only.
    OSErr initializeLists();

private:
    std::future<std::pair<OSErr, PictureListRecords>> records_;
};
