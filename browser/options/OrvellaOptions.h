#pragma once

// The XTensions' options: not a sheet but the fifth panel of the panel area, holding the
// browser's options (column options and widths, switches, double-click action, window size
// reset, About) and the keyboard shortcut of the XTension's menu item, which changes at once.
// The About button shows the XTension's own About sheet, application-modally.

#include "browser/prefs/GlobalsAccess.h"

#include <QObject>

#include <functional>

struct BrowserActions;
class OptionsAndPreferences;
class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;
class QWidget;

namespace xtension {

class OrvellaOptions : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // The options controller's controls move onto the panel; the About sheet opens on
    // mainWindow.
    // shortcutChanged gives the menu item the stored shortcut.
    OrvellaOptions(OptionsAndPreferences& options, QWidget& mainWindow,
        std::function<void()> shortcutChanged, QObject* parent = nullptr);

    // Answers the options' loading of the controls (the shortcut's with the browser's) and the
    // About panel.
    void registerActions(BrowserActions& actions);

    QWidget& panel() const { return *panel_; }

    // The browser's controls, then the shortcut pop-up ("menuKeystrokeType") and its three
    // modifier switches.
    void optionsPanelLoadControls();
    // Each control stores its preference, then the menu item takes the new shortcut.
    void menuKeystrokePopUpAction();
    void menuKeystrokeModifierButtonAction(QCheckBox* button, const QString& key);

    // Runs the About sheet on the main window until its close button ends it.
    void aboutButtonAction();
    void closeAboutWindowButtonAction();

    QComboBox* menuKeystrokePopUp() const { return menuKeystrokePopUp_; }
    QCheckBox* menuKeystrokeUseShiftButton() const { return useShift_; }
    QCheckBox* menuKeystrokeUseOptionButton() const { return useOption_; }
    QCheckBox* menuKeystrokeUseControlButton() const { return useControl_; }
    QDialog* aboutWindow() const { return aboutWindow_; }

private:
    QWidget* makeShortcutBox(QWidget* parent);
    void makeAboutWindow();

    OptionsAndPreferences& options_;
    std::function<void()> shortcutChanged_;
    QWidget& mainWindow_;
    QWidget* panel_ = nullptr;
    QComboBox* menuKeystrokePopUp_ = nullptr;
    QCheckBox* useShift_ = nullptr;
    QCheckBox* useOption_ = nullptr;
    QCheckBox* useControl_ = nullptr;
    QDialog* aboutWindow_ = nullptr;
    QPushButton* closeAboutWindowButton_ = nullptr;
};

} // namespace xtension
