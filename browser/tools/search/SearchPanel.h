#pragma once

// The search panel's controls, built in code: the mode, the typed name, the scope pop-up,
// the options, the Search button with its spinner and texts, the results list, the found
// file and the picture it would replace, and the relink buttons. It holds no behaviour: the
// SearchTable controller acts on its controls and follows their signals.

#include <QWidget>

class PathControl;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;

// Columns of the results list.
enum SearchResultsColumn : int {
    FINDLIST_COLUMN_ICON = 0,
    FINDLIST_COLUMN_NAME = 1,
    FINDLIST_COLUMN_VOLUME = 2,
};

class SearchPanel : public QWidget {
    Q_OBJECT

public:
    explicit SearchPanel(QWidget* parent = nullptr);

    // Shows a text of the system's, whose lines are separated by "\r".
    static void setText(QLabel* field, const QString& text);

    QButtonGroup* searchModeMatrix = nullptr; // button ids 0 (missing pictures) and 1 (name)
    QLineEdit* searchTextField = nullptr;
    QComboBox* volumePopUp = nullptr;
    QToolButton* reloadVolumesButton = nullptr;
    QCheckBox* otherMissingImagesIncludeSubfoldersButton = nullptr;
    QCheckBox* matchFileAndFolderButton = nullptr;
    QCheckBox* ignoreFileExtensionsButton = nullptr;
    QPushButton* searchButton = nullptr;
    QProgressBar* spinningIndicator = nullptr;
    QLabel* searchingVolumeTextField = nullptr;
    QLabel* searchRemarksTextField = nullptr;
    QTableView* searchTableView = nullptr;
    QLabel* noResultsTextField = nullptr;
    QMenu* searchContextMenu = nullptr;
    QLabel* foundImagePlacardTextField = nullptr;
    QLabel* newPictureIcon = nullptr;
    QLabel* foundImageInfoTextField = nullptr;
    QLabel* foundImagePathTitleTextField = nullptr;
    PathControl* foundImagePathControl = nullptr;
    QLabel* originalImageLabelTextField = nullptr;
    QLabel* originalImageIcon = nullptr;
    QLabel* originalImagePathTitleTextField = nullptr;
    PathControl* originalImagePathControl = nullptr;
    QPushButton* originalImageShowInListButton = nullptr;
    QLabel* originalImagePlacardTextField = nullptr;
    QCheckBox* replaceAllOccurrencesButton = nullptr;
    QPushButton* relinkButton = nullptr;
    QPushButton* relinkSelectedButton = nullptr;
    QPushButton* relinkAllButton = nullptr;
    QProgressBar* searchRelinkSpinningIndicator = nullptr;
    QLabel* searchInfoTextField = nullptr;

private:
    QWidget* makeScopeRow();
    QWidget* makeSearchRow();
    QWidget* makeFoundFile();
    QWidget* makeOriginalImage();
    QWidget* makeRelinkRow();
};
