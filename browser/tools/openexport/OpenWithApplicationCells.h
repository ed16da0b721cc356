#pragma once

// The rows of the open-with tool's application list: per entry the application's icon,
// sized to the row height, and its display name in the system font of 11 points, bold or
// regular as the panel's form has it. Icons
// and names are looked up when the list is loaded, not at every redraw.

#include "browser/tools/openexport/OpenWithApplicationList.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <vector>

inline const QString kOpenListIconColumn = QStringLiteral("OPENLIST_COLUMN_ICON");
inline const QString kOpenListNameColumn = QStringLiteral("OPENLIST_COLUMN_NAME");

class OpenWithApplicationCells final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The column's identifier as header data.
    static constexpr int IdentifierRole = Qt::UserRole;
    // A name's line of 18 points with 12 points of paragraph spacing.
    static constexpr int kRowHeight = 30;

    explicit OpenWithApplicationCells(bool boldNames)
        : boldNames_(boldNames)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The list's entries shown anew.
    void reload(const OpenWithAppList& list);
    // The path of the entry a row shows; empty past the rows.
    QString pathAt(int row) const;

private:
    struct Row {
        QString path;
        QPixmap icon; // null: none
        QString name;
    };
    std::vector<Row> rows_;
    bool boldNames_;
};

// The name column of a form that draws its names white on a selected row and black on the
// others, whatever the style's colours.
class BlackAndWhiteNames final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Public: what a cell is drawn with.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
