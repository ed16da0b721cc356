#pragma once

// The rename preview sheet: the table of rename rows, the order switch (document order or the
// main list's), the progress and remarks text, the spinner, and the cancel and rename
// buttons. It holds no behaviour beyond showing rows: the rename controller drives it.

#include "browser/core/picinfo.h"
#include "browser/tools/rename/RenameProfile.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <span>

class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

// The preview table's rows, read from the rename list each time they are shown.
class RenameListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Rows = std::function<std::span<const picinfo>()>;
    RenameListModel(Rows rows, const RenameProfile& profile, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows changed: the table reads them again.
    void reload();

private:
    Rows rows_;
    const RenameProfile& profile_;
};

class RenameSheet : public QDialog {
    Q_OBJECT

public:
    RenameSheet(
        RenameListModel::Rows rows, const RenameProfile& profile, QWidget* parent = nullptr);

    QTableView* renameTableView() const { return renameTableView_; }
    RenameListModel* renameListModel() const { return model_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* renameAndSaveButton() const { return renameAndSaveButton_; }
    QProgressBar* spinning() const { return spinning_; }
    // Button ids 0 (document order) and 1 (sorted as the main list).
    QButtonGroup* sortingSegmentedControl() const { return sortingSegmentedControl_; }
    QLabel* countTextField() const { return countTextField_; }

    // The segments enabled or disabled together.
    void setSortingEnabled(bool enabled);

protected:
    // Esc is the cancel button's, not the dialog's own reject.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableView* renameTableView_ = nullptr;
    RenameListModel* model_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* renameAndSaveButton_ = nullptr;
    QProgressBar* spinning_ = nullptr;
    QButtonGroup* sortingSegmentedControl_ = nullptr;
    QLabel* countTextField_ = nullptr;
};
