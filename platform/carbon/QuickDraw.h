#pragma once

// QuickDraw's colours and graphics ports: a GrafPtr is a QPainter drawing into an image or a
// widget, so a host can draw into the port an XTension hands it.

#include "platform/carbon/MacTypes.h"

#include <QColor>

class QPainter;

struct RGBColor {
    UInt16 red = 0;
    UInt16 green = 0;
    UInt16 blue = 0;
    bool operator==(const RGBColor&) const = default;
};

using GrafPtr = struct OpaqueGrafPtr*;

GrafPtr PortOfPainter(QPainter* painter);
QPainter* PainterOfPort(GrafPtr port);

QColor QColorOfRGBColor(const RGBColor& color);
