#pragma once

// What the host's picture codes and numbers mean in a picture record: file type codes as
// format texts, colour space codes as their names, 16.16 fixed-point numbers, dates in
// seconds since 1904 and the effective resolution of a scaled picture.

#include "platform/xtkit/xtkit.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace xtension {

struct PictureTypeFormat {
    QString format;
    bool isEPS = false;
    bool isTIFF = false;

    bool operator==(const PictureTypeFormat&) const = default;
};

// '..CT' "CT", '8BPS' "Photoshop", 'EPSF' and 'EPSP' "EPS", 'GIFf' "GIF", 'JPEG' "JPEG",
// 'PICT' "PICT", 'PNGf' "PNG", 'TIFF' "TIFF", 'pcd!' "Photo CD"; any other code is written as
// the system writes a type code ("'PDF '").
PictureTypeFormat PictureFormatFromFileType(std::uint32_t fileType);

// "RGB", "CMYK", "CIELAB D50", "HSB", "Grayscale", "DeviceN", "CIE XYZ", "Hexachrome";
// nothing for any other code.
std::optional<QString> ColorSpaceFromCode(std::uint32_t code);

double FixedToFloat64(XTFixed value);
// The nearest whole number (halves up) of a 16.16 number, or of the difference of two.
qint64 FixedToWholeNumber(qint64 value);

QDateTime DateFromSeconds1904(std::int64_t seconds);

// The resolution the picture prints at: its resolution over the larger of its scales (in
// percent, mirrored or not); 0 without a resolution or when both scales are 0, so no text
// shows a division by 0.
float EffectiveResolution(float resolution, float scaleX, float scaleY);

} // namespace xtension
