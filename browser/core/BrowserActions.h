#pragma once

// What the browser's controllers and tools ask of one another: one table of operations, in one
// group per controller or tool that answers them. The session that owns the controllers fills
// it once all of them exist (each registers its own group), gives every controller a reference
// to it and installs it as the table the plain functions below use, so procedural code and
// the host layers reach the controllers by the system's names. Controllers never include one
// another: they ask through the table.
//
// An operation nobody registered does nothing (see Action). Main thread only.

#include "browser/core/Action.h"
#include "browser/core/picinfo.h"

#include <QString>

// The window controller and the deliverable's forms of its host-facing steps.
struct WindowActions {
    Action<void()> resetAndLoadAgain; // everything read again from the document
    Action<void()> displaySelectedImages; // the host's selection becomes the list's
    // Runs then once the host shows no modal dialog; at once without a window.
    Action<void(std::function<void()> then)> waitForNoModalDialogInInDesign;
    // The deliverable's scan: transfer type 0 reads every picture into new lists, 1 re-reads
    // the picture with that id.
    Action<void(qint64 pictureID, qint64 transferType)> traverseImages;
};

// The list and grid controller.
struct ListActions {
    Action<void()> loadControls;
    Action<void()> reloadPictureTable;
    Action<void()> buildDisplayPictureList;
    // Rebuilt and re-sorted by the sorting in use; unsorted without one.
    Action<void()> rebuildAndResortDisplayList;
    // The display records' selected flags changed: the views show them, the panel follows.
    Action<void()> selectionFlagsChanged;
    Action<void()> setPictureCountAndSelectedTextField;
    Action<void()> deselectAllListRows;
    Action<void(qint64 index)> setListSelectionExtended;
    Action<void(qint64 first, qint64 count)> setListMultiSelectionExtended;
    Action<void()> setListViewRowHilites;
    Action<void()> scrollFirstSelectedRowToVisible;
    Action<void()> forceSelectionChangedOnList;
    Action<void(qint64 cell)> setViewMatrixSelection;
    // Cell 0 (list) or 1 (grid) of the view switch selected and its action run.
    Action<void(qint64 cell)> selectView;
    Action<void()> loadGridViewTableGlobals;
    Action<void(qint64 column, qint64 option)> setListColumnTitle;
    Action<void()> setListViewColumnWidths;
    Action<void()> setInitialListColumnStatus;
    Action<void()> redisplayList; // the list table drawn again
    Action<void()> setTableAsFirstResponder; // the visible view takes the keyboard focus
    Action<void()> clearCachedList; // the grid's image cache emptied
};

// The sorting controller.
struct SortingActions {
    // Rebuilds the display list and sorts it by the header's column.
    Action<void(qint64 headerItemID)> handleClickOnColumnHeader;
    // The user's click on a header: the sort column clicked again flips the order.
    Action<void(qint64 headerItemID)> userClickOnColumnHeader;
    Action<void()> forceResortOfPictureList;
    Action<void(bool enable)> updateSelectPopUp; // the select-same items
};

// The context menu.
struct ContextMenuActions {
    Action<void()> tableDoubleClickAction;
};

// The thumbnail export run.
struct ThumbnailActions {
    Action<void()> createThumbnailsIfNeeded;
    // Returns once a run, told to stop by gThumbCreationCanceled, reads no picture list.
    Action<void()> waitForThumbnailCreationToStop;
    Action<void()> redisplayWindow;
    // The run-loop observer that starts the runs drawing asked for, installed and removed.
    Action<void()> installRunLoopObserver;
    Action<void()> removeThumbnailObserver;
    Action<void()> removeThumbnailRefreshTimer;
};

// The options sheet.
struct OptionsActions {
    // The preferences command: the options sheet, or the deliverable's options panel.
    Action<void()> preferencesMenuAction;
    Action<void()> optionsPanelLoadControls;
    Action<void()> updateColumnWidthsFields;
    Action<void()> adjustThumbnailColumnsForNewRowHeight;
    // A switch of the sheet (an OptionsSwitch) turned as if by the user.
    Action<void(qint64 optionsSwitch)> switchButtonAction;
};

// The tools area.
struct PanelActions {
    Action<void()> setInitialPanelStatus;
    Action<void(qint64 index)> setPanel;
    Action<void(qint64 panel)> toolButtonAction; // a tool button, by panel index
    Action<void()> toolsButtonAction; // the tools area shown or hidden
    // A tool's menu command, by its ToolPanel value (tools/Panels.h), whatever the panels'
    // own indexes.
    Action<void(qint64 toolPanel)> toolPanelMenuSelection;
};

// The picture tools, one group each (browser/tools/<tool>/ registers it).
struct InfoToolActions {
    Action<void()> displaySelectedRowInLeftPlacard; // the information panel refreshed
    Action<void()> showInDocument;
    Action<void()> revealInFinder;
};

struct SearchToolActions {
    Action<void()> updateFindButtons;
    Action<void()> disableSearchButton;
    Action<void()> enableSearchButton;
    Action<void()> clearSearchResultsList;
    Action<void()> setRelinkingFailed; // the script could not relink a search result
    // The name the search looks for (the panel's searchTextField).
    Action<void(const QString& name)> setSearchName;
};

// Relink results (tools.links.relinkOneFoundPicture, relinkOnePicture).
inline constexpr qint64 kRelinkDone = 0;
inline constexpr qint64 kRelinkNoDiskFile = -1; // nothing sent: the picture has no disk file
// Sent (or not sendable), but the host refused it or the picture does not link the new file.
inline constexpr qint64 kRelinkNotTaken = -2;
inline constexpr qint64 kRelinkNoNewPath = -3;
// The user cancelled; ends a loop over pictures.
inline constexpr qint64 kRelinkUserCanceled = -128;

struct LinkToolActions {
    // The search results' relink of a found file (RelinkOneFoundPicture): the relink result,
    // 0 when InDesign took the new path; the other occurrences follow when the preferences
    // say so.
    Action<qint64(picinfo& record, qint64 displayRow, const QString& newPath)>
        relinkOneFoundPicture;
    // RelinkOnePicture: one picture, and its other occurrences when replaceAll is set.
    Action<qint64(picinfo& record, qint64 displayRow, const QString& newPath, bool replaceAll,
        bool showingErrors)>
        relinkOnePicture;
    Action<void()> updateLinkPanelControls;
    Action<void()> loadRelinkPanelControls; // once at start
    Action<void()> reloadRelinkList;
    Action<void()> updateRelinkListIfApplicable; // after a selection change
    Action<void()> updateSelectedPictures;
    Action<void()> updateAllModifiedPictures;
    // The script could not relink: read by the relink that is running.
    Action<void()> setRelinkingFailed;
};

struct RenameToolActions {
    Action<void()> handleRenamePanelLoadControls;
    // The information panel's rename in place: true when the file was renamed (and its
    // occurrences relinked).
    Action<bool(const picinfo& record, const QString& newName)> renameSinglePicture;
};

struct OpenExportToolActions {
    Action<void()> updateOpenWithPanel;
    Action<void()> openWithDefaultApplication;
    // Row of the tool's application list: opens the selected pictures with it.
    Action<void(qint64 listRow)> openWithApplication;
    Action<void()> openWithOther; // the user picks another application
};

struct ToolActions {
    // Every tool's controls, then the options' and the panels' initial state, loaded once
    // at start-up.
    Action<void()> loadToolControls;
    InfoToolActions info;
    SearchToolActions search;
    LinkToolActions links;
    RenameToolActions rename;
    OpenExportToolActions openExport;
};

// What lies outside the browser: the program's bundle and the desktop. The session answers
// them from the system unless the deliverable registers its own.
struct SystemActions {
    // A resource of the program's bundle; empty when there is none.
    Action<QString(const QString& name, const QString& type)> pathForResource;
    // With its default application; false, with the reason, when none took it.
    Action<bool(const QString& path, QString* reason)> openFile;
    Action<void()> showAboutPanel;
};

struct BrowserActions {
    WindowActions window;
    ListActions list;
    SortingActions sorting;
    ContextMenuActions contextMenu;
    ThumbnailActions thumbnails;
    OptionsActions options;
    PanelActions panels;
    ToolActions tools;
    SystemActions system;
};

// The table the plain functions use: the one installed, or an empty one.
const BrowserActions& InstalledBrowserActions();
// Installs a table (nullptr: none); the caller keeps it alive while it is installed.
void InstallBrowserActions(const BrowserActions* actions);

// Installs a table for as long as it lives, then the one installed before.
class InstalledActionsScope {
public:
    explicit InstalledActionsScope(const BrowserActions& actions);
    ~InstalledActionsScope();
    InstalledActionsScope(const InstalledActionsScope&) = delete;
    InstalledActionsScope& operator=(const InstalledActionsScope&) = delete;

private:
    const BrowserActions* previous_;
};

// The system's plain functions, each the installed table's operation of that name.
void HandleLoadControls();
void ReloadPictureTable();
void SetPictureCountAndSelectedTextField();
void DeselectAllListRows();
void SetListSelectionExtended(qint64 index);
void SetListMultiSelectionExtended(qint64 first, qint64 count);
void SetListViewRowHilites();
void HandleScrollFirstSelectedRowToVisible();
void ForceSelectionChangedOnList();
void SetViewMatrixSelection(qint64 cell);
void LoadGridViewTableGlobals();
void SetListColumnTitle(qint64 column, qint64 option);
void SetListViewColumnWidths();
void TraverseImages(qint64 pictureID, qint64 transferType);
void HandleClickOnColumnHeader(qint64 headerItemID);
void UpdateSelectPopUp(bool enable);
void HandleTableDoubleClickAction();
void HandleOptionsPanelLoadControls();
void UpdateColumnWidthsFields();
void AdjustThumbnailColumnsForNewRowHeight();
void SetInitialPanelStatus();
void SetPanel(qint64 index);
void DisplaySelectedImages();
void DisplaySelectedRowInLeftPlacard();
// Runs then at once when no window answers.
void WaitForNoModalDialogInInDesign(std::function<void()> then);
void RedisplayWindow();
