/*
 * Draws a box and its picture, to a painter or to an image of its own. pictureRect is the shared
 * measure: renderBoxImage uses it to choose how many pixels to ask pictureImage for, and paintBox
 * uses it again to place the result. A null picture is a normal input to paintBox and brings up
 * the placeholder.
 */
#include "sim/quarkxpress/model/BoxImage.h"

#include "platform/quicklook/QLThumbnail.h"
#include "sim/quarkxpress/model/LinkStatus.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sim::quarkxpress {

namespace {

constexpr int kLargestSide = 4096;

QString pictureName(const Picture& picture)
{
    return picture.source == PictureSource::pasted ? QStringLiteral("No Disk File")
                                                   : QFileInfo(picture.path).fileName();
}

// The picture's place in the box at its scale, before rotation.
QRectF pictureRect(const QRectF& target, const Box& box, const Picture& picture)
{
    // Units of the target per point of the box; a box under 1 point counts as 1, so nothing is
    // divided by zero. With a box 200 wide in a target 400 wide, a picture of 300 at 50% is drawn
    // 300 wide.
    const double sx = target.width() / std::max(box.bounds.width(), 1.0);
    const double sy = target.height() / std::max(box.bounds.height(), 1.0);
    return { target.topLeft(),
        QSizeF(picture.size.width() * std::abs(box.scaleX) / 100 * sx,
            picture.size.height() * std::abs(box.scaleY) / 100 * sy) };
}

} // namespace

QImage pictureImage(const Picture& picture, QSize pixels)
{
    if (picture.source == PictureSource::pasted || linkStatus(picture) == LinkStatus::missing
        || pixels.isEmpty())
        return {};
    return QLThumbnailImageCreate(picture.path, pixels);
}

void paintBox(QPainter& painter, const QRectF& target, const Box& box, const QImage& picture)
{
    painter.save();
    // Clipped before the rotation, so the clip stays the upright box while the picture turns
    // inside it.
    painter.setClipRect(target);
    painter.fillRect(target, Qt::white);
    if (box.kind == BoxKind::picture && !box.picture) {
        painter.setPen(QPen(Qt::darkGray, 1));
        painter.drawLine(target.topLeft(), target.bottomRight());
        painter.drawLine(target.topRight(), target.bottomLeft());
    } else if (box.picture) {
        const QRectF place = pictureRect(target, box, *box.picture);
        // Turns about the picture's own centre. QPainter counts clockwise, hence the minus for an
        // angle that counts the other way.
        painter.translate(place.center());
        painter.rotate(-box.angle);
        painter.translate(-place.center());
        if (!picture.isNull()) {
            painter.drawImage(place, picture);
        } else {
            painter.fillRect(place, QColor(0xd8, 0xd8, 0xd8));
            painter.setPen(Qt::darkGray);
            painter.drawText(place, Qt::AlignCenter | Qt::TextWordWrap, pictureName(*box.picture));
        }
    }
    painter.restore();
}

QImage renderBoxImage(const Box& box)
{
    // A width of 0.3 becomes 1 pixel and one of 5000 becomes 4096; pictureRect then shrinks the
    // picture by the same ratio.
    const QSize size(std::clamp(int(std::lround(box.bounds.width())), 1, kLargestSide),
        std::clamp(int(std::lround(box.bounds.height())), 1, kLargestSide));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QImage picture;
    if (box.picture) {
        const QRectF place = pictureRect(QRectF(QPointF(), QSizeF(size)), box, *box.picture);
        picture = pictureImage(*box.picture,
            QSize(std::clamp(int(std::lround(place.width())), 1, kLargestSide),
                std::clamp(int(std::lround(place.height())), 1, kLargestSide)));
    }
    QPainter painter(&image);
    paintBox(painter, QRectF(QPointF(), QSizeF(size)), box, picture);
    return image;
}

} // namespace sim::quarkxpress
