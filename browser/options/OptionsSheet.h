#pragma once

// The options sheet's controls: a pop-up and a width field per list column, the switches,
// the double-click pop-up and the sheet's buttons. It holds no behaviour: the options
// controller loads the controls and follows their signals.

#include "browser/core/ColumnOptions.h"
#include "browser/options/OptionsSheetModel.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class OptionsSheet : public QDialog {
    Q_OBJECT

public:
    explicit OptionsSheet(QWidget* parent = nullptr);

    // Column 0 to 13. A pop-up's item index is the column option; a width field takes whole
    // points from 0 to 9999.
    QComboBox* columnPopUp(qint64 column) const { return columnPopUps_[std::size_t(column)]; }
    QLineEdit* columnWidthTextField(qint64 column) const
    {
        return columnWidthTextFields_[std::size_t(column)];
    }
    QCheckBox* switchButton(OptionsSwitch control) const
    {
        return switchButtons_[std::size_t(control)];
    }
    // Item index = the "doubleClickAction" value.
    QComboBox* doubleClickPopUp() const { return doubleClickPopUp_; }
    QPushButton* resetWindowSizeButton() const { return resetWindowSizeButton_; }
    QPushButton* aboutButton() const { return aboutButton_; }
    QPushButton* userGuideButton() const { return userGuideButton_; }
    QPushButton* closeButton() const { return closeButton_; }

private:
    QWidget* makeColumnsBox();
    QWidget* makeSwitchesBox();

    std::array<QComboBox*, kListColumnCount> columnPopUps_ {};
    std::array<QLineEdit*, kListColumnCount> columnWidthTextFields_ {};
    std::array<QCheckBox*, kOptionsSwitchCount> switchButtons_ {};
    QComboBox* doubleClickPopUp_ = nullptr;
    QPushButton* resetWindowSizeButton_ = nullptr;
    QPushButton* aboutButton_ = nullptr;
    QPushButton* userGuideButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
