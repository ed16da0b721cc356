#pragma once

// A text cell drawn at reduced opacity, with its own highlight colour for selected rows.

#include <QStyledItemDelegate>

class CellHilite : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr qreal kOpacity = 0.6;
    // Hue 0.6, full saturation and brightness.
    static QColor highlightColor();

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};
