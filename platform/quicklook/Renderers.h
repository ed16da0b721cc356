#pragma once

// One renderer per family of formats. Each makes an image of the file that fits within bound
// (pixels), keeping the picture's proportions, or a null image when it cannot. Every renderer
// may run on several threads at once. The outside renderers give up, with a null image, soon
// after stop is requested; the others are quick and finish.

#include "platform/quicklook/PictureFormat.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <stop_token>

namespace quicklook {

using Renderer = QImage (*)(
    const QString& path, PictureFormat format, QSize bound, const std::stop_token& stop);

// JPEG, PNG, TIFF, GIF, BMP and WebP through Qt's image readers, JPEG decoded reduced.
QImage renderWithImageReader(
    const QString& path, PictureFormat format, QSize bound, const std::stop_token& stop);
// The first page of a PDF through Poppler.
QImage renderPDF(
    const QString& path, PictureFormat format, QSize bound, const std::stop_token& stop);
// Ghostscript, else the TIFF preview of a DOS binary EPS.
QImage renderEPS(
    const QString& path, PictureFormat format, QSize bound, const std::stop_token& stop);
// The merged image of a Photoshop file.
QImage renderPSD(
    const QString& path, PictureFormat format, QSize bound, const std::stop_token& stop);
// PICT, Photo CD and Scitex CT through GraphicsMagick.
QImage renderWithGraphicsMagick(
    const QString& path, PictureFormat format, QSize bound, const std::stop_token& stop);

// Null for Unknown.
Renderer rendererFor(PictureFormat format);

// Whether the format is drawn by an outside renderer (Ghostscript, Poppler, GraphicsMagick),
// which may take seconds: EPS, PDF and Illustrator files, PICT, Photo CD and Scitex CT. The
// others are read in-process within a short time.
bool rendersOutside(PictureFormat format);

} // namespace quicklook
