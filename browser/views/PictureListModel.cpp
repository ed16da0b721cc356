/*
 * Serves the display list to the table by making each cell from its record on request; data() and
 * the cell delegate both get it from cell(). The row count is read live from the list, while the
 * column options, row size and context stay as reload() last read them, apart from a column
 * retitled in between. Since the list can grow without the model being told, rowsShown_ keeps the
 * number of rows already announced, and showAppendedRows() announces the rest.
 */
#include "browser/views/PictureListModel.h"

#include "browser/core/PictureLists.h"
#include "browser/prefs/ViewSettings.h"

#include <QFont>

#include <algorithm>
#include <climits>

int PictureListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(std::min<qint64>(qint64(DisplayPictureListRecords().size()), INT_MAX));
}

int PictureListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kListColumnCount);
}

qint64 PictureListModel::columnOption(int column) const
{
    // A column outside the table answers None, so cell() can pass on its column without checking
    // it.
    if (column < 0 || column >= int(kListColumnCount))
        return columnOption::None;
    return options_[std::size_t(column)];
}

CellContent PictureListModel::cell(int row, int column) const
{
    const std::span<const picinfo> records = DisplayPictureListRecords();
    if (row < 0 || std::size_t(row) >= records.size())
        return {};
    const picinfo& record = records[std::size_t(row)];
    const qint64 option = columnOption(column);
    const bool selected = record.selected && showsSelection_;
    // The information panel changes the unit without a reload: the Dimensions cells read it
    // at every draw.
    if (ColumnAttributeForOption(option) == columnAttribute::Dimensions)
        return cellFor(record, option, listViewRowSize_, selected, CurrentCellContext());
    return cellFor(record, option, listViewRowSize_, selected, context_);
}

QVariant PictureListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const CellContent content = cell(index.row(), index.column());
    // Cells that hold no text, such as thumbnails, answer for their tool tip alone.
    if (content.kind != CellKind::Text && role != Qt::ToolTipRole)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return content.text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(QtAlignmentForCell(content.alignment));
    case Qt::FontRole: {
        QFont font;
        font.setPointSize(content.fontPointSize);
        font.setBold(content.bold);
        return font;
    }
    case Qt::ForegroundRole:
        return content.textColor;
    case Qt::BackgroundRole:
        return content.background ? QVariant(*content.background) : QVariant();
    case Qt::ToolTipRole:
        return content.toolTip.isEmpty() ? QVariant() : QVariant(content.toolTip);
    default:
        return {};
    }
}

QVariant PictureListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(kListColumnCount))
        return {};
    if (role == Qt::DisplayRole)
        return ColumnTitleForOption(options_[std::size_t(section)]);
    if (role == IdentifierRole)
        return ListColumnIdentifier(section);
    return {};
}

void PictureListModel::reload()
{
    beginResetModel();
    options_ = CurrentColumnOptions();
    listViewRowSize_ = IntegerPreference(QStringLiteral("listViewRowSize"));
    context_ = CurrentCellContext();
    // The line above replaces the whole context, so the forms have to be put in again at each
    // reload.
    context_.forms = forms_;
    endResetModel();
    // The reset told the views of every current row, so the next showAppendedRows() counts from
    // here.
    rowsShown_ = rowCount();
}

int PictureListModel::showAppendedRows()
{
    const int rows = rowCount();
    if (rows < rowsShown_) {
        reload();
        return 0;
    }
    const int first = rowsShown_;
    if (rows > first) {
        // The last row is inclusive: growth from 100 rows to 130 announces rows 100 to 129 and
        // answers 100. Without growth nothing is announced and the answer is the row count.
        beginInsertRows({}, first, rows - 1);
        rowsShown_ = rows;
        endInsertRows();
    }
    return first;
}

void PictureListModel::setListColumnTitle(qint64 column, qint64 option)
{
    if (column < 0 || column >= kListColumnCount)
        return;
    options_[std::size_t(column)] = option;
    // Only the header is announced. The column's cells follow the new option when they are next
    // drawn, and the next reload() reads all the options afresh.
    emit headerDataChanged(Qt::Horizontal, int(column), int(column));
}

Qt::Alignment QtAlignmentForCell(CellAlignment alignment)
{
    switch (alignment) {
    case CellAlignment::Center:
        return Qt::AlignCenter;
    case CellAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlignment::Left:
        break;
    }
    // Left ends up here too, so the function has an answer even for a value outside the enum.
    return Qt::AlignLeft | Qt::AlignVCenter;
}
