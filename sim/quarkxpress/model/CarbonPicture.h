#pragma once

// What the Carbon-era kits' hosts also keep of a picture: a link status only they report (the
// file in use, no access, cannot be opened, of the wrong type, or its XTension missing), the
// one-bit flag of its box record, the EPS information its import recorded and whether the
// project kept the picture's preview.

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

struct CarbonPictureFacts {
    std::optional<CarbonLinkStatus> linkStatus; // none: the status from the disk
    bool oneBit = false;
    std::optional<EPSInformation> eps;
    bool previewKept = true; // false: the project holds no preview until the host redraws one
    bool operator==(const CarbonPictureFacts&) const = default;
};

} // namespace sim::quarkxpress
