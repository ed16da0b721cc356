#pragma once

// The open-and-export tool panel, built in code: the open-with controls (the two-row mode
// switch, the selected picture's default application, the application list with its context
// menu, the add, remove, add-default and open buttons) and the export controls (format, file
// name, page size, orientation, open-afterwards box, export button). It holds no behaviour:
// the OpenAndExport controller acts on its controls and follows their signals.

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

class OpenAndExportPanel final : public QWidget {
    Q_OBJECT

public:
    explicit OpenAndExportPanel(QWidget* parent = nullptr);

    // Button ids 0 (each picture's default application) and 1 (the list's application).
    QButtonGroup* openWithMatrix() const { return openWithMatrix_; }
    QTableView* openWithTableView() const { return openWithTableView_; }
    // Items 0 add an application, 2 remove, 3 remove all; 1 is a separator.
    QMenu* openWithContextMenu() const { return openWithContextMenu_; }
    QPushButton* openButton() const { return openButton_; }
    QPushButton* addApplicationButton() const { return addApplicationButton_; }
    QPushButton* removeButton() const { return removeButton_; }
    QPushButton* addDefaultApplicationButton() const { return addDefaultApplicationButton_; }
    QLabel* defaultApplicationIcon() const { return defaultApplicationIcon_; }
    QLabel* defaultApplicationName() const { return defaultApplicationName_; }

    QComboBox* exportFormatPopUp() const { return exportFormatPopUp_; }
    QLineEdit* exportFileName() const { return exportFileName_; }
    QComboBox* exportPagePopUp() const { return exportPagePopUp_; }
    QRadioButton* portraitButton() const { return portraitButton_; }
    QRadioButton* landscapeButton() const { return landscapeButton_; }
    QLabel* exportPageLabel() const { return exportPageLabel_; }
    QPushButton* exportButton() const { return exportButton_; }
    QCheckBox* openExportedFileButton() const { return openExportedFileButton_; }

    static constexpr int kApplicationIconSize = 32;

private:
    QWidget* makeOpenWithBox();
    QWidget* makeExportBox();

    QButtonGroup* openWithMatrix_ = nullptr;
    QTableView* openWithTableView_ = nullptr;
    QMenu* openWithContextMenu_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* addApplicationButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* addDefaultApplicationButton_ = nullptr;
    QLabel* defaultApplicationIcon_ = nullptr;
    QLabel* defaultApplicationName_ = nullptr;
    QComboBox* exportFormatPopUp_ = nullptr;
    QLineEdit* exportFileName_ = nullptr;
    QComboBox* exportPagePopUp_ = nullptr;
    QRadioButton* portraitButton_ = nullptr;
    QRadioButton* landscapeButton_ = nullptr;
    QLabel* exportPageLabel_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QCheckBox* openExportedFileButton_ = nullptr;
};
