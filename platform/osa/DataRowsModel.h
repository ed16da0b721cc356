#pragma once

// A table view's data rows as a Qt item model, for the table widget that shows them. It is
// told of every change after the window model made it (WindowWidget forwards them) and keeps
// its own row count in step, so the Qt view never reads a row it was not told of.

#include "platform/osa/Views.h"

#include <QAbstractTableModel>

namespace osa {

class DataRowsModel final : public QAbstractTableModel {
public:
    DataRowsModel(const TableView& table, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);
    void rowChanged(int row);
    void columnTitleChanged(int column);

private:
    const TableView& table_;
    int shownRows_ = 0;
};

} // namespace osa
