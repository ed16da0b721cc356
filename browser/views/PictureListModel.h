#pragma once

// The list table's rows: one per display record, 14 columns each showing the attribute of its
// column option. Cells are made from the records' stored texts when they are drawn; the model
// keeps no copy of the list and never reads the disk.

#include "browser/core/ColumnOptions.h"
#include "browser/views/ListCells.h"

#include <QAbstractTableModel>

class PictureListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The column's identifier, "K_COLUMN_1" .. "K_COLUMN_14", as header data.
    static constexpr int IdentifierRole = Qt::UserRole;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cell of a display row; empty for rows past the display count.
    CellContent cell(int row, int column) const;
    qint64 columnOption(int column) const;

    // The column options, the row size and the cell context read again, every row redrawn.
    void reload();
    // The display list grew at its end since the views last heard of its rows (reload or
    // this): only the new rows are announced, as inserted; the rows before them stay as drawn.
    // A list that shrank is reloaded. Answers the first row the views had not heard of.
    int showAppendedRows();
    // The header of one column retitled for a new option.
    void setListColumnTitle(qint64 column, qint64 option);
    // Selected rows drawn as selected (the default) or as every other row, as in print.
    void setShowsSelection(bool shows) { showsSelection_ = shows; }
    // The cells take the deliverable's forms from the next reload on.
    void setCellForms(const CellForms& forms) { forms_ = forms; }
    const CellForms& cellForms() const { return forms_; }

private:
    ListColumnOptions options_ {};
    qint64 listViewRowSize_ = 32;
    CellContext context_;
    int rowsShown_ = 0; // as many rows as the views heard of
    bool showsSelection_ = true;
    CellForms forms_;
};

// The Qt alignment of a cell's text.
Qt::Alignment QtAlignmentForCell(CellAlignment alignment);
