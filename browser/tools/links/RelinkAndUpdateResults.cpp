// The link panel's results list: its rebuilds, the swap scan of the destination folder, the
// swap, move, copy and collect over the scope, and the list's context menu.
#include "browser/core/BrowserActions.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/RunCancel.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/tools/links/LinkPanel.h"
#include "browser/tools/links/MoveCopyCollect.h"
#include "browser/tools/links/RelinkAndUpdate.h"
#include "browser/tools/links/RelinkResultsView.h"
#include "browser/tools/links/SwapPictures.h"
#include "platform/appkit/AlertService.h"
#include "platform/launchservices/Reveal.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

using namespace linkKeys;

// Returns copies in display order, so a run can go through them while its relinks change the
// picture lists.
std::vector<picinfo> RelinkAndUpdate::scopeRecords() const
{
    const bool selectedOnly = scopeIsSelection();
    std::vector<picinfo> records;
    for (const picinfo& record : DisplayPictureListRecords()) {
        if (!selectedOnly || record.selected)
            records.push_back(record);
    }
    return records;
}

std::vector<RelinkResultEntry> RelinkAndUpdate::selectedResultEntries() const
{
    // selectedRows promises no order, so the rows are sorted to make files open and reveal in the
    // order of the list.
    QModelIndexList rows = panel_->relinkTableView()->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<RelinkResultEntry> entries;
    for (const QModelIndex& row : rows) {
        // A row number is used as an index into the entries, so one beyond the model's rows is
        // skipped.
        if (row.row() < results_->rowCount())
            entries.push_back(results_->entries()[std::size_t(row.row())]);
    }
    return entries;
}

// updateLinkPanelControls can show the message over the list, so the message is emptied, and
// thereby hidden, after that call.
void RelinkAndUpdate::clearRelinkResultsList()
{
    results_->clear();
    updateLinkPanelControls();
    panel_->totalFilesTextField()->clear();
    showMidListText({});
}

// Rebuilds the list for the stored action and scope. Swap fills it at once by scanning the folder;
// the other actions leave it empty until they run and only set the button's title and state.
void RelinkAndUpdate::reloadRelinkList()
{
    clearRelinkResultsList();
    const std::optional<RelinkAction> action = relinkAction();
    // Tested after the clearing above, which withdraws the choice of a folder that no longer
    // exists while the panel is open.
    if (!getGlobal(kDestFolderChosen).toBool() || !action)
        return;
    results_->setAction(*action);
    QPushButton* button = panel_->relinkButton();
    if (action == RelinkAction::swap) {
        startSpinning();
        panel_->totalFilesTextField()->setText(QStringLiteral("Scanning folder..."));
        // The scan runs on the main thread, so the text is painted now instead of waiting for the
        // event loop.
        mainWindow_.repaint();
        traverseFolder(getGlobal(kDestFolderPath).toString());
        stopSpinning();
        return;
    }
    // With 3 of 120 displayed pictures selected, the title is made for 3 under the selection scope
    // and for 120 otherwise. A count of 0 disables the button.
    const qint64 count = scopeIsSelection() ? CountSelectedRows() : G_DISPLAYPICCOUNT;
    button->setText(RelinkButtonTitle(*action, count));
    button->setEnabled(count > 0);
    showMidListText(count == 0 ? QStringLiteral("No selected images") : QString());
}

void RelinkAndUpdate::updateRelinkListIfApplicable()
{
    if (!getGlobal(kLinkOn).toBool())
        return;
    // Swap over all displayed pictures keeps its matches whatever is selected.
    if (relinkAction() != RelinkAction::swap || scopeIsSelection())
        reloadRelinkList();
}

// Indexes the names of the scope's pictures and goes through the folder's files against that
// index, appending entries to the list as the scan reports them. The button then depends on the
// matches, not on the files seen: 40 files with 0 matches leave it disabled.
void RelinkAndUpdate::traverseFolder(const QString& folder)
{
    const std::vector<picinfo> candidates = scopeRecords();
    const SwapOptions options { getGlobal(kIncludeSubfolders).toBool(),
        getGlobal(kIgnoreFileExtensions).toBool(), getGlobal(kShowAllFiles).toBool() };
    RunCancel cancel;
    const SwapScan scan
        = TraverseFolder(folder, SwapNameIndex(candidates, options.ignoreFileExtensions), options,
            cancel, [this](const RelinkResultEntry& entry) { results_->append(entry); });
    panel_->totalFilesTextField()->setText(SwapTotalsText(scan.matches, scan.files));
    QPushButton* button = panel_->relinkButton();
    button->setText(RelinkButtonTitle(RelinkAction::swap, scan.matches));
    button->setEnabled(scan.matches > 0);
    // With showAllFiles on, the message is left out even when nothing matched.
    showMidListText(scan.matches == 0 && !options.showAllFiles ? QStringLiteral("No matches found")
                                                               : QString());
}

// Relinks from the entries traverseFolder collected, without looking at the folder's listing
// again, so the list must still be the one from that scan.
void RelinkAndUpdate::swapPictures()
{
    showInfoText({});
    // The list is read as the scan left it; the relinks change only the picture lists.
    const std::vector<RelinkResultEntry> entries = results_->entries();
    RunCancel cancel;
    const SwapRun run = SwapPicturesToFiles(
        requests_, entries, cancel, [this](const QString& name, qint64 position, qint64 total) {
            panel_->infoTextField()->setText(
                QStringLiteral("Swapping \"%1\" (%2 of %3)").arg(name).arg(position).arg(total));
            // Painted directly because the loop keeps the main thread busy between pictures.
            panel_->infoTextField()->repaint();
        });
    // Relinked pictures can have other names and paths, so the table is reloaded and the order
    // made anew.
    ReloadPictureTable();
    actions_.sorting.forceResortOfPictureList();
    showInfoText(RelinkSummaryText(RelinkAction::swap, run.swapped, run.failed));
    // A swap consumes the folder choice: to swap again the folder is chosen (and scanned) again.
    setGlobal(false, kDestFolderChosen);
    clearRelinkResultsList();
}

// Unlike swap, this keeps the folder choice and leaves the list filled with one entry for each
// reported outcome, which the context menu can then open or reveal.
void RelinkAndUpdate::moveCopyCollectToFolder(RelinkAction action)
{
    const std::vector<picinfo> pictures = scopeRecords();
    QProgressBar* bar = panel_->progressBar();
    // The bar counts pictures, so the position reported for each one is its value: the 5th of 20
    // puts it at a quarter.
    bar->setRange(0, int(pictures.size()));
    RunCancel cancel;
    FolderActionProgress progress;
    progress.processing = [this, bar](qint64 position, qint64 total, const QString& name) {
        bar->setValue(int(position));
        panel_->infoTextField()->setText(
            QStringLiteral("Processing \"%1\" (%2 of %3)").arg(name).arg(position).arg(total));
        panel_->infoTextField()->repaint();
    };
    progress.done = [this](const RelinkResultEntry& entry) { results_->append(entry); };
    const FolderActionRun run = MoveCopyCollectToFolder(
        requests_, action, pictures, getGlobal(kDestFolderPath).toString(), cancel, progress);
    ReloadPictureTable();
    actions_.sorting.forceResortOfPictureList();
    showInfoText(RelinkSummaryText(action, run.succeeded, run.failed));
}

// A click on empty space clears the selection, and one on an unselected row selects that row
// alone. A click inside the selection keeps it, so a command can apply to several rows. The
// entries are read only after this, as they decide which commands are enabled.
void RelinkAndUpdate::menuNeedsUpdate(QPoint position)
{
    QTableView* table = panel_->relinkTableView();
    QItemSelectionModel* selection = table->selectionModel();
    const QModelIndex clicked = table->indexAt(position);
    if (!clicked.isValid())
        selection->clearSelection();
    else if (!selection->isRowSelected(clicked.row(), {}))
        selection->select(clicked, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    const std::vector<RelinkResultEntry> entries = selectedResultEntries();
    panel_->openFilesItem()->setEnabled(!entries.empty());
    panel_->showFilesItem()->setEnabled(!entries.empty());
    // With the selected pictures as scope, or another action, selecting pictures in the list
    // would rebuild this list.
    const bool canShow = relinkAction() == RelinkAction::swap && !scopeIsSelection()
        && std::any_of(entries.begin(), entries.end(),
            [](const RelinkResultEntry& entry) { return entry.pictureID != -1; });
    // An entry with pictureID -1 has no picture to show, so at least one selected entry must have
    // another ID.
    panel_->showInListItem()->setEnabled(canShow);
}

namespace {

// The files of the entries that can be opened or revealed; a beep for each failed outcome of
// a move, copy or collect.
QStringList openableFiles(const std::vector<RelinkResultEntry>& entries, RelinkAction action)
{
    QStringList files;
    for (const RelinkResultEntry& entry : entries) {
        // Swap entries are files found by the scan, so the outcome flag is not asked for them.
        if (action != RelinkAction::swap && !entry.successfullyRelinked) {
            appkit::alertService().beep();
            continue;
        }
        files << entry.filePath;
    }
    return files;
}

} // namespace

void RelinkAndUpdate::openSelectedFilesInFinder()
{
    // The action comes from the results model, not the preference, so it is the one the listed
    // entries were made for.
    for (const QString& file : openableFiles(selectedResultEntries(), results_->action()))
        actions_.system.openFile(file, nullptr);
}

void RelinkAndUpdate::showSelectedFilesInFinder()
{
    // All files go into a single reveal request, and none is sent when every entry was left out.
    const QStringList files = openableFiles(selectedResultEntries(), results_->action());
    if (!files.isEmpty())
        launchservices::revealInFileViewer(files);
}

// Replaces the selection in the picture list with the pictures of the selected entries. It counts
// on the condition set in menuNeedsUpdate: under another scope or action, the deselection could
// rebuild the results list before its entries are read.
void RelinkAndUpdate::showInListAction()
{
    DeselectAllListRows();
    for (const RelinkResultEntry& entry : selectedResultEntries()) {
        const qint64 row = GetIndexInDisplayPictureListByPictureID(entry.pictureID);
        // A negative row means the picture is not in the display list, for instance because it is
        // filtered out; it is passed over like an entry without a picture.
        if (entry.pictureID != -1 && row >= 0)
            SetListMultiSelectionExtended(row, 1);
    }
    if (getGlobal(QStringLiteral("viewType")).toLongLong() == 1) {
        SaveListViewHilites();
        SetListViewRowHilites();
    }
    // Scrolling and the panel refresh come last because both depend on the finished selection.
    HandleScrollFirstSelectedRowToVisible();
    RefreshLeftPanelAndButtons();
}
