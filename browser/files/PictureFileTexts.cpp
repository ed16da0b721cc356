/*
 * Turns the host's type name and the numbers read from a file into the short texts a record shows.
 * Each function depends on its arguments alone and keeps no state that changes. The format text
 * can pass through two of them: the type name gives it first, and a TIFF's compression may then
 * replace it.
 */
#include "browser/files/PictureFileTexts.h"

#include "platform/imageio/TIFFHeader.h"

#include <cmath>
#include <utility>

PictureFormat PictureFormatFromTypeName(
    const std::optional<QString>& typeName, const QString& posixPath, const LinkTypeNames& names)
{
    PictureFormat result;
    if (typeName) {
        // Both flags compare the full name, before it is shortened below, and a later change of
        // the format by the path's ending does not touch them.
        result.isEPS = *typeName == names.eps;
        result.isTIFF = *typeName == names.tiff;
        result.format = *typeName;
        static const std::pair<const char*, const char*> shortNames[] = {
            { "PDF", "PDF" },
            { "PICT Format", "PICT" },
            { "CompuServe GIF", "GIF" },
            { "InDesign", "InDesign" },
            { "PNG", "PNG" },
        };
        // There is no break, so later entries are tested against the text already shortened. "PICT
        // Format" becomes "PICT", which holds none of the entries after it.
        for (const auto& [contained, shortName] : shortNames) {
            if (result.format.contains(QLatin1String(contained)))
                result.format = QLatin1String(shortName);
        }
    }
    if (posixPath.endsWith(QLatin1String(".ai")))
        result.format = QStringLiteral("Illustrator");
    else if (posixPath.endsWith(QLatin1String(".ait")))
        result.format = QStringLiteral("Illustrator Template");
    return result;
}

QString TIFFFormatText(const QString& format, quint16 compression)
{
    switch (compression) {
    case imageio::kTIFFCompressionNone:
        return format;
    case imageio::kTIFFCompressionLZW:
        return QStringLiteral("TIFF LZW");
    case imageio::kTIFFCompressionOldJPEG:
    case imageio::kTIFFCompressionJPEG:
        return QStringLiteral("TIFF JPEG Compressed");
    default:
        return QStringLiteral("TIFF Compressed");
    }
}

QString ExposureTimeText(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        return QStringLiteral("-");
    if (seconds >= 1)
        return QString::asprintf("%.0f s", seconds);
    // The reciprocal is rounded to a whole number: 0.3 s gives 1 / 0.3 = 3.33 and so "1/3".
    return QString::asprintf("1/%.0f", 1 / seconds);
}

QString FocalLengthText(qint64 millimetres)
{
    return QStringLiteral("%1 mm").arg(millimetres);
}

QString ISOSpeedText(qint64 speed)
{
    return QString::number(speed);
}
