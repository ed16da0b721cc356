#pragma once

// One renderer per family of formats. Each makes an image of the file that fits within bound
// (pixels), keeping the picture's proportions, or a null image when it cannot. Every renderer
// may run on several threads at once.

#include "platform/quicklook/PictureFormat.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace quicklook {

using Renderer = QImage (*)(const QString& path, PictureFormat format, QSize bound);

// JPEG, PNG, TIFF, GIF, BMP and WebP through Qt's image readers, JPEG decoded reduced.
QImage renderWithImageReader(const QString& path, PictureFormat format, QSize bound);
// The first page of a PDF through Poppler.
QImage renderPDF(const QString& path, PictureFormat format, QSize bound);
// Ghostscript, else the TIFF preview of a DOS binary EPS.
QImage renderEPS(const QString& path, PictureFormat format, QSize bound);
// The merged image of a Photoshop file.
QImage renderPSD(const QString& path, PictureFormat format, QSize bound);
// PICT, Photo CD and Scitex CT through GraphicsMagick.
QImage renderWithGraphicsMagick(const QString& path, PictureFormat format, QSize bound);

// Null for Unknown.
Renderer rendererFor(PictureFormat format);

} // namespace quicklook
