#pragma once

// The options not as a sheet but as the fifth panel of the panel area (OrvellaPanels): the
// browser's options (column options and widths, switches, double-click action, window size
// reset, About), with a box of the deliverable's own below them (the XTensions' menu shortcut).
// The About button shows the deliverable's own About sheet, application-modally.

#include "browser/prefs/GlobalsAccess.h"

#include <QObject>
#include <QString>

#include <functional>

struct BrowserActions;
class OptionsAndPreferences;
class QDialog;
class QPushButton;
class QWidget;

namespace xtension {

// A deliverable's own controls below the browser's, loaded with them.
struct OptionsPanelBox {
    QWidget* box = nullptr;
    std::function<void()> loadControls;
};

class OrvellaOptions : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // The options controller's controls move onto the panel, the box below them; the About
    // sheet, telling aboutText, opens on mainWindow.
    OrvellaOptions(OptionsAndPreferences& options, QWidget& mainWindow, OptionsPanelBox box,
        const QString& aboutText, QObject* parent = nullptr);

    // Answers the options' loading of the controls (the box's with the browser's) and the
    // About panel.
    void registerActions(BrowserActions& actions);

    QWidget& panel() const { return *panel_; }

    // The browser's controls, then the box's.
    void optionsPanelLoadControls();

    // Runs the About sheet on the main window until its close button ends it.
    void aboutButtonAction();
    void closeAboutWindowButtonAction();

    QDialog* aboutWindow() const { return aboutWindow_; }

private:
    void makeAboutWindow(const QString& aboutText);

    OptionsAndPreferences& options_;
    const OptionsPanelBox box_;
    QWidget& mainWindow_;
    QWidget* panel_ = nullptr;
    QDialog* aboutWindow_ = nullptr;
    QPushButton* closeAboutWindowButton_ = nullptr;
};

} // namespace xtension
