#pragma once

// The open-and-export tool: opens the pictures selected in the main list with each one's
// default application or with the application chosen in the tool's own list, keeps that
// list (add, remove, remove all, add the selected picture's default application, seeded on
// the first load, validated before use), and exports the picture list as a Rich Text or
// Word report or as a PDF printed from the view shown, opening the written file when asked.
//
// The panel's controls are OpenAndExportPanel's; the application list and the export
// settings live in the preferences. The profile's open-with form chooses between the current
// panel and the older one (OpenWithProfile.h).

#include "browser/core/SharedInstance.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/openexport/OpenWithApplicationList.h"
#include "browser/tools/openexport/OpenWithProfile.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

struct BrowserActions;
struct BrowserProfile;
class MainWindow;
class OpenAndExportPanel;
class BlackAndWhiteNames;
class OpenWithApplicationCells;
class QPoint;

class OpenAndExport final : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // The panel is made here; the session places it among the tool panels. The window gives
    // the list and grid views that a PDF is printed from.
    OpenAndExport(
        MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile);
    ~OpenAndExport() override;

    // The one the session installed; nullptr while there is none.
    static OpenAndExport* sharedOpenAndExportInstance()
    {
        return SharedInstance<OpenAndExport>::get();
    }

    // Answers the tools.openExport group of the actions.
    void registerActions(BrowserActions& actions);

    OpenAndExportPanel& panel() const;

    // Start-up: the list seeded on the first load ever, the stored mode and the list shown,
    // the export controls set from their preferences.
    void loadOpenAndExportControls();
    // The controls follow the main list's selection, while the panel is the open one.
    void updateOpenWithPanel();

    // The mode switch: row 0 each picture's default application, 1 the list's application.
    // In the current form choosing a row stores it and runs the switch's action; in the older
    // form it only shows the row, and the action flips the stored mode.
    void setOpenWithMatrixSelection(qint64 row);
    void openWithMatrixAction();
    // The older form's radio step: in default-application mode no entry stays marked and no
    // row selected.
    void handleClickOnOpenWithRadio();

    // The application list.
    void forceReloadOfOpenWithTableDataSource();
    void selectAndScrollToRow();
    void deselectAllRowsInOpenWithList();
    // Entries that are no longer applications, or lie in the Trash, removed; true when any
    // was.
    bool validateOpenWithApplicationList();
    void tableViewSelectionDidChange();
    // A right click in the list at the table's viewport point: the row under it selected,
    // the items enabled, then the menu shown.
    void menuNeedsUpdate(const QPoint& viewportPoint);
    void popUpContextMenu(const QPoint& viewportPoint);

    void openButtonAction();
    void addApplicationButtonAction();
    void removeButtonAction();
    // The older form's removal of the entry of one row.
    void handleClickOnOpenWithRemoveButton(qsizetype row);
    void removeAllAction();
    void addDefaultApplicationButtonAction();
    void addPostApplicationToList(const QString& path);
    // An application picked in an open panel; nothing when cancelled or no application.
    std::optional<QString> chooseApplication();
    void openPicturesWithDefaultApplication();

    // The export controls.
    void exportFormatAction();
    void exportPageAction();
    void controlTextDidChange();
    void portraitButtonAction();
    void landscapeButtonAction();
    void openExportedFileButtonAction();
    void exportButtonAction();
    void setExportFileNameField();
    // The save panel ended: with OK the report is written to the path, and opened when the
    // profile lets the user ask for it and the user did.
    void savePanelDidEnd(bool ok, const QString& path);
    // The report in the stored format written to the path; true when it was.
    bool doListExport(const QString& path);

private:
    OpenWithAppList applicationList() const;
    void storeApplicationList(const OpenWithAppList& list);
    void connectControls();
    bool olderForm() const { return openWith_.form == OpenWithForm::Older; }
    // Matrix row 1 chosen as the form does it.
    void switchToListMode();
    void selectApplicationRow(qint64 row);
    // The older form's table selection: marks the entry of the selected row.
    void markSelectedApplicationRow();
    // The paths of the application table's selected rows.
    QStringList selectedApplicationPaths() const;
    void handleClickOnOpenWithRemoveButton(const QStringList& paths);
    void showOrientation(bool portrait);
    // The text report of format 0 or 1, or the PDF; true when the file was written.
    bool writeTextReport(const QString& path, qint64 format);
    bool printPictureList(const QString& path);
    void alert(const QString& message, const QString& informativeText = {});

    MainWindow& mainWindow_;
    const BrowserActions& actions_;
    const BrowserProfile& profile_;
    const OpenWithProfile& openWith_;
    QPointer<OpenAndExportPanel> panel_;
    OpenWithApplicationCells* cells_ = nullptr; // owned by the panel
    BlackAndWhiteNames* nameCells_ = nullptr; // the name column's, owned by the table; or none
};
