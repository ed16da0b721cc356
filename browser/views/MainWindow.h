#pragma once

// The browser's main window, built in code: the toolbar with the tools item, the documents
// and select pop-ups, the picture count text, the reload, reset-window-size and Done buttons,
// and the split view with the picture information on one side and, on the other, the list or
// the grid beside the tools area, the InDesign state text, the view switch, the row-size
// slider, the progress bar and the spinner. It holds no behaviour: the window and list controllers
// act on its controls and follow its signals.

#include <QMainWindow>

class ListHeader;
class PictureGridView;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSplitter;
class QTableView;
class QToolBar;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    QComboBox* documentsPopUp() const { return documentsPopUp_; }
    QLabel* pictureCountTextField() const { return pictureCountTextField_; }
    QPushButton* doneButton() const { return doneButton_; }
    QLabel* noDocumentInfoTextField() const { return noDocumentInfoTextField_; }
    QComboBox* selectPopUp() const { return selectPopUp_; }
    QPushButton* reloadPictureListButton() const { return reloadPictureListButton_; }
    QPushButton* resetWindowSizeButton() const { return resetWindowSizeButton_; }
    QSplitter* mainSplitView() const { return mainSplitView_; }
    QWidget* pictureInfoSplitViewSubview() const { return pictureInfoSplitViewSubview_; }
    QWidget* listAndToolsSplitViewSubview() const { return listAndToolsSplitViewSubview_; }
    QWidget* pictureInfoToolsView() const { return pictureInfoToolsView_; }
    QTableView* listTableView() const { return listTableView_; }
    ListHeader* listHeader() const { return listHeader_; }
    PictureGridView* gridTableView() const { return gridTableView_; }
    // Button ids 0 (list) and 1 (grid).
    QButtonGroup* viewMatrix() const { return viewMatrix_; }
    QSlider* rowSizeSlider() const { return rowSizeSlider_; }
    // The tools panels' place beside the list, 298 points wide (kToolsPanelWidth); hidden while
    // "showTools" is off (the tools controller shows and hides it).
    QWidget* toolsView() const { return toolsView_; }
    // The place below the list and the grid for a deliverable whose tool panels open there;
    // empty and hidden unless one fills it.
    QWidget* panelAreaView() const { return panelAreaView_; }
    QToolBar* toolbar() const { return toolbar_; }
    // Checkable; the tools controller gives it its images and action.
    QAction* toolsToolbarItem() const { return toolsToolbarItem_; }
    QLineEdit* findInListTextField() const { return findInListTextField_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QProgressBar* spinningIndicator() const { return spinningIndicator_; }

signals:
    void windowDidBecomeKey();
    void windowWillClose();
    void windowDidResize();
    void windowFullScreenChanged(bool fullScreen);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeTopBar();
    QWidget* makePictureInfoSubview();
    QWidget* makeListAndToolsSubview();
    QWidget* makeViewControls(QWidget* parent);

    QComboBox* documentsPopUp_ = nullptr;
    QLabel* pictureCountTextField_ = nullptr;
    QPushButton* doneButton_ = nullptr;
    QLabel* noDocumentInfoTextField_ = nullptr;
    QComboBox* selectPopUp_ = nullptr;
    QPushButton* reloadPictureListButton_ = nullptr;
    QPushButton* resetWindowSizeButton_ = nullptr;
    QSplitter* mainSplitView_ = nullptr;
    QWidget* pictureInfoSplitViewSubview_ = nullptr;
    QWidget* listAndToolsSplitViewSubview_ = nullptr;
    QWidget* pictureInfoToolsView_ = nullptr;
    QTableView* listTableView_ = nullptr;
    ListHeader* listHeader_ = nullptr;
    PictureGridView* gridTableView_ = nullptr;
    QButtonGroup* viewMatrix_ = nullptr;
    QSlider* rowSizeSlider_ = nullptr;
    QWidget* toolsView_ = nullptr;
    QWidget* panelAreaView_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QAction* toolsToolbarItem_ = nullptr;
    QLineEdit* findInListTextField_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QProgressBar* spinningIndicator_ = nullptr;
};
