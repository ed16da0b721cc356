#pragma once

// The options sheet of the main window: which attribute each list column shows and how wide
// it is, the display switches, the double-click action, the window-size reset, the About
// panel and the user guide. Every control writes its preference at once; the sheet holds no
// state of its own.

#include "browser/core/SharedInstance.h"
#include "browser/options/OptionsSheetModel.h"
#include "browser/prefs/GlobalsAccess.h"

#include <QObject>
#include <QString>

struct BrowserActions;
struct BrowserProfile;
class OptionsSheet;
class QWidget;

inline constexpr qint64 kFirstColumnHeaderItemID = 601;
inline constexpr int kResetWindowWidth = 1098;
inline constexpr int kResetWindowHeight = 791;

class OptionsAndPreferences : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // The sheet opens on mainWindow, which owns it. The profile names the user guide.
    OptionsAndPreferences(QWidget& mainWindow, const BrowserActions& actions,
        const BrowserProfile& profile, QObject* parent = nullptr);

    // The one the session installed; nullptr while there is none.
    static OptionsAndPreferences* sharedOptionsAndPreferencesInstance()
    {
        return SharedInstance<OptionsAndPreferences>::get();
    }

    void registerActions(BrowserActions& actions);

    OptionsSheet& preferencesWindow() const { return *preferencesWindow_; }

    void preferencesMenuAction();
    // The controls loaded, then the sheet shown on the main window.
    void openPreferencesButtonAction();
    void closeButtonAction();
    // The sheet closed, then the About panel shown.
    void aboutButtonAction();

    void optionsPanelLoadControls();
    void updateColumnWidthsFields();
    // Every Thumbnail column as wide as the list's rows plus 4.
    void adjustThumbnailColumnsForNewRowHeight();

    // The option chosen in column's pop-up stored with the width it implies, the list's
    // widths and title updated, and the list sorted again when it is sorted by that column.
    void columnPopUpAction(qint64 column);
    // For the context menu: the option chosen in the column's pop-up as if by the user.
    void simulateColumnPopUpAction(qint64 column, qint64 option);
    // A width field was edited: a whole number 0 to 9999 is stored and applied at once.
    void controlTextDidChange(qint64 column);

    void switchButtonAction(OptionsSwitch control);
    void doubleClickPopUpAction();
    // The window back to its first size; its top-left corner stays.
    void resetWindowSizeButtonAction();
    // Opens the profile's user guide in the bundle with its default application; nothing
    // without one.
    void launchUserGuide();

private:
    void connectControls();

    QWidget& mainWindow_;
    const BrowserActions& actions_;
    const BrowserProfile& profile_;
    OptionsSheet* preferencesWindow_; // a window of the main window, which owns it
};
