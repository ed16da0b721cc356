/*
 * Frames a thumbnail as a small sheet of paper. The space for margin, border and shadow is taken
 * off the bound first and the picture is fitted into the rest; then shadow, page and picture are
 * painted in that order, each over the last.
 */
#include "platform/quicklook/IconFrame.h"

#include "platform/quicklook/ThumbnailGeometry.h"

#include <QPainter>

#include <algorithm>

namespace quicklook {

namespace {

constexpr int kSmallestFramedSide = 16;

} // namespace

QImage iconModeImage(const QImage& thumbnail, QSize bound)
{
    if (thumbnail.isNull() || std::min(bound.width(), bound.height()) < kSmallestFramedSide)
        return scaledToFit(thumbnail, bound);
    const int shorter = std::min(bound.width(), bound.height());
    const int margin = std::max(1, shorter / 40); // white page around the picture
    const int shadow = std::max(2, shorter / 32);
    // The 2 is the border, one pixel on either side. A bound of 128 by 128 has margin 3 and shadow
    // 4, which leaves 128 - 6 - 2 - 4 = 116 pixels for the picture.
    const QSize room(
        bound.width() - 2 * margin - 2 - shadow, bound.height() - 2 * margin - 2 - shadow);
    const QImage picture = scaledToFit(thumbnail, room);
    const QRect page(0, 0, picture.width() + 2 * margin + 2, picture.height() + 2 * margin + 2);

    QImage icon(page.size() + QSize(shadow, shadow), QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setPen(Qt::NoPen);
    // Nested copies of the page, offset, darken towards the inside: a soft edge.
    const QRect shadowPage = page.translated(shadow, shadow);
    // The opacity is shared out among the layers: a shadow of 4 gives four layers of alpha 22,
    // which add up towards the middle.
    painter.setBrush(QColor(0, 0, 0, std::max(1, 90 / shadow)));
    for (int inset = 0; inset < shadow; ++inset)
        painter.drawRect(shadowPage.adjusted(inset, inset, -inset, -inset));
    painter.setBrush(Qt::white);
    painter.setPen(QColor(150, 150, 150));
    // An outline one pixel wide reaches one pixel beyond its rectangle to the right and below,
    // hence the -1.
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    painter.drawImage(margin + 1, margin + 1, picture);
    painter.end();
    return icon;
}

} // namespace quicklook
