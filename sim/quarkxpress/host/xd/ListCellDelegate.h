#pragma once

// Draws an XD list's cells at the row height and content inset the XTension set, the
// selection and focus across the whole cell as before.

#include <QStyledItemDelegate>

namespace sim::quarkxpress {

class ListCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int rowHeight() const { return rowHeight_; }
    int inset() const { return inset_; }
    void setRowHeight(int height) { rowHeight_ = height; }
    void setInset(int inset) { inset_ = inset; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int rowHeight_ = 0; // 0: the style's own height
    int inset_ = 0;
};

} // namespace sim::quarkxpress
