#pragma once

// The older search panel's controls, built in code: the typed name, the scope and
// stop-after pop-ups, the Search button with its spinner and remarks, the find list, the
// picture to relink and the found file with their icons and names, the relink, reveal and
// open buttons, the found file's path pop-up and the two options of the follow-up check. It
// holds no behaviour: XTSearchTable acts on its controls.
//
// Its three parts stand side by side where the panel is wide (the panel area below the list)
// and one above the other where it is narrow (a tools area beside the list).

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace xtension {

class XTSearchPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kIconSize = 48;
    // Narrower than this, the parts stand one above the other.
    static constexpr int kSideBySideWidth = 600;

    explicit XTSearchPanel(QWidget* parent = nullptr);

    bool partsSideBySide() const;

    QComboBox* volumePopUp = nullptr;
    QPushButton* searchButton = nullptr;
    QTableView* searchTableView = nullptr;
    QLineEdit* searchTextField = nullptr;
    QLabel* searchRemarksTextField = nullptr;
    QComboBox* stopSearchPopUp = nullptr; // items 0 to 6: 1, 2, 5, 10, 20, 50, 90 matches
    QLabel* oldPictureIcon = nullptr;
    QLabel* newPictureIcon = nullptr;
    QLabel* oldNameTextField = nullptr;
    QLabel* newNameTextField = nullptr;
    QPushButton* relinkButton = nullptr;
    QCheckBox* replaceAllOccurrencesButton = nullptr;
    QComboBox* pathPopUp = nullptr; // item 0 is the title
    QPushButton* revealButton = nullptr;
    QPushButton* openButton = nullptr;
    QProgressBar* spinningIndicator = nullptr;
    QComboBox* otherMissingImagesPopUp = nullptr; // items 0 to 3 ("otherMissingImagesSearchType")
    QCheckBox* otherMissingImagesIncludeSubfoldersButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutSideBySide();
    void layOutStacked();

    QLabel* findLabel_ = nullptr;
    QLabel* onLabel_ = nullptr;
    QLabel* stopAfterLabel_ = nullptr;
    QLabel* pictureLabel_ = nullptr;
    QLabel* foundFileLabel_ = nullptr;
    QLabel* followUpLabel_ = nullptr;
    bool sideBySide_ = true;
};

} // namespace xtension
