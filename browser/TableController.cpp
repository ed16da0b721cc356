/*
 * Connects the picture list table to the global full and display lists. The selected flags in the
 * records are the lasting selection: user clicks are copied into them by
 * tableViewSelectionDidChange, and programmatic changes set the flags first and then show them in
 * the table. Filtering rebuilds the display list from the full list, after which the model must be
 * reloaded. The free functions at the end forward to the shared controller, so other code needs no
 * pointer to it.
 */
#include "browser/TableController.h"

#include "browser/BrowserGlobals.h"
#include "browser/DisplayList.h"
#include "browser/ListRoutines.h"
#include "browser/MainWindow.h"
#include "browser/PictureLists.h"
#include "browser/Window.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>

#include <algorithm>
#include <climits>

namespace {

// The first controller constructed while this is null takes it, and gives it up when destroyed.
TableController* gSharedTableController = nullptr;

// Selected ids the host can hand over at once.
constexpr qint64 kMaximumSelectedImageIDs = 999;

// Qt counts rows and progress in int. A count of 3,000,000,000 becomes 2,147,483,647 instead of
// wrapping to a negative number.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// Index of the first record with each picture id, as the linear lookups would find it.
QHash<qint64, qint64> firstIndexByPictureID(std::span<const picinfo> records)
{
    QHash<qint64, qint64> indexes;
    indexes.reserve(qsizetype(records.size()));
    for (qint64 i = 0; i < qint64(records.size()); ++i) {
        const qint64 pictureID = records[std::size_t(i)].pictureID;
        // insert() would replace an earlier entry. For the ids 7, 9, 7 this keeps index 0 for 7,
        // where a plain insert would leave 2.
        if (!indexes.contains(pictureID))
            indexes.insert(pictureID, i);
    }
    return indexes;
}

// The spans are read-only, so the flags are written through the vectors. The loops stop at the
// last record in use, since a vector can hold more entries than that.
void clearSelectionFlags()
{
    for (qint64 i = 0; i < qint64(DisplayPictureListRecords().size()); ++i)
        G_DISPLAYPICLIST[std::size_t(i)].selected = false;
    for (qint64 i = 0; i < qint64(FullPictureListRecords().size()); ++i)
        G_FULLPICLIST[std::size_t(i)].selected = false;
}

// Lookups give -1 for an id they do not find, which is ignored here. The upper bound is left to
// the caller.
void setSelected(std::vector<picinfo>& list, qint64 index)
{
    if (index >= 0)
        list[std::size_t(index)].selected = true;
}

void callHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

} // namespace

// The list table's rows: the display list as plain text.
class DisplayListModel final : public QAbstractTableModel {
public:
    enum Column { NameColumn, PageColumn, StatusColumn, ColumnCount };

    // A valid parent is a cell, and cells of a table have no children.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : clampToInt(qint64(DisplayPictureListRecords().size()));
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const std::span<const picinfo> records = DisplayPictureListRecords();
        // The model reads the global list directly, so the view can ask for a row that a rebuilt,
        // shorter list no longer has before reload() tells it so.
        if (role != Qt::DisplayRole || index.row() < 0
            || std::size_t(index.row()) >= records.size())
            return {};
        const picinfo& record = records[std::size_t(index.row())];
        switch (index.column()) {
        case NameColumn:
            return record.name;
        case PageColumn:
            return record.pageText;
        case StatusColumn:
            return record.statusText;
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case NameColumn:
            return QStringLiteral("Name");
        case PageColumn:
            return QStringLiteral("Page");
        case StatusColumn:
            return QStringLiteral("Status");
        default:
            return {};
        }
    }

    // A reset also drops the view's selection, so callers that want it kept must put it back from
    // the flags.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
};

TableController::TableController(MainWindow& window)
    : window_(window)
    , model_(std::make_unique<DisplayListModel>())
{
    if (!gSharedTableController)
        gSharedTableController = this;
    QTableView* table = window_.listTableView();
    table->setModel(model_.get());
    // setModel() creates the selection model, so this connection has to come after it.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this, table] { tableViewSelectionDidChange(table); });
    connect(window_.findInListTextField(), &QLineEdit::textChanged, this,
        &TableController::findInListTextFieldAction);
}

TableController::~TableController()
{
    // The window can outlive the controller, and the table must not keep a pointer to the model
    // that is destroyed with it.
    window_.listTableView()->setModel(nullptr);
    if (gSharedTableController == this)
        gSharedTableController = nullptr;
}

TableController* TableController::sharedTableControllerInstance()
{
    return gSharedTableController;
}

void TableController::loadControls()
{
    hideProgressBar();
    stopSpinner();
    callHook(gToolHooks.loadToolControls);
}

// The reset loses the table's selection but not the flags, so the selection is drawn again from
// them. This is done silently because nothing was newly selected.
void TableController::reloadPictureTable()
{
    model_->reload();
    showSelectionFlagsInTableSilently();
}

void TableController::buildDisplayPictureList()
{
    const std::vector<picinfo> display = BuildDisplayList(
        FullPictureListRecords(), CurrentDisplayFilters(window_.findInListTextField()->text()));
    // The display list has room for every full-list record, and the filters only drop some.
    std::copy(display.begin(), display.end(), G_DISPLAYPICLIST.begin());
    // The vector keeps its size and only the count changes. With 100 full records and 30 passing
    // the filters, entries 0 to 29 are new and the rest are leftovers beyond the count.
    G_DISPLAYPICCOUNT = qint64(display.size());
    callHook(gToolHooks.clearCachedList);
}

// When the hook is set, the rebuild is left entirely to it; the plain unsorted-by-us build is just
// the fallback.
void TableController::rebuildAndResortDisplayList()
{
    if (gToolHooks.forceResortOfPictureList)
        gToolHooks.forceResortOfPictureList();
    else
        buildDisplayPictureList();
}

bool TableController::fileExistsInDisplayPictureList(const QString& posixPath) const
{
    const std::span<const picinfo> records = DisplayPictureListRecords();
    // Paths are compared exactly, including case, and a record without a disk file never matches.
    return std::any_of(records.begin(), records.end(),
        [&posixPath](const picinfo& r) { return r.hasDiskFile && r.posixPath == posixPath; });
}

void TableController::findInListTextFieldAction()
{
    // Clearing comes first, while the table still matches the old list. The flags go in the full
    // list too, so the rebuilt display list starts with nothing selected.
    deselectAllListRows();
    rebuildAndResortDisplayList();
    reloadPictureTable();
    RefreshLeftPanelAndButtons();
    callHook(gToolHooks.createThumbnailsIfNeeded);
}

void TableController::setPictureCountAndSelectedTextField()
{
    window_.pictureCountTextField()->setText(PictureCountAndSelectedText(
        qint64(DisplayPictureListRecords().size()), CountSelectedRows()));
}

// Copies the table's selection into the flags of both lists. For any other table it skips that and
// just calls the relink hook.
void TableController::tableViewSelectionDidChange(const QAbstractItemView* table)
{
    if (table == window_.listTableView()) {
        // While the flags are being shown, the table's changes come from the flags themselves.
        // Handling them would clear and rewrite the flags and refresh the panel for nothing.
        if (G_SUPPRESSMAINLISTEVENTS || showingFlags_)
            return;
        clearSelectionFlags();
        QModelIndexList rows = window_.listTableView()->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        const std::span<const picinfo> display = DisplayPictureListRecords();
        // One pass builds the index, so a large selection does not search the full list again for
        // each row.
        const QHash<qint64, qint64> fullIndexes = firstIndexByPictureID(FullPictureListRecords());
        for (const QModelIndex& row : rows) {
            if (std::size_t(row.row()) >= display.size())
                continue;
            setSelected(G_DISPLAYPICLIST, row.row());
            setSelected(
                G_FULLPICLIST, fullIndexes.value(display[std::size_t(row.row())].pictureID, -1));
        }
        RefreshLeftPanelAndButtons();
    }
    callHook(gToolHooks.updateRelinkListIfApplicable);
}

// Runs the same handling without a change in the table. It still does nothing while list events
// are suppressed.
void TableController::forceSelectionChangedOnList()
{
    tableViewSelectionDidChange(window_.listTableView());
}

void TableController::deselectAllListRows()
{
    clearSelectionFlags();
    showSelectionFlagsInTable();
}

// An index outside the display list leaves nothing selected, because the old flags are already
// cleared.
void TableController::setListSelectionExtended(qint64 index)
{
    clearSelectionFlags();
    selectDisplayRecord(index);
    showSelectionFlagsInTable();
}

// Adds to the present selection instead of replacing it. The range is cut to the list: first -2
// with count 5 selects rows 0 to 2, and first 95 with count 10 in 100 rows selects 95 to 99.
void TableController::setListMultiSelectionExtended(qint64 first, qint64 count)
{
    const qint64 end
        = std::min(first + std::max<qint64>(count, 0), qint64(DisplayPictureListRecords().size()));
    for (qint64 i = std::max<qint64>(first, 0); i < end; ++i)
        selectDisplayRecord(i);
    showSelectionFlagsInTable();
}

// Restores the selection from the saved picture ids. An id that the filters have hidden is still
// marked in the full list, and one found in neither list is passed over.
void TableController::setListViewRowHilites()
{
    clearSelectionFlags();
    const QHash<qint64, qint64> displayIndexes = firstIndexByPictureID(DisplayPictureListRecords());
    const QHash<qint64, qint64> fullIndexes = firstIndexByPictureID(FullPictureListRecords());
    // The counter is kept apart from the vector, so it is limited to the entries that exist.
    const qint64 saved
        = std::clamp<qint64>(G_HILITEDROWSCOUNTER, 0, qint64(G_SAVEDHILITEDROWS.size()));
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
    if (first >= 0)
        window_.listTableView()->scrollTo(model_->index(clampToInt(first), 0));
}

// Marks the record in both lists, so the selection survives a rebuild of the display list from the
// full one.
void TableController::selectDisplayRecord(qint64 index)
{
    const std::span<const picinfo> display = DisplayPictureListRecords();
    if (index < 0 || index >= qint64(display.size()))
        return;
    setSelected(G_DISPLAYPICLIST, index);
    setSelected(
        G_FULLPICLIST, GetIndexInFullPictureListByPictureID(display[std::size_t(index)].pictureID));
}

// Makes the table's selection equal to the flags. Neighbouring rows are joined into one range to
// keep the selection small: flags on rows 2, 3, 4 and 8 give the ranges 2 to 4 and 8 to 8. A
// resulting change comes back through tableViewSelectionDidChange, which sets the same flags again
// and refreshes the panel.
void TableController::showSelectionFlagsInTable()
{
    const std::span<const picinfo> display = DisplayPictureListRecords();
    const int lastColumn = model_->columnCount() - 1;
    QItemSelection selection;
    for (qint64 i = 0; i < qint64(display.size()); ++i) {
        if (!display[std::size_t(i)].selected)
            continue;
        qint64 last = i;
        while (last + 1 < qint64(display.size()) && display[std::size_t(last + 1)].selected)
            ++last;
        selection.select(
            model_->index(clampToInt(i), 0), model_->index(clampToInt(last), lastColumn));
        i = last;
    }
    // ClearAndSelect replaces the old selection, so without any flag set the table ends with
    // nothing selected.
    window_.listTableView()->selectionModel()->select(
        selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TableController::showSelectionFlagsInTableSilently()
{
    // The earlier value is put back rather than false, so a call made while flags are already
    // being shown does not end the silence early.
    const bool wasShowing = std::exchange(showingFlags_, true);
    showSelectionFlagsInTable();
    showingFlags_ = wasShowing;
}

void TableController::StoreSelectedImagesAndSetSelection(const QVariantList& graphicIDs)
{
    // Of 1500 ids, the first 999 are kept and the rest are ignored.
    const qint64 kept = std::min<qint64>(graphicIDs.size(), kMaximumSelectedImageIDs);
    G_SAVEDHILITEDROWS.assign(std::size_t(kept), 0);
    for (qint64 i = 0; i < kept; ++i)
        G_SAVEDHILITEDROWS[std::size_t(i)] = graphicIDs.at(i).toLongLong();
    G_HILITEDROWSCOUNTER = kept;
    // The free functions act on the shared controller, and the scroll follows the selection
    // because it looks for the first selected row.
    SetListViewRowHilites();
    HandleScrollFirstSelectedRowToVisible();
}

// Replaces a picture's id wherever it is held: both lists, the saved selection and the three page
// tables. A place left with the old id would no longer match the others in later lookups by id.
void TableController::SetNewPictureID(qint64 oldID, qint64 newID)
{
    if (oldID == -1 && newID == -1)
        return;
    const qint64 full = GetIndexInFullPictureListByPictureID(oldID);
    if (full >= 0)
        G_FULLPICLIST[std::size_t(full)].pictureID = newID;
    const qint64 display = GetIndexInDisplayPictureListByPictureID(oldID);
    if (display >= 0)
        G_DISPLAYPICLIST[std::size_t(display)].pictureID = newID;
    // Only the entries within the counter are searched, as only those are restored later.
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
    QProgressBar* bar = window_.progressBar();
    // The range is set before the value because QProgressBar ignores a value outside its present
    // range.
    bar->setRange(clampToInt(minimum), clampToInt(maximum));
    bar->setValue(clampToInt(value));
    bar->show();
}

void TableController::setProgressValue(qint64 value)
{
    window_.progressBar()->setValue(clampToInt(value));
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

// The text stays until the next call that writes the usual count and selection into the same
// label.
void TableController::setCountText(const QString& text)
{
    window_.pictureCountTextField()->setText(text);
}

void TableController::reloadCurrentTableAndRedisplay()
{
    reloadPictureTable();
    // repaint() draws at once, where update() would wait for the event loop, so the new rows
    // appear even during a long task.
    window_.repaint();
}

void TableController::clearCachedList()
{
    callHook(gToolHooks.clearCachedList);
}

namespace {

// Without a controller the operation is skipped, so the functions below can be called before one
// exists or after it is gone.
template <typename Operation> void withSharedInstance(Operation operation)
{
    if (TableController* controller = TableController::sharedTableControllerInstance())
        operation(*controller);
}

} // namespace

void HandleLoadControls()
{
    withSharedInstance([](TableController& c) { c.loadControls(); });
}

void ReloadPictureTable()
{
    withSharedInstance([](TableController& c) { c.reloadPictureTable(); });
}

void SetPictureCountAndSelectedTextField()
{
    withSharedInstance([](TableController& c) { c.setPictureCountAndSelectedTextField(); });
}

void DeselectAllListRows()
{
    withSharedInstance([](TableController& c) { c.deselectAllListRows(); });
}

void SetListSelectionExtended(qint64 index)
{
    withSharedInstance([index](TableController& c) { c.setListSelectionExtended(index); });
}

void SetListMultiSelectionExtended(qint64 first, qint64 count)
{
    withSharedInstance(
        [first, count](TableController& c) { c.setListMultiSelectionExtended(first, count); });
}

void SetListViewRowHilites()
{
    withSharedInstance([](TableController& c) { c.setListViewRowHilites(); });
}

void HandleScrollFirstSelectedRowToVisible()
{
    withSharedInstance([](TableController& c) { c.scrollFirstSelectedRowToVisible(); });
}

void ForceSelectionChangedOnList()
{
    withSharedInstance([](TableController& c) { c.forceSelectionChangedOnList(); });
}

// Saves picture ids, not row numbers, so SetListViewRowHilites can find the same pictures after
// the list has been sorted or filtered again.
void SaveListViewHilites()
{
    G_SAVEDHILITEDROWS.clear();
    for (const picinfo& record : DisplayPictureListRecords()) {
        if (record.selected)
            G_SAVEDHILITEDROWS.push_back(record.pictureID);
    }
    // The counter must follow the vector, since readers take only that many entries.
    G_HILITEDROWSCOUNTER = qint64(G_SAVEDHILITEDROWS.size());
}
