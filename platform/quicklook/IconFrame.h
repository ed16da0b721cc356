#pragma once

#include <QImage>
#include <QSize>

namespace quicklook {

// The thumbnail drawn as a page: on white, with a thin grey border and a soft shadow below
// and to the right, the whole fitting within bound. Pictures with transparency show the
// white page through. A bound too small for a frame gives the thumbnail fitted to it.
QImage iconModeImage(const QImage& thumbnail, QSize bound);

} // namespace quicklook
