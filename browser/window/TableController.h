#pragma once

// The list and grid controller: builds the display list, serves the list table and the
// thumbnail grid, switches between them, sizes their rows with the slider, keeps the
// pictures' selected flags and the list table's selection in step, saves and restores the
// selection by picture id, turns grid clicks and header clicks into selections and sorts,
// stores the column widths, writes the picture count text and shows the scan's progress.
//
// The display record's selected flag is the selection; the list table and the grid show it,
// and a selection the user makes in either is copied into the flags.

#include "browser/core/ScanProgress.h"
#include "browser/core/SharedInstance.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/thumbnails/KindIconThumbnails.h"
#include "browser/thumbnails/ThumbnailDrawing.h"
#include "browser/views/GridGeometry.h"
#include "browser/window/ListForms.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

struct BrowserActions;
class MainWindow;
class PictureCellDelegate;
class PictureListModel;
class QAbstractItemView;
class QItemSelection;

class TableController final : public QObject, public ScanProgress, public GlobalsAccess {
    Q_OBJECT

public:
    // Serves the window's list table and grid; asks the rest of the browser through actions.
    // The deliverable's forms replace the routines they give.
    TableController(MainWindow& window, const BrowserActions& actions, ListForms forms = {});
    ~TableController() override;

    // The one the session installed; nullptr while there is none.
    static TableController* sharedTableControllerInstance()
    {
        return SharedInstance<TableController>::get();
    }

    // Answers the list group of the actions.
    void registerActions(BrowserActions& actions);

    // Start-up: the progress indication hidden, the tools' controls loaded, the columns
    // titled and sized, the stored view shown.
    void loadControls();
    // The visible view reloaded; the grid's geometry computed again first.
    void reloadPictureTable();

    // The view switch shows the cell (0 list, 1 grid) without any other effect.
    void setViewMatrixSelection(qint64 cell);
    // The switch's action: refused with a beep while a search or a relink of its results
    // runs (unless the forms allow it); else the other view shown with the selection kept.
    void viewMatrixAction();
    // Thumbnails per grid row and grid rows from the grid's width and "gridViewRowSize".
    void loadGridViewTableGlobals();
    void setTableAsFirstResponder();
    void rowSizeSliderAction(int value);
    // A click on a grid cell; nothing while search results are being relinked.
    void HandleClickOnGridViewList(qint64 row, qint64 column, ClickModifiers modifiers);

    // The selected flags of the display records changed: the list table and the grid show
    // them, the full list follows, and the panel and buttons are refreshed.
    void selectionFlagsChanged();

    // Column headers and widths.
    void setListColumnTitle(qint64 column, qint64 option);
    // The sort column carries the indicator of "sortOrder".
    void setInitialListColumnStatus();
    // A click on a column's header (601 + column): sorted by it, the indicator moved there.
    void didClickTableColumn(qint64 headerItemID);
    // All 14 widths stored and shown in the options' width fields, once the first load has
    // finished.
    void tableViewColumnDidResize();
    void setListViewColumnWidths();
    QString headerTextForColumn(qint64 column) const;
    bool columnHasThumbAttribute(qint64 column) const;
    bool columnHasNoneAttribute(qint64 column) const;

    // Every thumbnail of both views is drawn by this; thumbnailDrawing() unless another is set.
    void setDrawOneThumbnail(DrawOneThumbnail draw);
    // The thumbnails of both views and their image cache.
    ThumbnailDrawing& thumbnailDrawing() { return thumbnails_; }

    // The display list rebuilt from the full list under the show filters and the find text;
    // a thumbnail run stopped first and the image cache emptied.
    void buildDisplayPictureList();
    // The display list rebuilt and re-sorted by the sorting in use; without one it stays in
    // full-list order.
    void rebuildAndResortDisplayList();
    // A display record with a disk file links exactly this path.
    bool fileExistsInDisplayPictureList(const QString& posixPath) const;
    // The find-in-list text changed: nothing selected, the list rebuilt and shown.
    void findInListTextFieldAction();
    void setPictureCountAndSelectedTextField();

    // The selection of a table changed. From the list table (unless G_SUPPRESSMAINLISTEVENTS
    // is set) its selected rows become the selected flags of the display records and of the
    // first full-list record with each one's picture id. Nothing at all while the grid is
    // shown where the forms say so.
    void tableViewSelectionDidChange(const QAbstractItemView* table);
    // As if the list table had reported a selection change.
    void forceSelectionChangedOnList();

    void deselectAllListRows();
    // Deselects all, then selects that display index alone; -1 leaves nothing selected.
    void setListSelectionExtended(qint64 index);
    // Adds the display indexes first .. first + count - 1 to the selection.
    void setListMultiSelectionExtended(qint64 first, qint64 count);
    // Selects exactly the display records whose ids were saved (SaveListViewHilites); ids
    // that are no longer displayed are skipped.
    void setListViewRowHilites();
    void scrollFirstSelectedRowToVisible();

    // The graphics selected in the host become the selection (at most the first 999 ids).
    static void StoreSelectedImagesAndSetSelection(const QVariantList& graphicIDs);
    // A graphic got a new id: the first full and display records and the first saved
    // selection entry with the old id take it, and so does every page table entry. Nothing
    // when both ids are -1.
    static void SetNewPictureID(qint64 oldID, qint64 newID);
    // The same without the test of two ids of -1: the version 6 script's callback.
    static void setNewPictureID(qint64 oldID, qint64 newID);

    // ScanProgress
    void showProgressBar(qint64 minimum, qint64 maximum, qint64 value) override;
    void setProgressValue(qint64 value) override;
    void hideProgressBar() override;
    void startSpinner() override;
    void stopSpinner() override;
    void setCountText(const QString& text) override;
    void reloadCurrentTableAndRedisplay() override;
    void clearCachedList() override;

private:
    void selectDisplayRecord(qint64 index);
    void connectViews();
    void showView(qint64 viewType);
    void updateRowSizeSlider(int minimum, int maximum, qint64 value);
    // Every full record's flag set from the display records' flags (first record per id).
    static void markFullListFromDisplayList();
    // The list table's selection made to match the flags, without reporting a change.
    void showSelectionFlagsInTableSilently();
    // The flags of the display records from `first` on added to the list table's selection.
    QItemSelection selectionOfFlags(qint64 first) const;
    // The same, reported as a change of the list table's selection.
    void showSelectionFlagsInTable();
    // The progress value set last, now on the bar.
    void showPendingProgressValue();

    MainWindow& window_;
    const BrowserActions& actions_;
    const ListForms forms_;
    std::unique_ptr<PictureListModel> model_;
    std::unique_ptr<PictureCellDelegate> delegate_;
    ThumbnailDrawing thumbnails_;
    bool showingFlags_ = false;
    std::optional<int> pendingProgressValue_; // not yet on the bar
};
