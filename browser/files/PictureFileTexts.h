#pragma once

// The texts a record shows for what is read of a picture file or named by the host: the
// format of the host's type name, a TIFF's compression, the camera's exposure, focal length
// and speed.

#include <QString>

#include <optional>

// The host's localized names of the two link types the scan reads more of.
struct LinkTypeNames {
    QString eps;
    QString tiff;
};

struct PictureFormat {
    QString format;
    bool isEPS = false;
    bool isTIFF = false;

    bool operator==(const PictureFormat&) const = default;
};

// The format shown for the host's link type name: the name itself, shortened to "PDF",
// "PICT", "GIF", "InDesign" or "PNG" when it holds "PDF", "PICT Format", "CompuServe GIF",
// "InDesign" or "PNG" (tested in that order); empty without a name. A POSIX path ending in
// ".ai" or ".ait" makes it "Illustrator" or "Illustrator Template" whatever the name.
PictureFormat PictureFormatFromTypeName(
    const std::optional<QString>& typeName, const QString& posixPath, const LinkTypeNames& names);

// A TIFF's format by its compression: uncompressed keeps the format, LZW gives "TIFF LZW",
// JPEG "TIFF JPEG Compressed", any other "TIFF Compressed".
QString TIFFFormatText(const QString& format, quint16 compression);

// "1/250" for 0.004 s. Times of a second or longer are whole seconds ("2 s"); a time of 0 or
// less, or one that is no number, is "-".
QString ExposureTimeText(double seconds);
QString FocalLengthText(qint64 millimetres); // "35 mm"
QString ISOSpeedText(qint64 speed); // "200"
