/*
 * Serves a two-column table, icon then name, from a snapshot that reload() takes of the
 * application list. Later changes to the list show only after another reload(), and a row number
 * means the same entry to data() and pathAt() only until then. The delegate at the end sets the
 * name colours separately from the model.
 */
#include "browser/tools/openexport/OpenWithApplicationCells.h"

#include "platform/launchservices/DefaultApplication.h"

#include <QFont>
#include <QIcon>

// The table is flat: a valid parent is a cell, and cells have no children.
int OpenWithApplicationCells::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int OpenWithApplicationCells::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant OpenWithApplicationCells::data(const QModelIndex& index, int role) const
{
    // An index kept across a reload to a shorter list, such as row 4 of 3, gives an empty value
    // instead of reading past the end.
    if (!index.isValid() || std::size_t(index.row()) >= rows_.size())
        return {};
    const Row& row = rows_[std::size_t(index.row())];
    if (index.column() == 0)
        return role == Qt::DecorationRole && !row.icon.isNull() ? QVariant(row.icon) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return row.name.isEmpty() ? QVariant() : QVariant(row.name);
    case Qt::FontRole: {
        QFont font;
        font.setPointSize(11);
        font.setBold(boldNames_);
        return font;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant OpenWithApplicationCells::headerData(
    int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != IdentifierRole || section < 0 || section > 1)
        return {};
    return section == 0 ? kOpenListIconColumn : kOpenListNameColumn;
}

// The reset makes attached views drop their selection, so a caller that wants a row selected must
// select it again afterwards.
void OpenWithApplicationCells::reload(const OpenWithAppList& list)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(list.size());
    for (const OpenWithEntry& entry : list) {
        Row row;
        row.path = entry.path;
        // An entry without a path still gets a blank row, which keeps row numbers equal to list
        // positions.
        if (!entry.path.isEmpty()) {
            const QIcon icon = launchservices::iconForFile(entry.path);
            if (!icon.isNull())
                row.icon = icon.pixmap(kRowHeight, kRowHeight);
            row.name = LSCopyDisplayNameForURL(entry.path);
        }
        rows_.push_back(row);
    }
    endResetModel();
}

QString OpenWithApplicationCells::pathAt(int row) const
{
    return row >= 0 && std::size_t(row) < rows_.size() ? rows_[std::size_t(row)].path : QString();
}

void BlackAndWhiteNames::initStyleOption(
    QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call fills in the palette, so the colours must be set after it.
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor black = QColor::fromRgbF(0, 0, 0, 1);
    const QColor white = QColor::fromRgbF(1, 1, 1, 1);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        option->palette.setColor(group, QPalette::Text, black);
        option->palette.setColor(group, QPalette::HighlightedText, white);
    }
}
