#pragma once

// The bounding box an EPS file declares in its comments, in points.

#include <QByteArrayView>
#include <QRectF>

#include <optional>

namespace quicklook {

inline constexpr double kMaxBoundingBoxSide = 200000.0;

// Whether a bounding box of this extent (points: upper right minus lower left) describes a
// picture: both sides finite, above 0 and at most kMaxBoundingBoxSide. A reversed box has a
// negative side; a box whose numbers overflowed, an infinite or saturated one. Every reader
// of EPS comments decides with this which boxes give a size.
bool isValidBoundingBoxSize(double width, double height);

// Whether a resolution worked out from a bounding box (dots per inch) is one to show: finite
// and above 0. Image data widths that overflow or are negative give none.
bool isValidResolution(double dotsPerInch);

// From "%%HiResBoundingBox:" or else "%%BoundingBox:" at the start of a line of the header;
// a box declared "(atend)" is looked up in the trailer (its last declaration counts). Empty
// when there is none, or it is not four numbers giving a valid size.
std::optional<QRectF> parseBoundingBox(QByteArrayView header, QByteArrayView trailer);

} // namespace quicklook
