#pragma once

// Resolutions from a picture's pixels and the size it is placed at.
//
//   native size (points) = placed size / (|scale| / 100)
//   actual ppi           = pixels / (native size / 72)
//   effective ppi        = pixels / (placed size / 72)
//
// each worked out across and down. Rotation does not enter: the placed size is measured along
// the graphic's own edges.

#include <QSize>
#include <QSizeF>

#include <optional>

namespace sim::indesign {

struct Ppi {
    double horizontal = 0;
    double vertical = 0;
    bool operator==(const Ppi&) const = default;
};

// Nothing when a size is not above zero or a scale is zero (a negative scale is a flip).
std::optional<Ppi> actualPpi(QSize pixels, QSizeF placedPoints, double scaleX, double scaleY);
std::optional<Ppi> effectivePpi(QSize pixels, QSizeF placedPoints);

} // namespace sim::indesign
