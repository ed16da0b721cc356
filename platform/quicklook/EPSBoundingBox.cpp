/*
 * Finds the bounding box that an EPS file declares in its comments, given its header and trailer
 * as text. The high-resolution comment is tried before the plain one; for either, the value is
 * looked up, followed into the trailer if need be, and turned into a rectangle. Nothing is
 * returned unless it is four finite numbers that make a box of valid size.
 */
#include "platform/quicklook/EPSBoundingBox.h"

#include <QByteArray>
#include <QList>

#include <cmath>

namespace quicklook {

namespace {

// The rest of the line after the first (or last) comment of that name that starts a line.
std::optional<QByteArrayView> commentValue(QByteArrayView text, QByteArrayView name, bool last)
{
    std::optional<QByteArrayView> found;
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        // A name in the middle of a line is passed over; CR and LF both end a line.
        if (at > 0 && text[at - 1] != '\n' && text[at - 1] != '\r')
            continue;
        qsizetype end = at + name.size();
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        found = text.sliced(at + name.size(), end - at - name.size()).trimmed();
        if (!last)
            break;
    }
    return found;
}

std::optional<QRectF> boxFrom(QByteArrayView value)
{
    const QList<QByteArray> fields = value.toByteArray().simplified().split(' ');
    if (fields.size() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = fields[i].toDouble(&ok);
        if (!ok || !std::isfinite(v[i]))
            return std::nullopt;
    }
    // Opposite corners: "10 20 110 220" is 100 by 200. Corners in reverse order give a negative
    // side and are refused.
    const QRectF box(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
    if (!isValidBoundingBoxSize(box.width(), box.height()))
        return std::nullopt;
    return box;
}

std::optional<QRectF> declaredBox(
    QByteArrayView header, QByteArrayView trailer, QByteArrayView name)
{
    const std::optional<QByteArrayView> value = commentValue(header, name, false);
    if (!value)
        return std::nullopt;
    // The header defers to the trailer, where the last such comment counts.
    if (*value == "(atend)") {
        const std::optional<QByteArrayView> atEnd = commentValue(trailer, name, true);
        return atEnd ? boxFrom(*atEnd) : std::nullopt;
    }
    return boxFrom(*value);
}

} // namespace

bool isValidBoundingBoxSize(double width, double height)
{
    const auto validSide = [](double side) {
        return std::isfinite(side) && side > 0 && side <= kMaxBoundingBoxSide;
    };
    return validSide(width) && validSide(height);
}

bool isValidResolution(double dotsPerInch)
{
    return std::isfinite(dotsPerInch) && dotsPerInch > 0;
}

std::optional<QRectF> parseBoundingBox(QByteArrayView header, QByteArrayView trailer)
{
    // A high-resolution box that is present but unusable also falls through to the plain one.
    if (auto box = declaredBox(header, trailer, "%%HiResBoundingBox:"))
        return box;
    return declaredBox(header, trailer, "%%BoundingBox:");
}

} // namespace quicklook
