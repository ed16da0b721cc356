#pragma once

// What the host learns from a picture file itself: its format (from its first bytes, not its
// name), the type name a link reports for it, and its size in pixels.

#include "sim/indesign/model/Document.h"

#include <QSize>
#include <QString>

#include <optional>

namespace sim::indesign {

enum class PictureFormat { unknown, jpeg, tiff, png, gif, bmp, webp, psd, eps, pdf };

PictureFormat detectPictureFormat(const QString& path);

// The link type name of a file of that format ("JPEG", "TIFF", "EPS" …); for an unknown
// format the file's extension in capitals.
QString linkTypeName(PictureFormat format, const QString& path);

// The kind of graphic a file of that format is placed as.
GraphicKind graphicKindFor(PictureFormat format);

// Size of the page PDF files fall back to when their media box cannot be read (US Letter).
inline constexpr QSize kDefaultPdfPageSize { 612, 792 };

// Pixels of a raster file; for EPS and PDF files the bounding or media box in points, that is
// pixels at 72 per inch. Nothing when the file cannot be read or holds no plausible size.
std::optional<QSize> readPixelSize(const QString& path);

} // namespace sim::indesign
