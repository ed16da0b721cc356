#pragma once

// Draws an XD list's cells at the row height and content inset the XTension set, the
// selection and focus across the whole cell as before. A cell whose meta-list holds an
// owner-drawn entry is measured and drawn by the drawing procedure, over the selection.

#include "platform/xtkit/xtcarbon.h"

#include <QStyledItemDelegate>

#include <functional>

namespace sim::quarkxpress {

// The roles an owner-drawn cell keeps its entry's owner and bytes under.
inline constexpr int kOwnerDrawnOwnerRole = Qt::UserRole + 40;
inline constexpr int kOwnerDrawnDataRole = Qt::UserRole + 41;

// Runs the drawing procedure for the record (painter null when measuring); false when no
// procedure handled it.
using CellDrawer = std::function<bool(xdcelldrawrec& record, QPainter* painter)>;

class ListCellDelegate final : public QStyledItemDelegate {
public:
    ListCellDelegate(QObject* parent, std::int16_t item, CellDrawer drawer);

    int rowHeight() const { return rowHeight_; }
    int inset() const { return inset_; }
    void setRowHeight(int height) { rowHeight_ = height; }
    void setInset(int inset) { inset_ = inset; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The record of an owner-drawn cell; none for other cells or without a procedure.
    std::optional<xdcelldrawrec> ownerDrawn(const QModelIndex& index, std::int16_t action,
        const QRect& cell, const QRect& visible, QByteArray& data) const;
    void paintOwnerDrawn(
        QPainter* painter, const QStyleOptionViewItem& cell, xdcelldrawrec& record) const;

    std::int16_t item_;
    CellDrawer drawer_;
    int rowHeight_ = 0; // 0: the style's own height
    int inset_ = 0;
};

} // namespace sim::quarkxpress
