#pragma once

// The older search's find list: one row per match announced (G_FINDLISTROWCOUNTER) over the
// find table, with the folder or volume, the file's name and its kind (read by the search
// with the match: the version 7 form's of its path, the File Manager form's of its
// specification). "*Error*" stands for what a match lacks.

#include "browser/tools/search/XTSearchEngine.h"

#include <QAbstractTableModel>

namespace xtension {

enum XTFindListColumn : int {
    FINDLIST_COLUMN_VOLUME = 0,
    FINDLIST_COLUMN_NAME = 1,
    FINDLIST_COLUMN_TYPE = 2,
};

inline const QString kFindListErrorText = QStringLiteral("*Error*");

// The cell's text.
QString FindListCellText(const findinfo& match, int column);

class XTFindListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    XTFindListModel(const FindInfoTable& table, QObject* parent = nullptr);

    // The rows shown: at most the table's entries.
    void setRowCounter(qint64 rows);
    qint64 rowCounter() const { return rows_; }
    // "Folder" over the volume column while the folder item is the scope, else "Volume".
    void setVolumeColumnTitle(const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const FindInfoTable& table_;
    qint64 rows_ = 0;
    QString volumeTitle_ = QStringLiteral("Volume");
};

} // namespace xtension
