#pragma once

// The link panel's controls, built in code into the tool panel's page: the update buttons, the
// replace area (the chosen file's preview and path, its chooser, the replace and replace-all
// controls and the selection text) and the destination-folder section (the folder's chooser and
// path, the four actions, the scope, the swap options, the main button, the results list with
// its texts, the progress bar, the spinner and the information text). It holds no behaviour:
// the link tool's controller acts on its controls and follows their signals.

// The path controls are the search panel's (browser/tools/search/PathControl.h).
#include "browser/tools/search/PathControl.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;

class LinkPanel : public QWidget {
    Q_OBJECT

public:
    explicit LinkPanel(QWidget* parent = nullptr);

    QPushButton* updateSelectedPicturesButton() const { return updateSelectedPicturesButton_; }
    QPushButton* updateAllModifiedButton() const { return updateAllModifiedButton_; }
    QPushButton* selectFolderButton() const { return selectFolderButton_; }
    QPushButton* relinkButton() const { return relinkButton_; }
    QCheckBox* replaceAllOccurrencesButton() const { return replaceAllOccurrencesButton_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* replacePictureIcon() const { return replacePictureIcon_; }
    QPushButton* replacePictureChooseFileButton() const { return replacePictureChooseFileButton_; }
    QPushButton* replacePictureButton() const { return replacePictureButton_; }
    PathControl* replacePicturePath() const { return replacePicturePath_; }
    QLabel* replacePictureSelectionInfoTextField() const
    {
        return replacePictureSelectionInfoTextField_;
    }
    PathControl* folderPath() const { return folderPath_; }
    // Button ids 0 swap, 1 move, 2 copy, 3 collect.
    QButtonGroup* relinkActionMatrix() const { return relinkActionMatrix_; }
    QTableView* relinkTableView() const { return relinkTableView_; }
    QLabel* noFolderTextField() const { return noFolderTextField_; }
    QLabel* midListTextField() const { return midListTextField_; }
    QCheckBox* showAllFilesButton() const { return showAllFilesButton_; }
    QLabel* totalFilesTextField() const { return totalFilesTextField_; }
    // Button ids 0 (all displayed pictures) and 1 (the selected ones).
    QButtonGroup* batchActionSegmentedControl() const { return batchActionSegmentedControl_; }
    QMenu* relinkContextMenu() const { return relinkContextMenu_; }
    QAction* openFilesItem() const { return openFilesItem_; }
    QAction* showFilesItem() const { return showFilesItem_; }
    QAction* showInListItem() const { return showInListItem_; }
    QCheckBox* includeSubfoldersButton() const { return includeSubfoldersButton_; }
    QCheckBox* ignoreFileExtensionsButton() const { return ignoreFileExtensionsButton_; }
    QProgressBar* relinkSpinningIndicator() const { return relinkSpinningIndicator_; }
    QLabel* infoTextField() const { return infoTextField_; }

private:
    QWidget* makeUpdateSection();
    QWidget* makeReplaceSection();
    QWidget* makeFolderSection();

    QPushButton* updateSelectedPicturesButton_ = nullptr;
    QPushButton* updateAllModifiedButton_ = nullptr;
    QPushButton* selectFolderButton_ = nullptr;
    QPushButton* relinkButton_ = nullptr;
    QCheckBox* replaceAllOccurrencesButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* replacePictureIcon_ = nullptr;
    QPushButton* replacePictureChooseFileButton_ = nullptr;
    QPushButton* replacePictureButton_ = nullptr;
    PathControl* replacePicturePath_ = nullptr;
    QLabel* replacePictureSelectionInfoTextField_ = nullptr;
    PathControl* folderPath_ = nullptr;
    QButtonGroup* relinkActionMatrix_ = nullptr;
    QTableView* relinkTableView_ = nullptr;
    QLabel* noFolderTextField_ = nullptr;
    QLabel* midListTextField_ = nullptr;
    QCheckBox* showAllFilesButton_ = nullptr;
    QLabel* totalFilesTextField_ = nullptr;
    QButtonGroup* batchActionSegmentedControl_ = nullptr;
    QMenu* relinkContextMenu_ = nullptr;
    QAction* openFilesItem_ = nullptr;
    QAction* showFilesItem_ = nullptr;
    QAction* showInListItem_ = nullptr;
    QCheckBox* includeSubfoldersButton_ = nullptr;
    QCheckBox* ignoreFileExtensionsButton_ = nullptr;
    QProgressBar* relinkSpinningIndicator_ = nullptr;
    QLabel* infoTextField_ = nullptr;
};
