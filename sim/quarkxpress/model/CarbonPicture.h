#pragma once

// What the Carbon-era kits' hosts also keep of a picture: a link status only they report (the
// file in use, no access, cannot be opened, of the wrong type, or its XTension missing), the
// one-bit flag of its box record, the EPS information its import recorded and whether the
// project kept the picture's preview.

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace sim::quarkxpress {

// The statuses beside those worked out from the disk, with the codes of those kits.
enum class CarbonLinkStatus : qint16 {
    inUse = 3,
    noAccess = 4,
    cantOpen = 5,
    wrongType = 6,
    xtMissing = 8,
};

struct EPSInformation {
    quint32 dcsFlags = 0; // 0x40 plates of CMYK, 0x80 of more channels
    qint32 previewOffset = 0; // a binary EPS's preview section; 0 for none
    qint32 previewLength = 0;
    QStringList fonts;
    QStringList colors;
    bool operator==(const EPSInformation&) const = default;
};

// The placement fields of those kits' box records that no other kit has: the picture flags
// besides the print flag (which is the box's), the two values before the geometry, the skew and
// the offsets, and the box flags. A box imported anew keeps them, as the host's boxes do.
struct CarbonPlacement {
    quint16 pictureFlags = 0;
    qint16 mode = 1;
    qint32 shade = 0x10000; // 16.16
    qint32 skew = 0; // 16.16
    qint32 offsetH = 0; // 16.16 points
    qint32 offsetV = 0;
    quint16 boxFlags = 0;
    bool operator==(const CarbonPlacement&) const = default;
};

struct CarbonPictureFacts {
    std::optional<CarbonLinkStatus> linkStatus; // none: the status from the disk
    bool oneBit = false;
    std::optional<EPSInformation> eps;
    bool previewKept = true; // false: the project holds no preview until the host redraws one
    // the picture-file record last written to the box: the host's own fields of it are kept
    // (not saved with the project)
    QByteArray fileRecord;
    bool operator==(const CarbonPictureFacts&) const = default;
};

} // namespace sim::quarkxpress
