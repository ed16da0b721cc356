/*
 * Paints and measures a list's cells, choosing for each between the style's drawing and a drawing
 * callback. Painting and measuring both first ask for a draw record; a cell with no owner role, or
 * a delegate with no callback, yields none and goes the style's way. A row height above 0 replaces
 * the height found either way.
 */
#include "sim/quarkxpress/host/xd/ListCellDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace sim::quarkxpress {

namespace {

// Bottom and right are exclusive, unlike QRect's own bottom() and right(): x 10, y 20, 100 wide
// and 16 high gives top 20, left 10, bottom 36, right 110.
xtrect xtRectOf(const QRect& rect)
{
    return { std::int16_t(rect.top()), std::int16_t(rect.left()),
        std::int16_t(rect.top() + rect.height()), std::int16_t(rect.left() + rect.width()) };
}

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

ListCellDelegate::ListCellDelegate(QObject* parent, std::int16_t item, CellDrawer drawer)
    : QStyledItemDelegate(parent)
    , item_(item)
    , drawer_(std::move(drawer))
{
}

std::optional<xdcelldrawrec> ListCellDelegate::ownerDrawn(const QModelIndex& index,
    std::int16_t action, const QRect& cell, const QRect& visible, QByteArray& data) const
{
    const QVariant owner = index.data(kOwnerDrawnOwnerRole);
    if (!drawer_ || !owner.isValid())
        return std::nullopt;
    // The record points into these bytes, so they sit in the caller's array, which must stay
    // unchanged until the drawing callback has returned.
    data = index.data(kOwnerDrawnDataRole).toByteArray();
    xdcelldrawrec record {};
    record.size = sizeof record;
    record.action = action;
    record.item = item_;
    record.owner = owner.toUInt();
    record.data = data.constData();
    record.datasize = std::int32_t(data.size());
    record.rect = xtRectOf(cell);
    record.visible = xtRectOf(visible);
    return record;
}

void ListCellDelegate::paintOwnerDrawn(
    QPainter* painter, const QStyleOptionViewItem& cell, xdcelldrawrec& record) const
{
    styleOf(cell)->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    record.selected = (cell.state & QStyle::State_Selected) ? 1 : 0;
    // The callback gets the view's own painter, so its changes to pen, clip or transform must be
    // undone before the next cell. The clip is the whole cell, wider than the record's rectangle
    // when an inset is set.
    painter->save();
    painter->setClipRect(cell.rect);
    drawer_(record, painter);
    painter->restore();
}

void ListCellDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    QByteArray data;
    if (std::optional<xdcelldrawrec> record
        = ownerDrawn(index, XD_CELL_DRAW, option.rect.adjusted(inset_, 0, -inset_, 0),
            view ? view->viewport()->rect() : option.rect, data)) {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        paintOwnerDrawn(painter, cell, *record);
        return;
    }
    if (inset_ == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QStyle* style = styleOf(cell);
    // The highlight fills the cell; only its contents move in.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    QStyleOptionViewItem contents = cell;
    contents.rect = cell.rect.adjusted(inset_, 0, -inset_, 0);
    // The background and focus belong to the whole cell; left on, they would be drawn again around
    // the narrowed contents.
    contents.backgroundBrush = Qt::NoBrush;
    contents.state &= ~QStyle::State_HasFocus;
    painter->save();
    painter->setClipRect(cell.rect);
    style->drawControl(QStyle::CE_ItemViewItem, &contents, painter, cell.widget);
    painter->restore();
}

QSize ListCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QByteArray data;
    // Measuring starts from an empty rectangle, and the size is read back from it. If the callback
    // doesn't handle the record, the style's size below is used.
    if (std::optional<xdcelldrawrec> record
        = ownerDrawn(index, XD_CELL_MEASURE, QRect(), QRect(), data)) {
        if (drawer_(*record, nullptr)) {
            const QSize measured(
                record->rect.right - record->rect.left, record->rect.bottom - record->rect.top);
            return rowHeight_ > 0 ? QSize(measured.width(), rowHeight_) : measured;
        }
    }
    // With inset 4 and row height 20, a style size of 60 by 17 becomes 68 by 20.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += 2 * inset_;
    if (rowHeight_ > 0)
        size.setHeight(rowHeight_);
    return size;
}

} // namespace sim::quarkxpress
