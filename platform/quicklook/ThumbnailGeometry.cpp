/*
 * Fits sizes into a bound by the tighter of the two sides' ratios, and scales images down to the
 * size so found.
 */
#include "platform/quicklook/ThumbnailGeometry.h"

#include <algorithm>
#include <cmath>

namespace quicklook {

QSize fittedSize(QSize source, QSize bound)
{
    if (source.isEmpty() || bound.isEmpty())
        return {};
    // 4000 × 3000 in 128 × 128 gives 0.032, so 128 × 96; the 1.0 keeps small pictures from
    // growing.
    const double ratio = std::min(
        { double(bound.width()) / source.width(), double(bound.height()) / source.height(), 1.0 });
    const auto side = [ratio](int length, int limit) {
        return std::clamp(int(std::lround(length * ratio)), 1, limit);
    };
    return { side(source.width(), bound.width()), side(source.height(), bound.height()) };
}

QSize filledSize(QSizeF source, QSize bound)
{
    // Written as a negation so that a NaN side is refused too.
    if (!(source.width() > 0 && source.height() > 0) || bound.isEmpty())
        return {};
    const double ratio = std::min(bound.width() / source.width(), bound.height() / source.height());
    const auto side = [ratio](double length, int limit) {
        // Clamped while still a double, as converting a value beyond int's range is undefined.
        return int(std::clamp(std::round(length * ratio), 1.0, double(limit)));
    };
    return { side(source.width(), bound.width()), side(source.height(), bound.height()) };
}

QImage scaledToFit(const QImage& image, QSize bound)
{
    const QSize target = fittedSize(image.size(), bound);
    if (target.isEmpty() || target == image.size())
        return target.isEmpty() ? QImage() : image;
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace quicklook
