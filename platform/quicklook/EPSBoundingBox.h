#pragma once

// The bounding box an EPS file declares in its comments, in points.

#include <QByteArrayView>
#include <QRectF>

#include <optional>

namespace quicklook {

// From "%%HiResBoundingBox:" or else "%%BoundingBox:" at the start of a line of the header;
// a box declared "(atend)" is looked up in the trailer (its last declaration counts). Empty
// when there is none, or it is not four numbers giving a positive size of at most
// kMaxBoundingBoxSide each way.
std::optional<QRectF> parseBoundingBox(QByteArrayView header, QByteArrayView trailer);

inline constexpr double kMaxBoundingBoxSide = 200000.0;

} // namespace quicklook
