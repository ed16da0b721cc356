#pragma once

// The picture information table: three columns (the title rows' disclosure buttons, the
// rows' texts drawn in their styles, the pull-downs), no selection, no grid. It shows the
// rows it is given; a click on a title row's button or text asks for the section to open or
// close.

#include "browser/core/PictureStatus.h"
#include "browser/tools/info/PictureInfoRows.h"

#include <QTableWidget>

#include <vector>

class QMenu;
class QToolButton;

class PictureInfoTable : public QTableWidget {
    Q_OBJECT

public:
    enum Column { ColDisclosure = 0, ColInfo = 1, ColPopUp = 2 };

    explicit PictureInfoTable(QWidget* parent = nullptr);

    // The rows, every pull-down removed.
    void showRows(const std::vector<PictureInfoRow>& rows, const PictureStatusProfile& profile);
    // New texts for the rows shown, the pull-downs and buttons kept; false, changing nothing,
    // when the rows are not the same rows (types and sections) as those shown.
    bool updateTexts(const std::vector<PictureInfoRow>& rows);
    const std::vector<PictureInfoRow>& rows() const { return rows_; }
    const PictureStatusProfile& statusProfile() const { return profile_; }

    // A pull-down in the row's third column, listing the menu; the table owns it.
    QToolButton* setPopUp(int row, QMenu* menu);
    QToolButton* popUp(int row) const;
    QToolButton* disclosureButton(int row) const;

signals:
    void titleRowClicked(int row);

private:
    std::vector<PictureInfoRow> rows_;
    PictureStatusProfile profile_ = kApplicationStatusProfile;
};
