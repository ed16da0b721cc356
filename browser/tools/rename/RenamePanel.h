#pragma once

// The rename panel's controls in the tools area: the plain or conditional rename, the rule
// (what is tested, how, the phrase, the action), the five new-name components with their
// custom texts and serials, the example name, the serial and extension options and the
// preview button. It holds no behaviour: the rename controller loads the controls and follows
// their signals. A pop-up's item index is the code stored for it; separators are items too.
//
// Its three groups stand one above the other in a tall panel and side by side in a wide one,
// and scroll where the panel is too small for them.

#include "browser/tools/rename/RenameProfile.h"
#include "browser/tools/rename/RenameRules.h"

#include <QWidget>

#include <array>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;

class RenamePanel : public QWidget {
    Q_OBJECT

public:
    // The component pop-ups offer the profile's component codes.
    explicit RenamePanel(const RenameProfile& profile, QWidget* parent = nullptr);

    // Button ids 0 (plain rename) and 1 (conditional rename).
    QButtonGroup* renameTypeMatrix() const { return renameTypeMatrix_; }
    QComboBox* ifPopUp1() const { return ifPopUp1_; }
    QComboBox* ifPopUp2() const { return ifPopUp2_; }
    QLineEdit* ifEditTextField() const { return ifEditTextField_; }
    QComboBox* thenPopUp() const { return thenPopUp_; }
    // Component 0 to 4.
    QComboBox* newNamePopUp(int component) const { return components_[component].popUp; }
    QLineEdit* newNameCustomTextField(int component) const
    {
        return components_[component].customText;
    }
    // Serial starts take 0 to 999999, steps 1 to 999999.
    QLineEdit* newNameSerialStartTextField(int component) const
    {
        return components_[component].serialStart;
    }
    QLineEdit* newNameSerialStepTextField(int component) const
    {
        return components_[component].serialStep;
    }
    QLabel* newNameLabelTextField(int component) const { return components_[component].label; }
    QLineEdit* newNameExampleTextField() const { return newNameExampleTextField_; }
    QCheckBox* leadingZerosButton() const { return leadingZerosButton_; }
    QLineEdit* leadingZerosTextField() const { return leadingZerosTextField_; } // 0 to 99
    QComboBox* serialFormatPopUp() const { return serialFormatPopUp_; }
    QCheckBox* resetSerialsButton() const { return resetSerialsButton_; }
    QCheckBox* removeDocumentExtensionButton() const { return removeDocumentExtensionButton_; }
    QCheckBox* caseSensitiveButton() const { return caseSensitiveButton_; }
    QPushButton* previewAndRenameButton() const { return previewAndRenameButton_; }

    // Enables or disables the action pop-up's position actions.
    void setPositionActionsEnabled(bool enabled);
    bool isActionEnabled(qint64 action) const;

    // The image at the panel's bottom (bottomToolbar); none: nothing shown there.
    void setBottomToolbarImage(const QPixmap& image);
    QLabel* bottomToolbar() const { return bottomToolbar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct ComponentControls {
        QComboBox* popUp = nullptr;
        QLineEdit* customText = nullptr;
        QLabel* label = nullptr;
        QLineEdit* serialStart = nullptr;
        QLineEdit* serialStep = nullptr;
    };

    QWidget* makeRuleBox(QWidget* parent);
    QWidget* makeNewNameBox(const RenameProfile& profile, QWidget* parent);
    QWidget* makeComponentRow(int component, const RenameProfile& profile, QWidget* parent);
    QWidget* makeOptionsColumn(QWidget* parent);

    QBoxLayout* groups_ = nullptr; // the rule, the new name's components, the options
    QLabel* bottomToolbar_ = nullptr;
    QButtonGroup* renameTypeMatrix_ = nullptr;
    QComboBox* ifPopUp1_ = nullptr;
    QComboBox* ifPopUp2_ = nullptr;
    QLineEdit* ifEditTextField_ = nullptr;
    QComboBox* thenPopUp_ = nullptr;
    std::array<ComponentControls, kNewNameComponentCount> components_ {};
    QLineEdit* newNameExampleTextField_ = nullptr;
    QCheckBox* leadingZerosButton_ = nullptr;
    QLineEdit* leadingZerosTextField_ = nullptr;
    QComboBox* serialFormatPopUp_ = nullptr;
    QCheckBox* resetSerialsButton_ = nullptr;
    QCheckBox* removeDocumentExtensionButton_ = nullptr;
    QCheckBox* caseSensitiveButton_ = nullptr;
    QPushButton* previewAndRenameButton_ = nullptr;
};
