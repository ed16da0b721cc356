/*
 * Keeps the list table and the thumbnail grid in step with the global display and full picture
 * lists. The selected flags in the records hold the selection: a change in the table is written
 * into the flags of both lists, while a grid click sets the display list's flags, which are then
 * copied to the full list. Flags changed in code are pushed back into the table's selection model,
 * with showingFlags_ set where the resulting signal must not be read as a new selection. After a
 * rebuild, reloadPictureTable has to follow, to lay out the shown view, renew the model and show
 * the flags.
 */
#include "browser/window/TableController.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/DisplayList.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/core/Sorting.h"
#include "browser/options/OptionsSheetModel.h"
#include "browser/prefs/ViewSettings.h"
#include "browser/views/ListHeader.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureCellDelegate.h"
#include "browser/views/PictureGridView.h"
#include "browser/views/PictureListModel.h"
#include "platform/appkit/AlertService.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QTableView>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Selected ids the host can hand over at once.
constexpr qint64 kMaximumSelectedImageIDs = 999;

// The lists count in qint64 while Qt's rows and progress values are int; larger values stop at the
// int limits instead of wrapping.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// The first index of each of the ids among the records, as the linear lookups would find it,
// absent ones left out: one pass with a table no larger than the ids, for a few selected rows
// among many records.
QHash<qint64, qint64> firstIndexesOf(std::span<const picinfo> records, std::span<const qint64> ids)
{
    QHash<qint64, qint64> indexes;
    if (ids.empty())
        return indexes;
    const QSet<qint64> wanted(ids.begin(), ids.end());
    indexes.reserve(wanted.size());
    // Ends as soon as each distinct id is found, while an absent id makes it run through all the
    // records. For records with ids 7, 9, 7 and the wanted id 7 it answers index 0 and stops after
    // the first record.
    for (qint64 i = 0; i < qint64(records.size()) && indexes.size() < wanted.size(); ++i) {
        const qint64 pictureID = records[std::size_t(i)].pictureID;
        if (wanted.contains(pictureID) && !indexes.contains(pictureID))
            indexes.insert(pictureID, i);
    }
    return indexes;
}

void clearSelectionFlags()
{
    for (qint64 i = 0; i < qint64(DisplayPictureListRecords().size()); ++i)
        G_DISPLAYPICLIST[std::size_t(i)].selected = false;
    for (qint64 i = 0; i < qint64(FullPictureListRecords().size()); ++i)
        G_FULLPICLIST[std::size_t(i)].selected = false;
}

// A negative index stands for a picture that was not found and is ignored, so lookups can be
// passed straight in. Callers keep the index below the list's size.
void setSelected(std::vector<picinfo>& list, qint64 index)
{
    if (index >= 0)
        list[std::size_t(index)].selected = true;
}

} // namespace

TableController::TableController(MainWindow& window, const BrowserActions& actions, ListForms forms)
    : window_(window)
    , actions_(actions)
    , forms_(std::move(forms))
    , model_(std::make_unique<PictureListModel>())
    , delegate_(std::make_unique<PictureCellDelegate>(*model_))
{
    QTableView* table = window_.listTableView();
    model_->setCellForms(forms_.listCells);
    model_->reload();
    if (forms_.drawGridCell)
        window_.gridTableView()->setDrawGridCell(forms_.drawGridCell);
    // The view creates a new selection model for the model it is given, so the selectionChanged
    // connection further down has to come after this call.
    table->setModel(model_.get());
    table->setItemDelegate(delegate_.get());
    setDrawOneThumbnail([this](QPainter& painter, const QRectF& cell, const picinfo& record) {
        thumbnails_.DrawOneThumbnail(painter, cell, record);
    });
    thumbnails_.setThumbnailsChanged([this] {
        window_.listTableView()->viewport()->update();
        window_.gridTableView()->viewport()->update();
    });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this, table] { tableViewSelectionDidChange(table); });
    connect(window_.findInListTextField(), &QLineEdit::textChanged, this,
        &TableController::findInListTextFieldAction);
    connectViews();
}

TableController::~TableController()
{
    // The view owns neither its model nor its delegate, so both are detached before the members
    // that hold them are destroyed.
    window_.listTableView()->setModel(nullptr);
    window_.listTableView()->setItemDelegate(nullptr);
}

// The registered functions capture this, so they may be called only while the controller lives.
void TableController::registerActions(BrowserActions& actions)
{
    ListActions& list = actions.list;
    list.loadControls = [this] { loadControls(); };
    list.reloadPictureTable = [this] { reloadPictureTable(); };
    list.buildDisplayPictureList = [this] { buildDisplayPictureList(); };
    list.rebuildAndResortDisplayList = [this] { rebuildAndResortDisplayList(); };
    list.selectionFlagsChanged = [this] { selectionFlagsChanged(); };
    list.setPictureCountAndSelectedTextField = [this] { setPictureCountAndSelectedTextField(); };
    list.deselectAllListRows = [this] { deselectAllListRows(); };
    list.setListSelectionExtended = [this](qint64 index) { setListSelectionExtended(index); };
    list.setListMultiSelectionExtended
        = [this](qint64 first, qint64 count) { setListMultiSelectionExtended(first, count); };
    list.setListViewRowHilites = [this] { setListViewRowHilites(); };
    list.scrollFirstSelectedRowToVisible = [this] { scrollFirstSelectedRowToVisible(); };
    list.forceSelectionChangedOnList = [this] { forceSelectionChangedOnList(); };
    list.setViewMatrixSelection = [this](qint64 cell) { setViewMatrixSelection(cell); };
    // Checking a button in code does not emit idClicked, so the switch itself is run here as a
    // click would run it.
    list.selectView = [this](qint64 cell) {
        setViewMatrixSelection(cell);
        viewMatrixAction();
    };
    list.loadGridViewTableGlobals = [this] { loadGridViewTableGlobals(); };
    list.setListColumnTitle
        = [this](qint64 column, qint64 option) { setListColumnTitle(column, option); };
    list.setListViewColumnWidths = [this] { setListViewColumnWidths(); };
    list.setInitialListColumnStatus = [this] { setInitialListColumnStatus(); };
    list.redisplayList = [this] { window_.listTableView()->viewport()->update(); };
    list.setTableAsFirstResponder = [this] { setTableAsFirstResponder(); };
    list.clearCachedList = [this] { thumbnails_.clearCachedList(); };
}

void TableController::connectViews()
{
    PictureGridView* grid = window_.gridTableView();
    ListHeader* header = window_.listHeader();
    connect(header, &ListHeader::headerItemClicked, this, &TableController::didClickTableColumn);
    connect(header, &ListHeader::columnResized, this, &TableController::tableViewColumnDidResize);
    connect(grid, &PictureGridView::cellClicked, this, &TableController::HandleClickOnGridViewList);
    // The thumbnails per row depend on the grid's width, so a new width needs a new layout. A
    // hidden grid is left alone: switching to it reloads it anyway.
    connect(grid, &PictureGridView::widthChanged, this, [this] {
        if (GridViewShown())
            reloadPictureTable();
    });
    connect(window_.viewMatrix(), &QButtonGroup::idClicked, this, [this] { viewMatrixAction(); });
    connect(window_.rowSizeSlider(), &QSlider::valueChanged, this,
        &TableController::rowSizeSliderAction);
    // The grid drew placeholders while the slider was held.
    connect(window_.rowSizeSlider(), &QSlider::sliderReleased, grid->viewport(),
        qOverload<>(&QWidget::update));
}

// The delegate gets a copy and the grid the function itself, so both views draw their thumbnails
// through the same routine.
void TableController::setDrawOneThumbnail(DrawOneThumbnail draw)
{
    delegate_->setDrawOneThumbnail(draw);
    window_.gridTableView()->setDrawOneThumbnail(std::move(draw));
}

void TableController::loadControls()
{
    hideProgressBar();
    stopSpinner();
    actions_.tools.loadToolControls();
    model_->reload();
    // The stored view is shown directly, because viewMatrixAction returns early when the checked
    // button already matches the stored "viewType".
    const qint64 viewType = IntegerPreference(QStringLiteral("viewType"));
    setViewMatrixSelection(viewType);
    showView(viewType);
    setListViewColumnWidths();
}

void TableController::reloadPictureTable()
{
    if (GridViewShown()) {
        loadGridViewTableGlobals();
    } else {
        const qint64 rowSize = IntegerPreference(QStringLiteral("listViewRowSize"));
        updateRowSizeSlider(kListRowSizeMinimum, kListRowSizeMaximum, rowSize);
        if (rowSize > 0)
            window_.listTableView()->verticalHeader()->setDefaultSectionSize(int(rowSize));
    }
    // The selection is expressed in the model's rows, so the model has to take the new records
    // first. The flags are shown silently, as they are already right and must not be read back
    // from the table.
    model_->reload();
    showSelectionFlagsInTableSilently();
}

void TableController::updateRowSizeSlider(int minimum, int maximum, qint64 value)
{
    QSlider* slider = window_.rowSizeSlider();
    // Both setRange and setValue can emit valueChanged, which would run rowSizeSliderAction and
    // store the value as if the user had moved the slider.
    const QSignalBlocker quiet(slider);
    slider->setRange(minimum, maximum);
    slider->setValue(int(std::clamp<qint64>(value, minimum, maximum)));
}

void TableController::setViewMatrixSelection(qint64 cell)
{
    // A cell without a button leaves the checked button as it is.
    if (QAbstractButton* button = window_.viewMatrix()->button(int(cell)))
        button->setChecked(true);
}

void TableController::showView(qint64 viewType)
{
    const bool grid = viewType == kGridView;
    window_.listTableView()->setVisible(!grid);
    window_.gridTableView()->setVisible(grid);
}

void TableController::viewMatrixAction()
{
    const qint64 cell = window_.viewMatrix()->checkedId();
    if (forms_.viewSwitchRefusedDuringSearch
        && (gSearchInProgress || gRelinkingSearchResultsInProgress)) {
        // The button group has already taken the click, so the other button is checked again to
        // match the view still shown: a refused click on the grid button checks the list button.
        if (cell == kListView || cell == kGridView)
            setViewMatrixSelection(cell == kListView ? kGridView : kListView);
        appkit::alertService().beep();
        return;
    }
    if (cell == IntegerPreference(QStringLiteral("viewType")))
        return;
    setGlobal(cell, QStringLiteral("viewType"));
    // The selection is carried over the switch by picture id: saved here, then marked again by
    // setListViewRowHilites once the new view has been reloaded.
    SaveListViewHilites();
    showView(cell);
    setTableAsFirstResponder();
    // The two views' thumbnails have different sizes.
    if (BooleanPreference(QStringLiteral("thumbsForListView"))
        && BooleanPreference(QStringLiteral("thumbsForGridView"))) {
        thumbnails_.clearAllDisplayListImageCached();
        thumbnails_.clearCachedList();
    }
    reloadPictureTable();
    setListViewRowHilites();
    scrollFirstSelectedRowToVisible();
    actions_.thumbnails.createThumbnailsIfNeeded();
}

void TableController::loadGridViewTableGlobals()
{
    // The window's size is stored first because the deliverable's own thumbnails-per-row routine
    // is given "windowWidth" further down.
    if (QWidget* content = window_.centralWidget()) {
        setGlobal(double(content->width()), QStringLiteral("windowWidth"));
        setGlobal(double(content->height()), QStringLiteral("windowHeight"));
    }
    PictureGridView* grid = window_.gridTableView();
    const qint64 rowSize = IntegerPreference(QStringLiteral("gridViewRowSize"));
    // The grid's own width is what the window leaves it, whatever the panels' sizes.
    const qint64 available = grid->viewport()->width();
    G_GRIDVIEW_THUMBSPERROW = forms_.gridThumbnailsPerRow
        ? forms_.gridThumbnailsPerRow(
            getGlobal(QStringLiteral("windowWidth")).toDouble(), available, rowSize)
        : GridThumbnailsPerRow(available, rowSize);
    // Worked out after the thumbnails per row, on which it depends. Both globals outlive this
    // call: HandleClickOnGridViewList locates the clicked picture with the first, and
    // scrollFirstSelectedRowToVisible checks its row against the second, so they must be renewed
    // whenever the display list or the width changes.
    G_GRIDVIEW_NUMBEROFROWS
        = GridNumberOfRows(qint64(DisplayPictureListRecords().size()), G_GRIDVIEW_THUMBSPERROW);
    updateRowSizeSlider(kGridRowSizeMinimum, kGridRowSizeMaximum, rowSize);
    grid->setGridLayout({ rowSize, G_GRIDVIEW_THUMBSPERROW, G_GRIDVIEW_NUMBEROFROWS,
        GridHorizontalSpacing(available, rowSize, G_GRIDVIEW_THUMBSPERROW) });
}

void TableController::setTableAsFirstResponder()
{
    if (GridViewShown())
        window_.gridTableView()->setFocus();
    else
        window_.listTableView()->setFocus();
}

void TableController::rowSizeSliderAction(int value)
{
    gPauseThumbnailGeneration = true;
    if (GridViewShown()) {
        // Stored before the reload, which reads the row size back from this preference to lay out
        // the grid.
        setGlobal(qint64(value), QStringLiteral("gridViewRowSize"));
        reloadPictureTable();
        scrollFirstSelectedRowToVisible();
    } else {
        setGlobal(qint64(value), QStringLiteral("listViewRowSize"));
        if (value > 0)
            window_.listTableView()->verticalHeader()->setDefaultSectionSize(value);
        // The widths are computed from the present ones and the new row size, and stored for each
        // column before setListViewColumnWidths reads them back.
        const ListColumnWidths widths
            = WidthsForThumbnailColumns(CurrentColumnOptions(), CurrentColumnWidths(), value);
        for (qint64 column = 0; column < kListColumnCount; ++column)
            setGlobal(widths[std::size_t(column)], WidthColumnKey(column));
        setListViewColumnWidths();
        model_->reload(); // the font follows the row size
        showSelectionFlagsInTableSilently();
    }
    // The cached thumbnails belong to the former row size, so both views start afresh.
    thumbnails_.clearAllDisplayListImageCached();
    thumbnails_.clearCachedList();
}

void TableController::HandleClickOnGridViewList(qint64 row, qint64 column, ClickModifiers modifiers)
{
    if (gRelinkingSearchResultsInProgress || row < 0 || column < 0)
        return;
    // An empty form passes the click's own modifiers on, whereas a form that answers nothing makes
    // the click go unheeded.
    const std::optional<ClickModifiers> taken
        = forms_.gridClickModifiers ? forms_.gridClickModifiers(modifiers) : modifiers;
    if (!taken)
        return;
    // Only the display records are handed over here; selectionFlagsChanged then brings the table
    // and the full list into line with them.
    ApplyGridClick({ G_DISPLAYPICLIST.data(), DisplayPictureListRecords().size() }, row, column,
        G_GRIDVIEW_THUMBSPERROW, *taken);
    selectionFlagsChanged();
}

void TableController::selectionFlagsChanged()
{
    // Shown silently, since tableViewSelectionDidChange would otherwise clear the flags and read
    // them back from the table. As that handler is skipped, the steps it would have done follow
    // here: the full list is marked before the panels refresh, and the relink list comes last.
    showSelectionFlagsInTableSilently();
    markFullListFromDisplayList();
    RefreshLeftPanelAndButtons();
    actions_.tools.links.updateRelinkListIfApplicable();
}

void TableController::markFullListFromDisplayList()
{
    // Every flag is cleared first, including those of pictures that the filters keep out of the
    // display list, so a picture that is not displayed does not stay selected.
    for (qint64 i = 0; i < qint64(FullPictureListRecords().size()); ++i)
        G_FULLPICLIST[std::size_t(i)].selected = false;
    std::vector<qint64> selectedIDs;
    for (const picinfo& record : DisplayPictureListRecords()) {
        if (record.selected)
            selectedIDs.push_back(record.pictureID);
    }
    const QHash<qint64, qint64> fullIndexes = firstIndexesOf(FullPictureListRecords(), selectedIDs);
    // An id missing from the full list gives -1, which setSelected ignores.
    for (const qint64 pictureID : selectedIDs)
        setSelected(G_FULLPICLIST, fullIndexes.value(pictureID, -1));
}

void TableController::setListColumnTitle(qint64 column, qint64 option)
{
    model_->setListColumnTitle(column, option);
}

void TableController::setInitialListColumnStatus()
{
    const SortSettings sort = CurrentSortSettings();
    window_.listHeader()->showSortIndicator(
        GetColumnIndexByColumnHeaderItemID(GetColumnHeaderItemIDByColumnIndex(sort.sortColumn)),
        sort.sortOrder);
}

void TableController::didClickTableColumn(qint64 headerItemID)
{
    actions_.sorting.userClickOnColumnHeader(headerItemID);
    // The settings are read once the click has been handled, so the indicator shows the order just
    // stored.
    window_.listHeader()->showSortIndicator(
        GetColumnIndexByColumnHeaderItemID(headerItemID), CurrentSortSettings().sortOrder);
}

void TableController::tableViewColumnDidResize()
{
    // Resizes reported before initialization has finished must not replace the stored widths.
    if (!gInitializationProcessFinish)
        return;
    const ListColumnWidths widths = window_.listHeader()->columnWidths();
    for (qint64 column = 0; column < kListColumnCount; ++column)
        setGlobal(widths[std::size_t(column)], WidthColumnKey(column));
    actions_.options.updateColumnWidthsFields();
}

void TableController::setListViewColumnWidths()
{
    window_.listHeader()->applyColumnWidths(CurrentColumnWidths());
}

QString TableController::headerTextForColumn(qint64 column) const
{
    return model_->headerData(int(column), Qt::Horizontal, Qt::DisplayRole).toString();
}

bool TableController::columnHasThumbAttribute(qint64 column) const
{
    // The range is tested before the options are indexed, so -1 for no column answers false.
    return column >= 0 && column < kListColumnCount
        && CurrentColumnOptions()[std::size_t(column)] == columnOption::Thumbnail;
}

bool TableController::columnHasNoneAttribute(qint64 column) const
{
    return column >= 0 && column < kListColumnCount
        && CurrentColumnOptions()[std::size_t(column)] == columnOption::None;
}

void TableController::buildDisplayPictureList()
{
    // Thumbnail creation is told to stop and then waited for, because the display records are
    // rewritten below. The flag has to be set before the wait, which would otherwise last until
    // the creation had run its course.
    gThumbCreationCanceled = true;
    actions_.thumbnails.waitForThumbnailCreationToStop();
    const QString findText = window_.findInListTextField()->text();
    // The display list has room for every full-list record, and the filters only drop some.
    const std::span<const picinfo> full = FullPictureListRecords();
    const std::span<picinfo> display(G_DISPLAYPICLIST.data(), full.size());
    // The records are written in place from the front and the vector keeps its size, so the count
    // tells which of them are valid. If 120 of 500 full records pass the filters, the first 120
    // are the display list and what follows is not part of it.
    G_DISPLAYPICCOUNT = forms_.buildDisplayList
        ? forms_.buildDisplayList(full, findText, display)
        : BuildDisplayList(full, CurrentDisplayFilters(findText), display);
    thumbnails_.clearCachedList();
}

void TableController::rebuildAndResortDisplayList()
{
    // The sorting action calls buildDisplayPictureList itself before it sorts, so the list is
    // built once either way. With no sorting registered, it keeps the order the builder gave it.
    if (actions_.sorting.forceResortOfPictureList)
        actions_.sorting.forceResortOfPictureList();
    else
        buildDisplayPictureList();
}

bool TableController::fileExistsInDisplayPictureList(const QString& posixPath) const
{
    const std::span<const picinfo> records = DisplayPictureListRecords();
    // A record without a disk file does not count, even when its path is equal.
    return std::any_of(records.begin(), records.end(),
        [&posixPath](const picinfo& r) { return r.hasDiskFile && r.posixPath == posixPath; });
}

void TableController::findInListTextFieldAction()
{
    // Clears the selection while the table's rows still match the display records; after the
    // rebuild a row may stand for another picture.
    deselectAllListRows();
    rebuildAndResortDisplayList();
    reloadPictureTable();
    RefreshLeftPanelAndButtons();
    actions_.thumbnails.createThumbnailsIfNeeded();
}

void TableController::setPictureCountAndSelectedTextField()
{
    const qint64 displayed = qint64(DisplayPictureListRecords().size());
    window_.pictureCountTextField()->setText(forms_.pictureCountText
            ? forms_.pictureCountText(displayed, CountSelectedRows())
            : PictureCountAndSelectedText(displayed, CountSelectedRows()));
}

void TableController::tableViewSelectionDidChange(const QAbstractItemView* table)
{
    if (!forms_.listSelectionTakenInGridView && GridViewShown())
        return;
    if (table == window_.listTableView()) {
        // In both cases the table is following the flags or the lists are being changed. Reading
        // the selection back now would clear flags that are still needed.
        if (G_SUPPRESSMAINLISTEVENTS || showingFlags_)
            return;
        clearSelectionFlags();
        QModelIndexList rows = window_.listTableView()->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        const std::span<const picinfo> display = DisplayPictureListRecords();
        std::vector<qint64> selectedIDs;
        for (const QModelIndex& row : rows) {
            // A row at or past the display count has no record behind it, so it is left out here
            // and again in the marking loop.
            if (std::size_t(row.row()) < display.size())
                selectedIDs.push_back(display[std::size_t(row.row())].pictureID);
        }
        const QHash<qint64, qint64> fullIndexes
            = firstIndexesOf(FullPictureListRecords(), selectedIDs);
        for (const QModelIndex& row : rows) {
            if (std::size_t(row.row()) >= display.size())
                continue;
            setSelected(G_DISPLAYPICLIST, row.row());
            // The full list has its own order and may hold more pictures, so the record is found
            // by picture id and not by row.
            setSelected(
                G_FULLPICLIST, fullIndexes.value(display[std::size_t(row.row())].pictureID, -1));
        }
        RefreshLeftPanelAndButtons();
    }
    // Also reached when the call names a view other than the list table; the flags then stay
    // untouched.
    actions_.tools.links.updateRelinkListIfApplicable();
}

// Calls the handler directly, because the selection model emits nothing when its selection has not
// changed. Suppressed events are still ignored.
void TableController::forceSelectionChangedOnList()
{
    tableViewSelectionDidChange(window_.listTableView());
}

void TableController::deselectAllListRows()
{
    clearSelectionFlags();
    // Not silent: if the table had selected rows, its signal runs tableViewSelectionDidChange,
    // which refreshes the panels unless events are suppressed.
    showSelectionFlagsInTable();
}

void TableController::setListSelectionExtended(qint64 index)
{
    clearSelectionFlags();
    // The old flags are gone by now, so an index outside the display list leaves nothing selected.
    selectDisplayRecord(index);
    showSelectionFlagsInTable();
}

void TableController::setListMultiSelectionExtended(qint64 first, qint64 count)
{
    // Adds to the flags already set and keeps to the display list. With 10 records, first 8 and
    // count 5 mark rows 8 and 9; first -2 and count 5 give an end of 3 and mark rows 0 to 2.
    const qint64 end
        = std::min(first + std::max<qint64>(count, 0), qint64(DisplayPictureListRecords().size()));
    for (qint64 i = std::max<qint64>(first, 0); i < end; ++i)
        selectDisplayRecord(i);
    showSelectionFlagsInTable();
}

void TableController::setListViewRowHilites()
{
    clearSelectionFlags();
    // The counter, not the vector's size, tells how many saved ids are in use; the clamp keeps it
    // within the vector.
    const qint64 saved
        = std::clamp<qint64>(G_HILITEDROWSCOUNTER, 0, qint64(G_SAVEDHILITEDROWS.size()));
    const std::span<const qint64> savedIDs(G_SAVEDHILITEDROWS.data(), std::size_t(saved));
    // Picture ids stay valid through a sort or a rebuild where positions do not, so each saved id
    // is looked up anew in both lists. One that is missing from a list is skipped there.
    const QHash<qint64, qint64> displayIndexes
        = firstIndexesOf(DisplayPictureListRecords(), savedIDs);
    const QHash<qint64, qint64> fullIndexes = firstIndexesOf(FullPictureListRecords(), savedIDs);
    for (qint64 i = 0; i < saved; ++i) {
        const qint64 pictureID = G_SAVEDHILITEDROWS[std::size_t(i)];
        setSelected(G_DISPLAYPICLIST, displayIndexes.value(pictureID, -1));
        setSelected(G_FULLPICLIST, fullIndexes.value(pictureID, -1));
    }
    showSelectionFlagsInTable();
}

void TableController::scrollFirstSelectedRowToVisible()
{
    const qint64 first = GetListFirstSelectionExtended(nullptr);
    if (first < 0)
        return;
    if (GridViewShown()) {
        // The row count must come from a loadGridViewTableGlobals run for the present display
        // list; a row beyond it is not scrolled to.
        const qint64 row = GridRowOfPicture(first, G_GRIDVIEW_THUMBSPERROW);
        if (row < G_GRIDVIEW_NUMBEROFROWS)
            window_.gridTableView()->scrollRowToVisible(row);
    } else {
        window_.listTableView()->scrollTo(model_->index(clampToInt(first), 0));
    }
}

void TableController::selectDisplayRecord(qint64 index)
{
    const std::span<const picinfo> display = DisplayPictureListRecords();
    if (index < 0 || index >= qint64(display.size()))
        return;
    // Marks the picture in both lists and leaves the table alone, so a caller can mark several
    // records and show the flags once.
    setSelected(G_DISPLAYPICLIST, index);
    setSelected(
        G_FULLPICLIST, GetIndexInFullPictureListByPictureID(display[std::size_t(index)].pictureID));
}

QItemSelection TableController::selectionOfFlags(qint64 first) const
{
    const std::span<const picinfo> display = DisplayPictureListRecords();
    const int lastColumn = model_->columnCount() - 1;
    QItemSelection selection;
    for (qint64 i = std::max<qint64>(first, 0); i < qint64(display.size()); ++i) {
        if (!display[std::size_t(i)].selected)
            continue;
        // Neighbouring selected rows are joined into one range, which keeps a large selection
        // cheap: flags on rows 2, 3, 4 and 7 give the ranges 2 to 4 and 7 to 7, and a fully
        // selected list gives a single range.
        qint64 last = i;
        while (last + 1 < qint64(display.size()) && display[std::size_t(last + 1)].selected)
            ++last;
        selection.select(
            model_->index(clampToInt(i), 0), model_->index(clampToInt(last), lastColumn));
        i = last;
    }
    return selection;
}

void TableController::showSelectionFlagsInTable()
{
    window_.listTableView()->selectionModel()->select(
        selectionOfFlags(0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The grid is not attached to the table's selection model, so it is repainted here to show the
    // flags.
    window_.gridTableView()->viewport()->update();
}

void TableController::showSelectionFlagsInTableSilently()
{
    // The former value is put back afterwards instead of false, so that a silent call inside
    // another one leaves the outer one silent.
    const bool wasShowing = std::exchange(showingFlags_, true);
    showSelectionFlagsInTable();
    showingFlags_ = wasShowing;
}

void TableController::StoreSelectedImagesAndSetSelection(const QVariantList& graphicIDs)
{
    // Ids past the limit are dropped: of 1200 handed over, the first 999 are kept.
    const qint64 kept = std::min<qint64>(graphicIDs.size(), kMaximumSelectedImageIDs);
    G_SAVEDHILITEDROWS.assign(std::size_t(kept), 0);
    for (qint64 i = 0; i < kept; ++i)
        G_SAVEDHILITEDROWS[std::size_t(i)] = graphicIDs.at(i).toLongLong();
    // The counter has to change along with the vector, as setListViewRowHilites reads just that
    // many ids.
    G_HILITEDROWSCOUNTER = kept;
    SetListViewRowHilites();
    HandleScrollFirstSelectedRowToVisible();
}

void TableController::SetNewPictureID(qint64 oldID, qint64 newID)
{
    // With both ids -1 there is nothing to replace, while a call with a single -1 still goes
    // through.
    if (oldID == -1 && newID == -1)
        return;
    setNewPictureID(oldID, newID);
}

void TableController::setNewPictureID(qint64 oldID, qint64 newID)
{
    // The id is held in both lists, the saved rows and the three page and spread records, and all
    // of them have to change together. In the lists and the saved rows, one entry is changed in
    // each, and an id that is not found is passed over.
    const qint64 full = GetIndexInFullPictureListByPictureID(oldID);
    if (full >= 0)
        G_FULLPICLIST[std::size_t(full)].pictureID = newID;
    const qint64 display = GetIndexInDisplayPictureListByPictureID(oldID);
    if (display >= 0)
        G_DISPLAYPICLIST[std::size_t(display)].pictureID = newID;
    // The search ends at the counter, since saved entries beyond it are not in use.
    const auto savedEnd = G_SAVEDHILITEDROWS.begin()
        + std::clamp<qint64>(G_HILITEDROWSCOUNTER, 0, qint64(G_SAVEDHILITEDROWS.size()));
    const auto saved = std::find(G_SAVEDHILITEDROWS.begin(), savedEnd, oldID);
    if (saved != savedEnd)
        *saved = newID;
    G_PAGEINFOREC.replaceGraphicID(oldID, newID);
    G_SPREADINFOREC.replaceGraphicID(oldID, newID);
    G_MASTERSPREADINFOREC.replaceGraphicID(oldID, newID);
}

void TableController::showProgressBar(qint64 minimum, qint64 maximum, qint64 value)
{
    // Drops a value still waiting from before, so that its queued call does not put it on the
    // newly set up bar.
    pendingProgressValue_.reset();
    QProgressBar* bar = window_.progressBar();
    bar->setRange(clampToInt(minimum), clampToInt(maximum));
    bar->setValue(clampToInt(value));
    bar->show();
}

void TableController::setProgressValue(qint64 value)
{
    // The bar takes the value when the window is next shown anew (a scan's redisplay, else the
    // event loop's next turn), as the list takes the scan's records: a progress bar works out
    // its text and paints itself at each value, which a scan that sets one every few records
    // would pay at every one of them.
    const bool queued = pendingProgressValue_.has_value();
    pendingProgressValue_ = clampToInt(value);
    // One queued call serves all the values set before it runs: 10, 20 and 30 set in one go show
    // only 30.
    if (!queued) {
        QMetaObject::invokeMethod(
            this, &TableController::showPendingProgressValue, Qt::QueuedConnection);
    }
}

void TableController::showPendingProgressValue()
{
    // Taking the value also empties it, so a queued call that arrives after a scan's redisplay has
    // already shown the value does nothing.
    if (const std::optional<int> value = std::exchange(pendingProgressValue_, std::nullopt))
        window_.progressBar()->setValue(*value);
}

void TableController::hideProgressBar()
{
    window_.progressBar()->hide();
}

void TableController::startSpinner()
{
    window_.spinningIndicator()->show();
}

void TableController::stopSpinner()
{
    window_.spinningIndicator()->hide();
}

void TableController::setCountText(const QString& text)
{
    window_.pictureCountTextField()->setText(text);
}

void TableController::reloadCurrentTableAndRedisplay()
{
    // A scan calls this as its records come in: a redraw costs what the new records add, not
    // the whole list again.
    if (GridViewShown()) {
        // New records can add rows to the grid, so its layout is renewed before the repaint.
        loadGridViewTableGlobals();
        window_.gridTableView()->viewport()->update();
    } else {
        // The flags are read from the first appended row on and added with Select, not
        // ClearAndSelect, so the rows above keep the selection they have.
        const int first = model_->showAppendedRows();
        // The selection added here comes from the flags; taking the signal would clear them all
        // and look every selected picture up again.
        const bool wasShowing = std::exchange(showingFlags_, true);
        window_.listTableView()->selectionModel()->select(
            selectionOfFlags(first), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        showingFlags_ = wasShowing;
    }
    // Done before the posted events are sent, so the bar's new value is painted along with the
    // list.
    showPendingProgressValue();
    // The scan gives the event loop no turn: what changed is laid out and painted now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Sent after the layout requests, so that the window paints with the new geometry. Only these
    // two kinds of event are delivered; others, such as user input and queued calls, wait for the
    // event loop.
    QCoreApplication::sendPostedEvents(&window_, QEvent::UpdateRequest);
}

void TableController::clearCachedList()
{
    thumbnails_.clearCachedList();
}
