/*
 * Sets the highlight colour on a copy of the style option, then lets the base delegate draw the
 * cell.
 */
#include "browser/views/CellHilite.h"

#include <QPainter>

QColor CellHilite::highlightColor()
{
    return QColor::fromHsvF(0.6f, 1, 1, 1);
}

void CellHilite::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    cell.palette.setColor(QPalette::Highlight, highlightColor());
    painter->save();
    // Scales the painter's own opacity: from 0.5 it becomes 0.3.
    painter->setOpacity(painter->opacity() * kOpacity);
    QStyledItemDelegate::paint(painter, cell, index);
    painter->restore();
}
