#pragma once

// How the host draws a box, in its window and when it exports a box as a picture file: the
// picture scaled, rotated and clipped to the box, a grey placeholder naming the picture when
// its file cannot be drawn, and a cross in an empty picture box.

#include "sim/quarkxpress/model/Project.h"

#include <QImage>

class QPainter;

namespace sim::quarkxpress {

// The picture's file drawn at a size in pixels; null when it cannot be drawn (no file, a
// missing or unreadable one).
QImage pictureImage(const Picture& picture, QSize pixels);

// Draws the box into target (the box's bounds in the painter's coordinates), with the
// picture drawn by pictureImage, or null for the placeholder.
void paintBox(QPainter& painter, const QRectF& target, const Box& box, const QImage& picture);

// The box alone, one pixel per point (each side from 1 to 4096 pixels).
QImage renderBoxImage(const Box& box);

} // namespace sim::quarkxpress
