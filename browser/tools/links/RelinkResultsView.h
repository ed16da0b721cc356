#pragma once

// The results list of the link panel as its table shows it: the entries with each file's icon
// and kind, and the name cell drawn as two lines (the file name in bold, then the outcome or
// the file's kind) in the entry's colour.

#include "browser/tools/links/RelinkResults.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStyledItemDelegate>

#include <vector>

class RelinkResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { iconColumn = 0, nameColumn = 1 };
    using QAbstractTableModel::QAbstractTableModel;

    // The list holds what the action made; its cells are drawn for that action.
    void setAction(RelinkAction action);
    RelinkAction action() const { return action_; }
    void clear();
    void append(const RelinkResultEntry& entry);
    const std::vector<RelinkResultEntry>& entries() const { return entries_; }
    RelinkResultCell cell(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    RelinkAction action_ = RelinkAction::swap;
    std::vector<RelinkResultEntry> entries_;
    std::vector<QString> kinds_; // of each entry's file
    std::vector<QIcon> icons_;
};

class RelinkResultDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
