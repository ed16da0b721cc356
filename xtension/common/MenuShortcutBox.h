#pragma once

// The XTensions' menu shortcut on their options panel: the function key ("menuKeystrokeType")
// and its three modifier switches, each stored at once, the menu item then taking the new
// shortcut.

#include "browser/prefs/GlobalsAccess.h"

#include <QObject>

#include <functional>

class QCheckBox;
class QComboBox;
class QWidget;

namespace xtension {

class MenuShortcutBox : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // shortcutChanged gives the menu item the stored shortcut.
    explicit MenuShortcutBox(std::function<void()> shortcutChanged, QObject* parent = nullptr);

    // Made without a parent; the options panel takes it.
    QWidget* box() const { return box_; }
    // The pop-up and the switches as stored.
    void loadControls();
    // Each control stores its preference, then the menu item takes the new shortcut.
    void menuKeystrokePopUpAction();
    void menuKeystrokeModifierButtonAction(QCheckBox* button, const QString& key);

    QComboBox* menuKeystrokePopUp() const { return menuKeystrokePopUp_; }
    QCheckBox* menuKeystrokeUseShiftButton() const { return useShift_; }
    QCheckBox* menuKeystrokeUseOptionButton() const { return useOption_; }
    QCheckBox* menuKeystrokeUseControlButton() const { return useControl_; }

private:
    std::function<void()> shortcutChanged_;
    QWidget* box_ = nullptr;
    QComboBox* menuKeystrokePopUp_ = nullptr;
    QCheckBox* useShift_ = nullptr;
    QCheckBox* useOption_ = nullptr;
    QCheckBox* useControl_ = nullptr;
};

} // namespace xtension
