/*
 * Passes painters through as graphics ports by pointer cast, without taking ownership, and hands
 * 16-bit colour channels to Qt unscaled.
 */
#include "platform/carbon/QuickDraw.h"

GrafPtr PortOfPainter(QPainter* painter)
{
    return reinterpret_cast<GrafPtr>(painter);
}

QPainter* PainterOfPort(GrafPtr port)
{
    return reinterpret_cast<QPainter*>(port);
}

QColor QColorOfRGBColor(const RGBColor& color)
{
    return QColor::fromRgba64(color.red, color.green, color.blue);
}
