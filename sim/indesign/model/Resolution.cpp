/*
 * Divides pixels by inches on each axis, once both functions have turned away sizes from which no
 * resolution follows.
 */
#include "sim/indesign/model/Resolution.h"

#include <cmath>

namespace sim::indesign {

namespace {

constexpr double kPointsPerInch = 72.0;

bool positive(QSize pixels, QSizeF points)
{
    return pixels.width() > 0 && pixels.height() > 0 && points.width() > 0 && points.height() > 0;
}

} // namespace

std::optional<Ppi> actualPpi(QSize pixels, QSizeF placedPoints, double scaleX, double scaleY)
{
    if (!positive(pixels, placedPoints) || scaleX == 0 || scaleY == 0)
        return std::nullopt;
    // 600 pixels placed 144 points wide at 50 % have a native width of 288 points, or 4 inches,
    // which gives 150 ppi; effectivePpi gives 300 for the same picture.
    const double nativeWidth = placedPoints.width() / (std::abs(scaleX) / 100.0);
    const double nativeHeight = placedPoints.height() / (std::abs(scaleY) / 100.0);
    return Ppi { pixels.width() / (nativeWidth / kPointsPerInch),
        pixels.height() / (nativeHeight / kPointsPerInch) };
}

std::optional<Ppi> effectivePpi(QSize pixels, QSizeF placedPoints)
{
    if (!positive(pixels, placedPoints))
        return std::nullopt;
    return Ppi { pixels.width() / (placedPoints.width() / kPointsPerInch),
        pixels.height() / (placedPoints.height() / kPointsPerInch) };
}

} // namespace sim::indesign
