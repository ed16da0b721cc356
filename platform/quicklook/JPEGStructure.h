#pragma once

// What a JPEG file's markers tell before it is decoded: its frame, and whether the file looks
// whole. A decoder would accept a file cut short (it pads the missing rows with grey) and
// would spend memory and time on a frame built to exhaust them; both are refused first.

#include <QByteArrayView>
#include <QSize>

#include <optional>

namespace quicklook {

struct JPEGFrame {
    QSize size;
    int components = 0;
    bool progressive = false;
    qsizetype firstScanOffset = 0; // where the first scan's marker lies
};

// Empty when the markers up to the first scan cannot be walked or no frame precedes it.
std::optional<JPEGFrame> readJPEGFrame(QByteArrayView data);

// Whether decoding the data stays within the limits for reduced decoding: plausible
// dimensions, an end-of-image marker after the first scan, and for a progressive frame (whose
// coefficients are held at full size) a bounded size and number of scans.
bool isJPEGSafeToDecode(QByteArrayView data);

} // namespace quicklook
