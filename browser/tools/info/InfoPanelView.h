#pragma once

// The information panel's controls, built in code: the preview with its full-size button,
// the name (editable or not) and the selection label in its place, the rename switch, the
// path pull-down, the show-in-document, reveal and export buttons, and the picture
// information table. It holds no behaviour: LeftPanel acts on its controls.

#include <QWidget>

class PictureInfoTable;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

class InfoPanelView : public QWidget {
    Q_OBJECT

public:
    // The preview's size, in points: Quick Look is asked for at most this.
    static constexpr int kPreviewWidth = 224;
    static constexpr int kPreviewHeight = 160;

    explicit InfoPanelView(QWidget* parent = nullptr);

    QLabel* previewView() const { return previewView_; }
    QToolButton* fullSizeThumbnailButton() const { return fullSizeThumbnailButton_; }
    QLabel* nameNoEdit() const { return nameNoEdit_; }
    QLineEdit* nameEditable() const { return nameEditable_; }
    QLabel* selectionLabel() const { return selectionLabel_; }
    // A pull-down: its menu lists the path's items (the title item is the button itself).
    QToolButton* pathPopUp() const { return pathPopUp_; }
    QMenu* pathMenu() const { return pathMenu_; }
    QToolButton* showInDocument() const { return showInDocument_; }
    QToolButton* revealInFolder() const { return revealInFolder_; }
    QCheckBox* rename() const { return rename_; }
    QToolButton* exportSingleImageInfoButton() const { return exportSingleImageInfoButton_; }
    PictureInfoTable* infoPanelTableView() const { return infoPanelTableView_; }

private:
    QLabel* previewView_ = nullptr;
    QToolButton* fullSizeThumbnailButton_ = nullptr;
    QLabel* nameNoEdit_ = nullptr;
    QLineEdit* nameEditable_ = nullptr;
    QLabel* selectionLabel_ = nullptr;
    QToolButton* pathPopUp_ = nullptr;
    QMenu* pathMenu_ = nullptr;
    QToolButton* showInDocument_ = nullptr;
    QToolButton* revealInFolder_ = nullptr;
    QCheckBox* rename_ = nullptr;
    QToolButton* exportSingleImageInfoButton_ = nullptr;
    PictureInfoTable* infoPanelTableView_ = nullptr;
};
