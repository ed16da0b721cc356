#pragma once

// The older link panel, the XTensions' and the version 6 application's: one pop-up of
// actions, a folder or file row with its choose button and path text, an options area that
// changes with the action, the selection summary, the update buttons, and the progress of the
// folder actions and of the same-folder check. A host that embeds links adds embedding to the
// actions.

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace xtension {

// "linkRelinkAction": the pop-up's item indexes; the others are separators.
enum class XTLinkAction : qint64 {
    replace = 0,
    swap = 2,
    move = 4,
    copy = 5,
    collect = 6,
    embed = 8,
};

class XTLinkPanel : public QWidget {
    Q_OBJECT

public:
    explicit XTLinkPanel(bool withEmbedding, QWidget* parent = nullptr);

    QLabel* linkInfoTextField() const { return linkInfoTextField_; }
    QPushButton* updateSelectedPicturesButton() const { return updateSelectedPicturesButton_; }
    QPushButton* updateAllModifiedButton() const { return updateAllModifiedButton_; }
    QComboBox* relinkPopUp() const { return relinkPopUp_; }
    QLabel* folderLabelTextField() const { return folderLabelTextField_; }
    QLabel* remarksTextField() const { return remarksTextField_; }
    QPushButton* selectFolderButton() const { return selectFolderButton_; }
    QLabel* folderPathTextField() const { return folderPathTextField_; }
    QLabel* optionsLabelTextField() const { return optionsLabelTextField_; }
    // Rows 0 to 2 of the swap match option.
    QButtonGroup* matchTypeMatrix() const { return matchTypeMatrix_; }
    QLineEdit* fileExtensionTextField() const { return fileExtensionTextField_; }
    QPushButton* relinkButton() const { return relinkButton_; }
    QCheckBox* replaceAllOccurrencesButton() const { return replaceAllOccurrencesButton_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QProgressBar* spinningIndicator() const { return spinningIndicator_; }
    QLabel* foundImagesTextField() const { return foundImagesTextField_; }

private:
    QLabel* linkInfoTextField_ = nullptr;
    QPushButton* updateSelectedPicturesButton_ = nullptr;
    QPushButton* updateAllModifiedButton_ = nullptr;
    QComboBox* relinkPopUp_ = nullptr;
    QLabel* folderLabelTextField_ = nullptr;
    QLabel* remarksTextField_ = nullptr;
    QPushButton* selectFolderButton_ = nullptr;
    QLabel* folderPathTextField_ = nullptr;
    QLabel* optionsLabelTextField_ = nullptr;
    QButtonGroup* matchTypeMatrix_ = nullptr;
    QLineEdit* fileExtensionTextField_ = nullptr;
    QPushButton* relinkButton_ = nullptr;
    QCheckBox* replaceAllOccurrencesButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QProgressBar* spinningIndicator_ = nullptr;
    QLabel* foundImagesTextField_ = nullptr;
};

} // namespace xtension
