#include "sim/quarkxpress/host/xd/ListCellDelegate.h"

#include <QApplication>
#include <QPainter>

namespace sim::quarkxpress {

void ListCellDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (inset_ == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    // The highlight fills the cell; only its contents move in.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    QStyleOptionViewItem contents = cell;
    contents.rect = cell.rect.adjusted(inset_, 0, -inset_, 0);
    contents.backgroundBrush = Qt::NoBrush;
    contents.state &= ~QStyle::State_HasFocus;
    painter->save();
    painter->setClipRect(cell.rect);
    style->drawControl(QStyle::CE_ItemViewItem, &contents, painter, cell.widget);
    painter->restore();
}

QSize ListCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += 2 * inset_;
    if (rowHeight_ > 0)
        size.setHeight(rowHeight_);
    return size;
}

} // namespace sim::quarkxpress
