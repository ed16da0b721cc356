#pragma once

// The rows of the open-with tool's application list: per entry the application's icon,
// sized to the row height, and its display name in the bold system font of 11 points. Icons
// and names are looked up when the list is loaded, not at every redraw.

#include "browser/tools/openexport/OpenWithApplicationList.h"

#include <QAbstractTableModel>
#include <QPixmap>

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
};
