/*
 * Draws a file-kind icon in the middle of a cell, or a page with a short format label when there
 * is no icon. Each draw asks iconFor, which looks in the icons kept by extension before it calls
 * the loader, and remembers paths that gave none.
 */
#include "browser/thumbnails/KindIconThumbnails.h"

#include "platform/launchservices/DefaultApplication.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <algorithm>

namespace {

// The icon fills this share of the cell's shorter side.
constexpr qreal kIconShare = 0.7;

void drawPage(QPainter& painter, const QRectF& area, const QString& label)
{
    const qreal height = area.height();
    // An area 100 high gives a page 78 wide with a fold of about 22.
    const qreal width = height * 0.78;
    const QRectF page(area.center().x() - width / 2, area.top(), width, height);
    const qreal fold = width * 0.28;
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawPath(outline);
    painter.drawLine(
        QPointF(page.right() - fold, page.top()), QPointF(page.right() - fold, page.top() + fold));
    painter.drawLine(
        QPointF(page.right() - fold, page.top() + fold), QPointF(page.right(), page.top() + fold));
    if (label.isEmpty())
        return;
    QFont font = painter.font();
    font.setBold(true);
    // A page 70 high gets 14-pixel text; one 20 high would get 4 and is raised to 6.
    font.setPixelSize(std::max(6, int(height / 5)));
    painter.setFont(font);
    painter.setPen(QColor(70, 110, 170));
    painter.drawText(page.adjusted(1, fold, -1, -1), Qt::AlignCenter, label);
}

} // namespace

KindIconThumbnails::KindIconThumbnails(IconLoader loader)
    : loader_(loader ? std::move(loader) : IconLoader(launchservices::iconForFile))
{
}

QIcon KindIconThumbnails::iconFor(const picinfo& record)
{
    // Lower case makes "JPG" and "jpg" share one icon. Files without an extension share one entry
    // too.
    const QString extension = QFileInfo(record.posixPath).suffix().toLower();
    const auto found = iconsByExtension_.constFind(extension);
    if (found != iconsByExtension_.constEnd())
        return *found;
    // Checked after the kept icons, so a picture whose file is gone still shows its kind's icon if
    // another file supplied it.
    if (!record.hasDiskFile || unknownPaths_.contains(record.posixPath))
        return {};
    const QIcon icon = loader_(record.posixPath);
    // A missing file says nothing about its kind: the next file of that kind is asked.
    if (icon.isNull())
        unknownPaths_.insert(record.posixPath);
    else
        iconsByExtension_.insert(extension, icon);
    return icon;
}

void KindIconThumbnails::draw(QPainter& painter, const QRectF& cell, const picinfo& record)
{
    // A cell of 100 by 60 gives a side of 42. Below 4 nothing is drawn.
    const qreal side = std::min(cell.width(), cell.height()) * kIconShare;
    if (side < 4)
        return;
    const QRectF area(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPixmap pixmap = iconFor(record).pixmap(area.size().toSize());
    if (!pixmap.isNull())
        painter.drawPixmap(area.toAlignedRect(), pixmap);
    else
        drawPage(painter, area, record.format.left(4).toUpper());
    painter.restore();
}

DrawOneThumbnail KindIconThumbnails::drawer()
{
    // The function holds a plain pointer to this object, which must outlive it.
    return [this](QPainter& painter, const QRectF& cell, const picinfo& record) {
        draw(painter, cell, record);
    };
}
