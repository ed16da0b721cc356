/*
 * Presents a TableView's rows to Qt's views as a flat, read-only model. Cells and titles are read
 * from the table on demand, while the row count is the model's own, moved only by rowsInserted and
 * rowsRemoved. Whoever changes the table must therefore report it through these methods.
 */
#include "platform/osa/DataRowsModel.h"

namespace osa {

DataRowsModel::DataRowsModel(const TableView& table, QObject* parent)
    : QAbstractTableModel(parent)
    , table_(table)
    , shownRows_(table.rowCount())
{
}

int DataRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows_;
}

int DataRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant DataRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    // Checked against the table, not shownRows_: the two can differ until a change has been
    // reported.
    if (!index.isValid() || index.row() >= table_.rowCount()
        || index.column() >= table_.columnCount())
        return QVariant();
    return table_.row(index.row()).cells.at(index.column());
}

QVariant DataRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= table_.columnCount())
        return QVariant();
    return table_.columns()[std::size_t(section)].title;
}

void DataRowsModel::rowsInserted(int first, int count)
{
    // Qt takes the last row inclusively: two rows at 3 are 3 to 4. So count must be at least 1.
    // The count changes between begin and end, as views expect.
    beginInsertRows(QModelIndex(), first, first + count - 1);
    shownRows_ += count;
    endInsertRows();
}

void DataRowsModel::rowsRemoved(int first, int count)
{
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    shownRows_ -= count;
    endRemoveRows();
}

void DataRowsModel::rowChanged(int row)
{
    // Without columns the last one would be -1; max holds it at 0.
    emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
}

void DataRowsModel::columnTitleChanged(int column)
{
    emit headerDataChanged(Qt::Horizontal, column, column);
}

} // namespace osa
