#pragma once

// The list table's column header: the columns' titles come from the list model; a click
// names the column by its header item id (601 + column), the sort column carries the
// direction's indicator, and the widths are applied and reported as whole points.

#include "browser/core/ColumnOptions.h"

#include <QHeaderView>

class ListHeader final : public QHeaderView {
    Q_OBJECT

public:
    explicit ListHeader(QWidget* parent = nullptr);

    // The column's indicator shows the order; no other column has one.
    void showSortIndicator(qint64 column, qint64 sortOrder);

    // A width of 0 hides the column (an empty column).
    void applyColumnWidths(const ListColumnWidths& widths);
    ListColumnWidths columnWidths() const;

signals:
    void headerItemClicked(qint64 headerItemID);
    // A column's width changed other than by applyColumnWidths.
    void columnResized();

private:
    bool applyingWidths_ = false;
};
