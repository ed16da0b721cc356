#pragma once

// The results list's rows, one per search result in the order found: the found file's icon,
// its name over the line "In \"folder\" | kind", and the volume column, whose cells stay
// empty and whose header reads "Folder" or "Volume". The delegate draws the two-line name.

#include "browser/tools/search/SearchEntries.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QStyledItemDelegate>

#include <vector>

class SearchResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The second line of the name cell.
    static constexpr int kFolderLineRole = Qt::UserRole + 1;

    // Shows the results it is given, which the owner keeps alive and changes only between
    // reload calls.
    SearchResultsModel(const std::vector<SearchResultEntry>& results, QObject* parent = nullptr);

    // The results changed: every row read again.
    void reload();
    // Around appending one result.
    void beginAppendRow();
    void endAppendRow();
    void setVolumeColumnTitle(const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct FileLook {
        QIcon icon;
        QString kind;
    };
    const FileLook& lookOf(const QString& path) const;

    const std::vector<SearchResultEntry>& results_;
    QString volumeColumnTitle_;
    mutable QHash<QString, FileLook> looks_; // by path, until the next reload
};

class SearchResultNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
};
