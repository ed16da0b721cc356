/*
 * Fills the widget with a rounded rectangle that has no outline; the corners stay unpainted, so
 * whatever lies behind shows there.
 */
#include "browser/views/TransparentView.h"

#include <QPainter>

QColor TransparentView::backgroundColor()
{
    return QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);
}

void TransparentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}
