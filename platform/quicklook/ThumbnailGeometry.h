#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

namespace quicklook {

// The size of source fitted within bound keeping its proportions, never larger than source
// and at least one pixel each way. Empty when either size is empty.
QSize fittedSize(QSize source, QSize bound);

// The largest size of source's proportions within bound, for pictures drawn at any size
// (pages, vector art); at least one pixel each way. Empty when either size is empty.
QSize filledSize(QSizeF source, QSize bound);

// The image scaled down smoothly to fit bound; an image that fits is returned unchanged.
QImage scaledToFit(const QImage& image, QSize bound);

} // namespace quicklook
