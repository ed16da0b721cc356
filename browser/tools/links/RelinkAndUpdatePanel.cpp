// The link panel's controls: loading them at start, their states after every change, the
// options, the choosers, the main button and replace.
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/thumbnails/ThumbnailLabel.h"
#include "browser/tools/CocoaCommonMethods.h"
#include "browser/tools/links/LinkAlerts.h"
#include "browser/tools/links/LinkPanel.h"
#include "browser/tools/links/RelinkAndUpdate.h"
#include "browser/tools/links/RelinkResultsView.h"
#include "browser/tools/search/FoundFileInfo.h"
#include "platform/appkit/AlertService.h"
#include "platform/launchservices/Reveal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using namespace linkKeys;

namespace {

constexpr int kReplaceIconSize = 56;
// Pixel widths of the name column: swap keeps it narrow with the horizontal scroll bar off, the
// other actions widen it and let the bar appear.
constexpr int kSwapNameColumnWidth = 230;
constexpr int kResultNameColumnWidth = 700;

// An id without a button leaves the group as it was, because QButtonGroup::button returns null for
// it. Checking a button from code emits no clicked signal, so the action slots wired in
// connectPanel do not run from here.
void setButtonChecked(QButtonGroup* group, qint64 id)
{
    if (QAbstractButton* button = group->button(int(id)))
        button->setChecked(true);
}

} // namespace

// Joins the panel's widgets to this controller. The buttons are wired through clicked and
// idClicked, which follow a user's click but not setChecked, so loading stored options into the
// controls cannot write them back or start a folder scan.
void RelinkAndUpdate::connectPanel()
{
    LinkPanel& p = *panel_;
    replacePreview_ = std::make_unique<ThumbnailLabel>(
        *p.replacePictureIcon(), QSize(kReplaceIconSize, kReplaceIconSize));
    QTableView* table = p.relinkTableView();
    // The view does not take ownership of the model, which stays with results_. The model has to
    // be set before the column widths, because a header without sections ignores a resize.
    table->setModel(results_.get());
    table->setItemDelegate(new RelinkResultDelegate(table));
    table->setColumnWidth(RelinkResultsModel::iconColumn, 32);
    table->setIconSize({ 28, 28 });
    // Row heights follow the content of the rows, so they need no adjusting as entries are
    // appended.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    connect(p.updateSelectedPicturesButton(), &QPushButton::clicked, this,
        &RelinkAndUpdate::updateSelectedPicturesButtonAction);
    connect(p.updateAllModifiedButton(), &QPushButton::clicked, this,
        &RelinkAndUpdate::updateAllModifiedButtonAction);
    connect(p.selectFolderButton(), &QPushButton::clicked, this,
        &RelinkAndUpdate::selectFolderButtonAction);
    connect(p.relinkButton(), &QPushButton::clicked, this, &RelinkAndUpdate::relinkButtonAction);
    connect(p.replaceAllOccurrencesButton(), &QCheckBox::clicked, this,
        &RelinkAndUpdate::replaceAllOccurrencesButtonAction);
    connect(p.replacePictureChooseFileButton(), &QPushButton::clicked, this,
        &RelinkAndUpdate::replacePictureChooseFileButtonAction);
    connect(p.replacePictureButton(), &QPushButton::clicked, this,
        &RelinkAndUpdate::replacePictureButtonAction);
    connect(p.replacePicturePath(), &PathControl::componentClicked, this,
        &RelinkAndUpdate::pathControlAction);
    connect(
        p.folderPath(), &PathControl::componentClicked, this, &RelinkAndUpdate::pathControlAction);
    connect(p.relinkActionMatrix(), &QButtonGroup::idClicked, this,
        &RelinkAndUpdate::relinkActionMatrixAction);
    connect(p.batchActionSegmentedControl(), &QButtonGroup::idClicked, this,
        &RelinkAndUpdate::batchActionSegmentedControlAction);
    connect(p.includeSubfoldersButton(), &QCheckBox::clicked, this,
        &RelinkAndUpdate::includeSubfoldersButtonAction);
    connect(p.ignoreFileExtensionsButton(), &QCheckBox::clicked, this,
        &RelinkAndUpdate::ignoreFileExtensionsButtonAction);
    connect(p.showAllFilesButton(), &QCheckBox::clicked, this,
        &RelinkAndUpdate::showAllFilesButtonAction);
    // The position is in viewport coordinates, which indexAt in menuNeedsUpdate expects and which
    // must be mapped through the viewport, not the table, to reach the screen. The selection and
    // the commands' states are set before the menu pops up.
    connect(table, &QTableView::customContextMenuRequested, this, [this, table](QPoint position) {
        menuNeedsUpdate(position);
        panel_->relinkContextMenu()->popup(table->viewport()->mapToGlobal(position));
    });
    connect(
        p.openFilesItem(), &QAction::triggered, this, &RelinkAndUpdate::openSelectedFilesInFinder);
    connect(
        p.showFilesItem(), &QAction::triggered, this, &RelinkAndUpdate::showSelectedFilesInFinder);
    connect(p.showInListItem(), &QAction::triggered, this, &RelinkAndUpdate::showInListAction);
}

// Empty when the stored code matches no action. Comparing the empty result with RelinkAction::swap
// gives false, so callers that only test for swap need no separate check.
std::optional<RelinkAction> RelinkAndUpdate::relinkAction() const
{
    return RelinkActionFromCode(getGlobal(kRelinkAction).toLongLong());
}

// The preference holds the id of the checked segment: 1 limits the folder actions to the selected
// pictures, and any other value, an unset one included, means the whole display list.
bool RelinkAndUpdate::scopeIsSelection() const
{
    return getGlobal(kBatchActionType).toLongLong() == 1;
}

// Shows the label even for an empty text, so passing {} blanks the message but does not hide it;
// the callers that want it gone hide it themselves.
void RelinkAndUpdate::showInfoText(const QString& text)
{
    panel_->infoTextField()->setText(text);
    panel_->infoTextField()->show();
}

// Unlike showInfoText, an empty text hides the label.
void RelinkAndUpdate::showMidListText(const QString& text)
{
    panel_->midListTextField()->setText(text);
    panel_->midListTextField()->setVisible(!text.isEmpty());
}

void RelinkAndUpdate::loadRelinkPanelControls()
{
    // A replace file and a destination folder of an earlier run are not offered again.
    setGlobal(false, kReplaceFileChosen);
    // Both flags must be cleared before relinkActionMatrixAction below, which reloads the results
    // list: with a folder still marked as chosen, a stored swap action would scan it at start.
    setGlobal(false, kDestFolderChosen);
    // Called by hand after the button is checked, because checking it from code does not trigger
    // the slot.
    setButtonChecked(panel_->relinkActionMatrix(), getGlobal(kRelinkAction).toLongLong());
    relinkActionMatrixAction();
    panel_->replaceAllOccurrencesButton()->setChecked(getGlobal(kReplaceAll).toBool());
    panel_->showAllFilesButton()->setChecked(getGlobal(kShowAllFiles).toBool());
    setButtonChecked(
        panel_->batchActionSegmentedControl(), getGlobal(kBatchActionType).toLongLong());
    panel_->includeSubfoldersButton()->setChecked(getGlobal(kIncludeSubfolders).toBool());
    panel_->ignoreFileExtensionsButton()->setChecked(getGlobal(kIgnoreFileExtensions).toBool());
    panel_->infoTextField()->hide();
    updateLinkPanelControls();
}

// Works in three steps: the replace file, then the selection, then the destination folder. The
// first and last also withdraw a choice whose file or folder is gone from the disk, by clearing
// its flag, so later code can test the flag alone. clearRelinkResultsList calls this, so every
// rebuild of the results list while the panel is open begins with that check.
void RelinkAndUpdate::updateLinkPanelControls()
{
    if (!getGlobal(kLinkOn).toBool())
        return;
    LinkPanel& p = *panel_;
    const CocoaCommonMethods common;
    p.updateSelectedPicturesButton()->setEnabled(G_UPDATESELECTED_ON);

    const QString replaceFile = getGlobal(kReplaceFilePath).toString();
    const QPixmap fileIcon = QApplication::style()
                                 ->standardIcon(QStyle::SP_FileIcon)
                                 .pixmap(kReplaceIconSize, kReplaceIconSize);
    // The path alone is not enough: it outlives the run that stored it, while the flag says that
    // it was chosen in this one.
    if (getGlobal(kReplaceFileChosen).toBool() && common.checkFileExistance(replaceFile)) {
        p.replacePicturePath()->setPath(replaceFile);
        p.replacePicturePath()->show();
        // Made off the main thread: the icon until it is in.
        replacePreview_->show(replaceFile, fileIcon);
        p.replacePictureButton()->setEnabled(true);
    } else {
        setGlobal(false, kReplaceFileChosen);
        p.replacePicturePath()->hide();
        replacePreview_->clear(fileIcon);
        p.replacePictureButton()->setEnabled(false);
    }

    // The selection has the last word over the button state set above. With one picture selected
    // and a file chosen, replace is enabled; with none or three selected it is disabled even
    // though the file exists.
    const qint64 selected = CountSelectedRows();
    QLabel* selection = p.replacePictureSelectionInfoTextField();
    if (selected == 1) {
        selection->hide();
        // Read again because the branch above may just have cleared it.
        const bool chosen = getGlobal(kReplaceFileChosen).toBool();
        p.replacePictureButton()->setEnabled(chosen);
        p.replaceAllOccurrencesButton()->setEnabled(chosen);
    } else {
        selection->setText(
            selected == 0 ? QStringLiteral("No Selection") : QStringLiteral("Multiple Selection"));
        selection->show();
        p.replacePictureButton()->setEnabled(false);
        p.replaceAllOccurrencesButton()->setEnabled(false);
    }

    const QString folder = getGlobal(kDestFolderPath).toString();
    if (getGlobal(kDestFolderChosen).toBool() && common.checkFolderExistance(folder)) {
        // The results list decides the main button and the message over the list.
        p.noFolderTextField()->hide();
        p.folderPath()->setPath(folder);
        p.folderPath()->show();
        return;
    }
    // From here on there is no usable folder, so the main button is disabled and its title is made
    // for a count of 0.
    setGlobal(false, kDestFolderChosen);
    p.folderPath()->hide();
    p.noFolderTextField()->show();
    p.midListTextField()->show();
    p.relinkButton()->setEnabled(false);
    // With an unknown action the title and the two scan options keep their present state.
    const std::optional<RelinkAction> action = relinkAction();
    if (!action)
        return;
    p.relinkButton()->setText(RelinkButtonTitle(*action, 0));
    const bool swap = action == RelinkAction::swap;
    p.includeSubfoldersButton()->setEnabled(swap);
    p.ignoreFileExtensionsButton()->setEnabled(swap);
}

// Serves both the user's click and the load at start. The chosen row is stored first, because
// reloadRelinkList and updateLinkPanelControls read the action from the preferences and not from
// the buttons.
void RelinkAndUpdate::relinkActionMatrixAction()
{
    // A stored code no row shows (above 3) stays as it is.
    if (const int row = panel_->relinkActionMatrix()->checkedId(); row >= 0)
        setGlobal(qint64(row), kRelinkAction);
    panel_->infoTextField()->clear();
    panel_->infoTextField()->hide();
    reloadRelinkList();
    updateLinkPanelControls();
    const bool swap = relinkAction() == RelinkAction::swap;
    QTableView* table = panel_->relinkTableView();
    table->setColumnWidth(
        RelinkResultsModel::nameColumn, swap ? kSwapNameColumnWidth : kResultNameColumnWidth);
    table->setHorizontalScrollBarPolicy(swap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Set here as well because updateLinkPanelControls returns before its own setting of these
    // boxes when a folder is chosen or the panel is not the open one.
    panel_->includeSubfoldersButton()->setEnabled(swap);
    panel_->ignoreFileExtensionsButton()->setEnabled(swap);
    panel_->showAllFilesButton()->setEnabled(swap);
}

// The value is stored before the reload, which reads the options back from the preferences; in the
// other order the list would be built with the old value. With swap and a chosen folder, each such
// change scans the folder again.
void RelinkAndUpdate::setOptionAndReload(const QString& key, const QVariant& value)
{
    setGlobal(value, key);
    showInfoText({});
    reloadRelinkList();
}

void RelinkAndUpdate::batchActionSegmentedControlAction()
{
    setOptionAndReload(
        kBatchActionType, qint64(panel_->batchActionSegmentedControl()->checkedId()));
}

void RelinkAndUpdate::includeSubfoldersButtonAction()
{
    setOptionAndReload(kIncludeSubfolders, panel_->includeSubfoldersButton()->isChecked());
}

void RelinkAndUpdate::ignoreFileExtensionsButtonAction()
{
    setOptionAndReload(kIgnoreFileExtensions, panel_->ignoreFileExtensionsButton()->isChecked());
}

void RelinkAndUpdate::showAllFilesButtonAction()
{
    setOptionAndReload(kShowAllFiles, panel_->showAllFilesButton()->isChecked());
}

// Only stored, with no reload: the option does not affect the results list and is read when
// replacePictureButtonAction runs.
void RelinkAndUpdate::replaceAllOccurrencesButtonAction()
{
    setGlobal(panel_->replaceAllOccurrencesButton()->isChecked(), kReplaceAll);
}

// A cancelled chooser keeps the earlier file. The controls are refreshed in either case, which
// also notices when that earlier file has vanished.
void RelinkAndUpdate::replacePictureChooseFileButtonAction()
{
    if (const std::optional<QString> file = CocoaCommonMethods().chooseFile()) {
        setGlobal(*file, kReplaceFilePath);
        setGlobal(true, kReplaceFileChosen);
    }
    updateLinkPanelControls();
}

// Cancelling keeps the earlier folder and its results, though the info text is already blank.
// Otherwise the path and its flag are stored before the reload, which for swap scans the new
// folder at once.
void RelinkAndUpdate::selectFolderButtonAction()
{
    showInfoText({});
    const std::optional<QString> folder = CocoaCommonMethods().chooseFolder();
    if (!folder)
        return;
    setGlobal(*folder, kDestFolderPath);
    setGlobal(true, kDestFolderChosen);
    updateLinkPanelControls();
    reloadRelinkList();
}

// A URL that yields no path is ignored.
void RelinkAndUpdate::pathControlAction(const QByteArray& encodedURL)
{
    const QString path = PathOfFileURL(encodedURL);
    if (!path.isEmpty())
        launchservices::revealInFileViewer({ path });
}

void RelinkAndUpdate::startSpinning()
{
    panel_->relinkSpinningIndicator()->show();
}

void RelinkAndUpdate::stopSpinning()
{
    panel_->relinkSpinningIndicator()->hide();
}

// Swap works from the entries the last scan left in the results list, while move, copy and collect
// gather the records of the scope when they start. The whole run is wrapped in KeepSelectionAround
// because the actions reload and re-sort the picture table.
void RelinkAndUpdate::relinkButtonAction()
{
    stopThumbnailExport();
    KeepSelectionAround(ListRefresh::ReloadTable, [this] {
        const std::optional<RelinkAction> action = relinkAction();
        if (!action)
            return;
        if (!getGlobal(kDestFolderChosen).toBool()) {
            TellLinkAlert(QStringLiteral("Please choose a folder first."), {}, true);
            return;
        }
        // Disabled before the work starts, so the button cannot be pressed again during the run.
        panel_->relinkButton()->setEnabled(false);
        startSpinning();
        if (action == RelinkAction::swap)
            swapPictures();
        else
            moveCopyCollectToFolder(*action);
        stopSpinning();
    });
}

// The relink runs inside KeepSelectionAround, and its outcome is reported only afterwards.
// replaced stays empty when no file was chosen, no selected record could be read or the path was
// empty, and then no result text is shown.
void RelinkAndUpdate::replacePictureButtonAction()
{
    stopThumbnailExport();
    std::optional<OnePictureRelink> replaced;
    KeepSelectionAround(ListRefresh::ReloadTable, [&] {
        if (!getGlobal(kReplaceFileChosen).toBool()) {
            TellLinkAlert(QStringLiteral("Please choose a new picture first."), {}, true);
            return;
        }
        // The first selected row is the one replaced; updateLinkPanelControls enables the button
        // only for a single selection.
        picinfo record;
        if (!GetPictureRowDataFromDisplayList(GetListFirstSelectionExtended(nullptr), &record))
            return;
        const QString file = getGlobal(kReplaceFilePath).toString();
        if (file.isEmpty()) {
            appkit::alertService().beep();
            return;
        }
        replaced = relinkOnePicture(record, file, getGlobal(kReplaceAll).toBool(), true);
    });
    // Comes after the reload around the relink, so a refresh of the controls during it cannot
    // leave the button enabled.
    panel_->replacePictureButton()->setEnabled(false);
    if (!replaced)
        return;
    // The picture itself counts as one failure beside its occurrences: a picture that was relinked
    // with 2 failed occurrences gives "2 failed", and a picture that failed with 1 failed
    // occurrence gives 1 + 1, also "2 failed".
    const qint64 failed = (replaced->result == kRelinkDone ? 0 : 1) + replaced->occurrencesFailed;
    QLabel* text = panel_->replacePictureSelectionInfoTextField();
    text->setText(
        failed == 0 ? QStringLiteral("Replaced") : QStringLiteral("%1 failed").arg(failed));
    text->show();
}
