#pragma once

// The options sheet of the main window: which attribute each list column shows and how wide
// it is, the display switches, the double-click action, the window-size reset, the About
// panel and the user guide. Every control writes its preference at once; the sheet holds no
// state of its own.

#include "browser/options/OptionsSheetModel.h"
#include "browser/prefs/GlobalsAccess.h"

#include <QObject>
#include <QString>

#include <functional>

class OptionsSheet;
class QWidget;

// What the sheet's controls set off in the rest of the browser. A hook that is not set does
// nothing.
struct OptionsActions {
    std::function<void()> setListViewColumnWidths; // the stored widths applied to the list
    std::function<void(qint64 column, qint64 option)> setListColumnTitle;
    std::function<void()> redisplayList;
    std::function<void(qint64 headerItemID)> handleClickOnColumnHeader; // rebuild and sort
    std::function<void()> reloadPictureTable;
    std::function<void()> deselectAllListRows;
    std::function<void()> forceResortOfPictureList;
    std::function<void()> refreshLeftPanelAndButtons;
    std::function<void()> createThumbnailsIfNeeded;
    std::function<void()> displaySelectedImages;
    std::function<void()> resetAndLoadAgain; // everything read again from the document
    std::function<void()> showAboutPanel;
    std::function<QString()> userGuidePath; // empty when there is no guide
    std::function<void(const QString& path)> openWithDefaultApplication;

    // The browser's own operations, through the shared controllers and gToolHooks; the list
    // column hooks are left to the caller.
    static OptionsActions application();
};

inline constexpr qint64 kFirstColumnHeaderItemID = 601;
inline constexpr int kResetWindowWidth = 1098;
inline constexpr int kResetWindowHeight = 791;
inline const QString kUserGuideResourceName = QStringLiteral("Orvella7UserGuide");

class OptionsAndPreferences : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // The sheet opens on mainWindow, which owns it. Becomes the shared instance unless one is
    // installed.
    OptionsAndPreferences(QWidget& mainWindow,
        OptionsActions actions = OptionsActions::application(), QObject* parent = nullptr);
    ~OptionsAndPreferences() override;

    static OptionsAndPreferences* sharedOptionsAndPreferencesInstance();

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
    // Opens the bundle's user guide with its default application; nothing without one.
    void launchUserGuide();

private:
    void connectControls();

    QWidget& mainWindow_;
    OptionsActions actions_;
    OptionsSheet* preferencesWindow_; // a window of the main window, which owns it
};

// Forwarders to the shared instance; nothing while none is installed.
void HandleOptionsPanelLoadControls();
void UpdateColumnWidthsFields();
void AdjustThumbnailColumnsForNewRowHeight();
