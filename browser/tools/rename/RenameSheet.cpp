/*
 * Shows the rename list as a table in a dialog with a sorting switch, a busy indicator, a count
 * and two buttons. The model holds no rows: it calls rows_ on each request and formats the cells
 * from the result, so new data reaches the view once reload is called. The dialog only lays out
 * its widgets and routes Escape to the cancel button; it connects no signals here.
 */
#include "browser/tools/rename/RenameSheet.h"

#include "browser/tools/rename/RenameListCells.h"

#include <QButtonGroup>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

RenameListModel::RenameListModel(Rows rows, const RenameProfile& profile, QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(std::move(rows))
    , profile_(profile)
{
}

int RenameListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent must give 0.
    return parent.isValid() ? 0 : int(rows_().size());
}

int RenameListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kRenameColumns.size());
}

QVariant RenameListModel::data(const QModelIndex& index, int role) const
{
    // Fetched once per call, so the range test and the access see the same rows. The test matters
    // because the source can shrink while the view still holds older indexes.
    const std::span<const picinfo> rows = rows_();
    if (!index.isValid() || std::size_t(index.row()) >= rows.size()
        || std::size_t(index.column()) >= kRenameColumns.size())
        return {};
    const picinfo& row = rows[std::size_t(index.row())];
    const RenameColumn column = kRenameColumns[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return RenameListCell(row, column, profile_).text;
    case Qt::TextAlignmentRole:
        return RenameListCell(row, column, profile_).centred
            ? QVariant(int(Qt::AlignCenter))
            : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ForegroundRole:
        // A selected row is drawn in the highlighted text colour whatever this says.
        return RenameListCell(row, column, profile_).dimmed ? QVariant(QColor(Qt::darkGray))
                                                            : QVariant();
    case Qt::ToolTipRole: {
        const QString tip = RenameListToolTip(row, column, profile_);
        // An invalid variant means no tooltip for the cell.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
        return {};
    }
}

QVariant RenameListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The sign is tested before the cast, which would turn a negative section into a huge index.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || std::size_t(section) >= kRenameColumns.size())
        return {};
    return RenameColumnTitle(kRenameColumns[std::size_t(section)]);
}

// Call this after the source rows have changed. A reset makes the view ask for everything again,
// including the row count, and it drops the selection and the current cell.
void RenameListModel::reload()
{
    beginResetModel();
    endResetModel();
}

RenameSheet::RenameSheet(RenameListModel::Rows rows, const RenameProfile& profile, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Rename Pictures"));
    resize(820, 480);
    auto* layout = new QVBoxLayout(this);

    auto* segments = new QHBoxLayout;
    sortingSegmentedControl_ = new QButtonGroup(this);
    sortingSegmentedControl_->setExclusive(true);
    // The button ids follow the title order: 0 is document order, 1 is list order. Neither segment
    // is checked here, so the initial choice has to be set from outside.
    int id = 0;
    for (const QString& title : { tr("Document Order"), tr("List Order") }) {
        auto* segment = new QPushButton(title, this);
        segment->setCheckable(true);
        // Push buttons in a dialog are auto-default, so without this Enter could press a sorting
        // segment.
        segment->setAutoDefault(false);
        sortingSegmentedControl_->addButton(segment, id++);
        segments->addWidget(segment);
    }
    segments->setSpacing(0);
    segments->addStretch(1);
    layout->addLayout(segments);

    model_ = new RenameListModel(std::move(rows), profile, this);
    renameTableView_ = new QTableView(this);
    renameTableView_->setModel(model_);
    renameTableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    renameTableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    renameTableView_->verticalHeader()->hide();
    renameTableView_->setAlternatingRowColors(true);
    renameTableView_->setWordWrap(false);
    QHeaderView* header = renameTableView_->horizontalHeader();
    // Has to follow setModel, since the header has no sections to resize before that.
    header->resizeSection(0, 80);
    header->resizeSection(1, 200);
    header->resizeSection(2, 220);
    header->setStretchLastSection(true);
    layout->addWidget(renameTableView_, 1);

    auto* bottom = new QHBoxLayout;
    spinning_ = new QProgressBar(this);
    // An empty range makes the bar show continuous activity instead of a percentage.
    spinning_->setRange(0, 0);
    spinning_->setFixedWidth(60);
    spinning_->setTextVisible(false);
    countTextField_ = new QLabel(this);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    renameAndSaveButton_ = new QPushButton(tr("Rename"), this);
    bottom->addWidget(spinning_);
    bottom->addWidget(countTextField_, 1);
    bottom->addStretch(1);
    bottom->addWidget(cancelButton_);
    bottom->addWidget(renameAndSaveButton_);
    layout->addLayout(bottom);
}

void RenameSheet::setSortingEnabled(bool enabled)
{
    // Only the enabled state changes; the checked segment stays checked.
    for (QAbstractButton* segment : sortingSegmentedControl_->buttons())
        segment->setEnabled(enabled);
}

void RenameSheet::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the dialog on Escape. Clicking the button instead gives the key the
    // same effect as the mouse, and while the button is disabled the click does nothing, so Escape
    // leaves the dialog open.
    if (event->key() == Qt::Key_Escape) {
        cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
