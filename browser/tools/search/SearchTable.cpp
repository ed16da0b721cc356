/*
 * Runs the search panel: it fills the scope pop-up, starts and cancels searches, lists the
 * matches, shows details of the selected one and relinks pictures to found files. A search request
 * is assembled from the preferences and the scope, and its callbacks append to the result vector
 * that the table model reads by reference. The selected row is kept in a global that the detail
 * and action methods check against the vector before use. Most changes end in updateFindButtons,
 * which derives the state of the controls from the mode, the results and both selections.
 */
#include "browser/tools/search/SearchTable.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/RunCancel.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/prefs/ViewSettings.h"
#include "browser/tools/CocoaCommonMethods.h"
#include "browser/tools/search/FoundFileInfo.h"
#include "browser/tools/search/PathControl.h"
#include "browser/tools/search/ResultRelinks.h"
#include "browser/tools/search/SearchPanel.h"
#include "browser/tools/search/SearchResultsModel.h"
#include "browser/tools/search/SearchTexts.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureGridView.h"
#include "platform/appkit/AlertService.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/launchservices/Reveal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr int kFoundPreviewSize = 95;
constexpr int kOriginalIconSize = 48;
constexpr int kVolumeIconSize = 16;
// The answer of a relink that was not done: no link tool answers it, or the host reported
// that it failed.
constexpr qint64 kRelinkNotDone = -1;

// While this preference is false, updateFindButtons returns at once and leaves the panel's
// controls as they are.
const QString kSearchOnKey = QStringLiteral("searchOn");

// Drawn where a picture has no usable file path, or where the file's own icon comes back null.
QPixmap genericDocumentIcon(int size)
{
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(size, size);
}

// The previews are drawn as the grid's cells are: pages, at the screen's pixel density.
QLThumbnailOptions previewOptions()
{
    return { true, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0 };
}

// Gives the text after the last slash, so a path that ends in a slash gives an empty name.
QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Puts the panel at the end of the page's box layout, making a vertical one if there is none. An
// item taken from a layout belongs to the caller, so the removed stretch is deleted here.
void placeInPage(QWidget& page, QWidget* panel)
{
    auto* layout = qobject_cast<QBoxLayout*>(page.layout());
    if (!layout)
        layout = new QVBoxLayout(&page);
    // The page's placeholder stretch gives its room to the panel.
    if (layout->count() > 0 && layout->itemAt(layout->count() - 1)->spacerItem())
        delete layout->takeAt(layout->count() - 1);
    layout->addWidget(panel, 1);
}

} // namespace

// The model gets a reference to searchResults_, not a copy, so each change to that vector has to
// be announced through the model's append or reload calls.
SearchTable::SearchTable(QWidget& panelPage, MainWindow& window, const BrowserActions& actions)
    : panel_(new SearchPanel(&panelPage))
    , window_(window)
    , actions_(actions)
    , model_(std::make_unique<SearchResultsModel>(searchResults_))
    , nameDelegate_(std::make_unique<SearchResultNameDelegate>())
    , search_({
          [this](const SearchRoot& root) { searchingRoot(root); },
          [this](qint64 itemsMet, qint64 matchesSoFar) {
              SearchPanel::setText(
                  panel_->searchRemarksTextField, CheckingFileText(itemsMet, matchesSoFar));
          },
          [this](const SearchResultEntry& result) { foundMatch(result); },
          [this](const SearchOutcome& outcome) { searchFinished(outcome); },
      })
    , foundPreview_(
          *panel_->newPictureIcon, { kFoundPreviewSize, kFoundPreviewSize }, previewOptions())
    , originalPreview_(
          *panel_->originalImageIcon, { kOriginalIconSize, kOriginalIconSize }, previewOptions())
{
    placeInPage(panelPage, panel_);
    panel_->searchTableView->setModel(model_.get());
    // The view does not take ownership of a delegate, so nameDelegate_ keeps it alive and the
    // destructor detaches it.
    panel_->searchTableView->setItemDelegateForColumn(FINDLIST_COLUMN_NAME, nameDelegate_.get());
    QHeaderView* header = panel_->searchTableView->horizontalHeader();
    header->setSectionResizeMode(FINDLIST_COLUMN_ICON, QHeaderView::Fixed);
    header->resizeSection(FINDLIST_COLUMN_ICON, panel_->searchTableView->iconSize().width() + 6);
    header->setSectionResizeMode(FINDLIST_COLUMN_NAME, QHeaderView::Stretch);
    header->resizeSection(FINDLIST_COLUMN_VOLUME, 60);
    // Comes after setModel, because the view gets a new selection model with each model, and
    // connectControls connects to the one in place at that moment.
    connectControls();
}

SearchTable::~SearchTable()
{
    // The table outlives neither its model nor its delegate.
    if (panel_) {
        // The view holds plain pointers to both objects, and these would dangle once the members
        // are destroyed after this body.
        panel_->searchTableView->setModel(nullptr);
        panel_->searchTableView->setItemDelegateForColumn(FINDLIST_COLUMN_NAME, nullptr);
    }
}

SearchPanel& SearchTable::panel()
{
    return *panel_;
}

void SearchTable::connectControls()
{
    SearchPanel& p = *panel_;
    // A metadata read can finish after the user has moved on. Its result is shown only if the
    // selected row still has that path and the found file's details are not hidden. isVisibleTo
    // ignores whether the panel itself is on screen, so a panel on a hidden page is brought up to
    // date too.
    connect(&metadataReads_, &MetadataItemReads::itemRead, this, [this](const QString& path) {
        const qint64 r = G_SELECTEDFINDLISTROW;
        if (panel_ && r >= 0 && r < qint64(searchResults_.size())
            && searchResults_[std::size_t(r)].filePath == path
            && panel_->foundImagePathControl->isVisibleTo(panel_))
            showFoundFile(path);
    });
    // The signals used for the mode, the pop-up and the check boxes come from user actions only.
    // Code that calls setChecked or setCurrentIndex therefore does not run these handlers and has
    // to call them itself where their effect is wanted.
    connect(
        p.searchModeMatrix, &QButtonGroup::idClicked, this, [this] { searchModeMatrixAction(); });
    connect(p.volumePopUp, &QComboBox::activated, this, &SearchTable::volumePopUpAction);
    connect(
        p.reloadVolumesButton, &QToolButton::clicked, this, &SearchTable::reloadVolumePopUpAction);
    connect(p.matchFileAndFolderButton, &QCheckBox::clicked, this,
        &SearchTable::matchFileAndFolderButtonAction);
    connect(p.ignoreFileExtensionsButton, &QCheckBox::clicked, this,
        &SearchTable::ignoreFileExtensionsButtonAction);
    connect(p.otherMissingImagesIncludeSubfoldersButton, &QCheckBox::clicked, this,
        &SearchTable::otherMissingImagesIncludeSubfoldersButtonAction);
    connect(p.replaceAllOccurrencesButton, &QCheckBox::clicked, this,
        &SearchTable::replaceAllOccurrencesButtonAction);
    connect(p.searchButton, &QPushButton::clicked, this, &SearchTable::searchButtonAction);
    connect(p.searchTextField, &QLineEdit::returnPressed, this, &SearchTable::searchButtonAction);
    connect(p.searchTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &SearchTable::tableViewSelectionDidChange);
    connect(p.searchTableView, &QTableView::customContextMenuRequested, this,
        [this](const QPoint& position) {
            // The menu is prepared before it opens, so its items match the row under the pointer.
            menuNeedsUpdate(position);
            panel_->searchContextMenu->popup(
                panel_->searchTableView->viewport()->mapToGlobal(position));
        });
    // The menu items are addressed by position: 0 reveals, 1 opens and 3 shows the picture in the
    // list. menuNeedsUpdate uses the same positions, so a change of the menu's order has to be
    // made in both places.
    const QList<QAction*> items = p.searchContextMenu->actions();
    connect(items[0], &QAction::triggered, this, &SearchTable::showSelectedFilesInFinder);
    connect(items[1], &QAction::triggered, this, &SearchTable::openSelectedFilesInFinder);
    connect(items[3], &QAction::triggered, this, &SearchTable::originalImageShowInListButtonAction);
    connect(p.relinkButton, &QPushButton::clicked, this, &SearchTable::relinkButtonAction);
    connect(p.relinkSelectedButton, &QPushButton::clicked, this,
        &SearchTable::relinkSelectedButtonAction);
    connect(p.relinkAllButton, &QPushButton::clicked, this, &SearchTable::relinkAllButtonAction);
    connect(p.originalImageShowInListButton, &QPushButton::clicked, this,
        &SearchTable::originalImageShowInListButtonAction);
    connect(p.foundImagePathControl, &PathControl::componentClicked, this,
        &SearchTable::pathControlAction);
}

// Hands other tools their entry points into this panel. The functions capture this object, so they
// must not be called after it is destroyed.
void SearchTable::registerActions(BrowserActions& actions)
{
    SearchToolActions& search = actions.tools.search;
    search.updateFindButtons = [this] { updateFindButtons(); };
    search.disableSearchButton = [this] { setSearchButtonEnabled(false); };
    search.enableSearchButton = [this] { setSearchButtonEnabled(true); };
    search.clearSearchResultsList = [this] { clearSearchResultsList(); };
    // A link tool can call this while it is relinking. relinkButtonAction and relinkFoundPicture
    // clear the flag before their call and read it afterwards, so a failure reported this way
    // counts even if the call returns 0.
    search.setRelinkingFailed = [this] { setRelinkingFailed(); };
    search.setSearchName = [this](const QString& name) { panel_->searchTextField->setText(name); };
}

// ---- The panel

void SearchTable::loadSearchPanelControls()
{
    gSearchInProgress = false;
    gRelinkingSearchResultsInProgress = false;
    // The order matters: the pop-up is filled from volumes_, and the column title further down is
    // worked out from the pop-up's item count.
    getMountedVolumes();
    loadVolumesPopUp();
    updateFindButtons();
    panel_->spinningIndicator->hide();
    panel_->replaceAllOccurrencesButton->setChecked(getGlobal(kSearchReplaceAllKey).toBool());
    setVolumeColumnTitle();
    panel_->otherMissingImagesIncludeSubfoldersButton->setChecked(
        getGlobal(kSearchSubfoldersKey).toBool());
    const int mode = int(ReadSearchSettings().mode);
    panel_->searchModeMatrix->button(mode)->setChecked(true);
    // The mode's action clears the results and their remarks, not a note on the scope.
    const QString scopeNote = panel_->searchRemarksTextField->text();
    // Checking the button from code does not emit idClicked, so the mode's action is called
    // directly to show and hide the controls that belong to the mode.
    searchModeMatrixAction();
    panel_->searchRemarksTextField->setText(scopeNote);
    panel_->noResultsTextField->hide();
    panel_->matchFileAndFolderButton->setChecked(getGlobal(kSearchMatchFileAndFolderKey).toBool());
    panel_->ignoreFileExtensionsButton->setChecked(
        getGlobal(kSearchIgnoreFileExtensionsKey).toBool());
}

void SearchTable::getMountedVolumes()
{
    std::vector<SearchRoot> read = MountedSearchVolumes();
    if (!volumesRead_) {
        // What the stored row meant is worked out once, with the count it was stored with.
        chosenScope_ = StoredScopeChoice(getGlobal(kSelectedVolumeRowKey).toLongLong(),
            getGlobal(kVolumeCountKey).toLongLong(), read,
            getGlobal(kSearchFolderChosenKey).toBool());
        // Later reads skip this step and keep chosenScope_, which by then follows what the user
        // picks in this session.
        volumesRead_ = true;
    }
    volumes_ = std::move(read);
    // This replaces the count that the stored row was saved with, so it has to come after
    // StoredScopeChoice has read the old one. loadVolumesPopUp must follow, as both callers do, to
    // bring the stored row into line with the new volumes.
    setGlobal(qint64(volumes_.size()), kVolumeCountKey);
}

// Built from the preferences alone: whether the folder still exists is tested in loadVolumesPopUp,
// which clears the chosen flag if it does not. When the system gives no display name, the last
// part of the path is used.
std::optional<SearchRoot> SearchTable::chosenFolder() const
{
    if (!getGlobal(kSearchFolderChosenKey).toBool())
        return std::nullopt;
    const QString path = getGlobal(kSearchFolderPathKey).toString();
    const QString name = LSCopyDisplayNameForURL(path);
    return SearchRoot { path, name.isEmpty() ? fileNameOf(path) : name };
}

void SearchTable::loadVolumesPopUp()
{
    const CocoaCommonMethods common;
    const QString folderPath = getGlobal(kSearchFolderPathKey).toString();
    // A folder that is gone or in the trash loses only its chosen flag, and its path stays stored.
    // The folder item then appears disabled, and a scope that pointed to it falls back to all
    // volumes below.
    if (getGlobal(kSearchFolderChosenKey).toBool()
        && (!common.checkFolderExistance(folderPath) || common.isTrashedFileAtPath(folderPath)))
        setGlobal(false, kSearchFolderChosenKey);
    const std::optional<SearchRoot> folder = chosenFolder();

    QComboBox& popUp = *panel_->volumePopUp;
    popUp.clear();
    for (const ScopeItem& item : ScopePopUpItems(volumes_, folder)) {
        // A separator takes up an index in the combo box, so the pop-up's indices stay equal to
        // the rows that the scope functions count.
        if (item.kind == ScopeItem::Kind::separator) {
            popUp.insertSeparator(popUp.count());
            continue;
        }
        const QIcon icon = item.path.isEmpty() ? QIcon() : launchservices::iconForFile(item.path);
        popUp.addItem(icon.isNull() ? QIcon() : QIcon(icon.pixmap(kVolumeIconSize)), item.title);
        // QComboBox has no call to disable a single item, so this goes through the standard item
        // model it uses by default.
        if (!item.enabled)
            if (auto* model = qobject_cast<QStandardItemModel*>(popUp.model()))
                model->item(popUp.count() - 1)->setEnabled(false);
    }
    // Copied before reconcileScope overwrites chosenScope_, because the remark depends on what had
    // been chosen before the fallback.
    const ScopeChoice chosen = chosenScope_;
    const ResolvedScope scope = reconcileScope(folder);
    if (scope.fellBack)
        SearchPanel::setText(
            panel_->searchRemarksTextField, ScopeFallbackRemark(chosen, folder.has_value()));
    popUp.setCurrentIndex(int(scope.row));
}

// Writes the resolved choice and row back together, so that they agree and the same fallback is
// not reported twice. For example, row 3 names the second of two volumes. With one volume left,
// row 3 is a separator, so the choice becomes all volumes and the row becomes 0.
ResolvedScope SearchTable::reconcileScope(const std::optional<SearchRoot>& folder)
{
    const ResolvedScope scope = ResolveSearchScope(
        getGlobal(kSelectedVolumeRowKey).toLongLong(), volumes_, folder, chosenScope_);
    chosenScope_ = scope.choice;
    setGlobal(scope.row, kSelectedVolumeRowKey);
    return scope;
}

void SearchTable::reloadVolumePopUpAction()
{
    getMountedVolumes();
    loadVolumesPopUp();
    setVolumeColumnTitle();
}

void SearchTable::volumePopUpAction(int index)
{
    QComboBox& popUp = *panel_->volumePopUp;
    const qint64 previous = getGlobal(kSelectedVolumeRowKey).toLongLong();
    // The new row is stored at once, and the previous one is kept so that a cancelled folder
    // dialog can put both the preference and the pop-up back.
    setGlobal(qint64(index), kSelectedVolumeRowKey);
    if (index == popUp.count() - 1) {
        const std::optional<QString> folder = CocoaCommonMethods().chooseFolder();
        if (!folder) {
            setGlobal(previous, kSelectedVolumeRowKey);
            popUp.setCurrentIndex(int(previous));
            return;
        }
        setGlobal(*folder, kSearchFolderPathKey);
        setGlobal(true, kSearchFolderChosenKey);
        // The folder item sits directly above the chooser. With two volumes the chooser is row 6
        // and the folder row 5, so the stored row becomes 5.
        setGlobal(qint64(index - 1), kSelectedVolumeRowKey);
        // Set before the pop-up is reloaded. Otherwise reconcileScope would find the folder's row
        // paired with the earlier choice and fall back to all volumes.
        chosenScope_ = { ScopeChoice::Kind::folder, {} };
        loadVolumesPopUp();
    } else {
        // A row that names nothing searchable, such as a separator, counts as all volumes.
        chosenScope_ = ScopeChoiceOfRow(index, volumes_, getGlobal(kSearchFolderChosenKey).toBool())
                           .value_or(ScopeChoice {});
    }
    updateFindButtons();
    setVolumeColumnTitle();
}

// The folder item is always the last but one, so the pop-up must be filled before this runs. With
// two volumes there are seven items and the folder is row 5.
void SearchTable::setVolumeColumnTitle()
{
    const bool folder
        = getGlobal(kSelectedVolumeRowKey).toLongLong() == panel_->volumePopUp->count() - 2;
    model_->setVolumeColumnTitle(folder ? kFolderColumnTitle : kVolumeColumnTitle);
}

// Results belong to the mode that found them, so a switch empties the list first.
// clearSearchResultsList already refreshes the buttons, but under the mode stored until then, so
// updateFindButtons runs again at the end.
void SearchTable::searchModeMatrixAction()
{
    clearSearchResultsList();
    redrawWindow();
    panel_->noResultsTextField->hide();
    panel_->noResultsTextField->clear();
    // checkedId is -1 when no button is checked, and that counts as mode 0.
    const int mode = panel_->searchModeMatrix->checkedId() == 1 ? 1 : 0;
    setGlobal(qint64(mode), kSearchModeTypeKey);
    const bool typed = mode == 1;
    panel_->searchTextField->setVisible(typed);
    panel_->relinkAllButton->setVisible(!typed);
    panel_->relinkSelectedButton->setVisible(!typed);
    panel_->relinkButton->setVisible(typed);
    panel_->matchFileAndFolderButton->setEnabled(!typed);
    updateFindButtons();
}

// This option and the two after it are only stored here. initiateSearch reads them when the next
// search starts, so a search already running is not affected.
void SearchTable::matchFileAndFolderButtonAction()
{
    setGlobal(panel_->matchFileAndFolderButton->isChecked(), kSearchMatchFileAndFolderKey);
}

void SearchTable::ignoreFileExtensionsButtonAction()
{
    setGlobal(panel_->ignoreFileExtensionsButton->isChecked(), kSearchIgnoreFileExtensionsKey);
}

void SearchTable::otherMissingImagesIncludeSubfoldersButtonAction()
{
    setGlobal(panel_->otherMissingImagesIncludeSubfoldersButton->isChecked(), kSearchSubfoldersKey);
}

// Unlike the search options, this one takes effect without a new search: relinkButtonAction reads
// it at the moment of relinking.
void SearchTable::replaceAllOccurrencesButtonAction()
{
    setGlobal(panel_->replaceAllOccurrencesButton->isChecked(), kSearchReplaceAllKey);
}

void SearchTable::setSearchButtonEnabled(bool enabled)
{
    panel_->searchButton->setEnabled(enabled);
    redrawWindow();
}

void SearchTable::startSpinningControl()
{
    panel_->spinningIndicator->show();
}

void SearchTable::stopSpinningControl()
{
    panel_->spinningIndicator->hide();
}

// Derives the panel's state from the mode, the number of selected results and the main list's
// selection. It sets the placards and batch buttons first, then either hides the details or fills
// in the found file and the original picture. It can be called at any time and clears the info
// field, so a message for that field has to be written after it.
void SearchTable::updateFindButtons()
{
    if (!getGlobal(kSearchOnKey).toBool())
        return;
    SearchPanel& p = *panel_;
    const bool typed = ReadSearchSettings().mode == SearchMode::typedName;
    const std::vector<int> rows = selectedResultRows();
    const std::size_t k = rows.size();
    const qint64 r = G_SELECTEDFINDLISTROW;
    qint64 picture = -1;
    GetListFirstSelectionExtended(&picture);
    const bool multiple = IsMultipleSelection();
    const bool onePicture = picture >= 0 && !multiple;
    const bool hasResults = !searchResults_.empty();

    p.foundImagePlacardTextField->hide();
    // An empty list shows no placard, and neither does a single selected result, whose details are
    // shown instead.
    if (k == 0 && hasResults) {
        SearchPanel::setText(p.foundImagePlacardTextField, kNoSearchSelectionText);
        p.foundImagePlacardTextField->show();
    } else if (k >= 2) {
        SearchPanel::setText(p.foundImagePlacardTextField, kMultipleSearchSelectionText);
        p.foundImagePlacardTextField->show();
    }
    p.originalImagePlacardTextField->hide();
    if (typed && (picture < 0 || multiple)) {
        SearchPanel::setText(p.originalImagePlacardTextField,
            picture < 0 ? kNoPictureSelectionText : kMultiplePictureSelectionText);
        p.originalImagePlacardTextField->show();
    }
    p.searchInfoTextField->clear();
    if (typed) {
        p.originalImageShowInListButton->hide();
    } else {
        p.relinkAllButton->setEnabled(hasResults);
        p.replaceAllOccurrencesButton->setEnabled(hasResults);
    }
    p.relinkSelectedButton->setEnabled(k > 0);

    // Details need exactly one selected result. The row is a global and could be out of step with
    // the vector, so its range is tested before it is used as an index. hideResultDetails also
    // switches off the relink button and the replace-all box, overriding what was set above.
    if (!(hasResults && r >= 0 && r < qint64(searchResults_.size()) && k == 1)) {
        hideResultDetails();
        return;
    }
    const SearchResultEntry& result = searchResults_[std::size_t(r)];
    // A relink needs one found file and one picture in the main list to point at it.
    p.relinkButton->setEnabled(onePicture);
    if (typed)
        p.replaceAllOccurrencesButton->setEnabled(onePicture);
    showFoundFile(result.filePath);
    // In typed mode the original is the picture selected in the main list. Without exactly one,
    // the found file is still shown but the other half stays hidden.
    if (typed && !onePicture) {
        p.originalImagePathControl->hide();
        p.originalImagePathTitleTextField->hide();
        p.originalImageLabelTextField->hide();
        p.originalImageIcon->hide();
        displayFoundPicturePreview();
        return;
    }
    if (typed) {
        picinfo record;
        GetPictureRowDataFromDisplayList(picture, &record);
        showOriginalImage(record.posixPath, record, kPathTitle);
    } else {
        // Here the result itself carries the original's path. The picture may have left the list
        // since the search, and then the record stays empty: the path is still shown, with a
        // generic icon.
        std::optional<picinfo> record;
        picinfo read;
        if (const std::optional<qint64> index = FullListIndexOfResult(result);
            index && GetPictureRowDataFromFullList(*index, &read))
            record = read;
        showOriginalImage(result.originalFilePath, record, kMissingPathTitle);
        p.originalImageShowInListButton->show();
    }
    SearchPanel::setText(p.originalImageLabelTextField, kOriginalImageLabel);
    p.originalImageLabelTextField->show();
    displayFoundPicturePreview();
}

// Can run twice for one file. metadataReads_ gives nothing until its read is done, and the
// itemRead handler then calls this again to fill in the colour space. An empty path gets an empty
// item, so no read is requested for it.
void SearchTable::showFoundFile(const QString& path)
{
    const CocoaCommonMethods common;
    // The colour space takes a read of the file: its line stays empty until the read is in.
    const std::optional<MDItemRef> item
        = path.isEmpty() ? std::optional<MDItemRef>(MDItemRef()) : metadataReads_.item(path);
    SearchPanel::setText(panel_->foundImageInfoTextField,
        FoundFileInfoText(common.fileKindString(path),
            common.stringFromFileSize(common.fileSize(path)),
            FormattedDateForList(FileCreationDate(path)),
            FormattedDateForList(FileModifiedDate(path)),
            item ? ColorSpaceString(path, *item) : QString()));
    panel_->foundImagePathControl->setPath(path);
    panel_->foundImagePathControl->show();
    panel_->foundImagePathTitleTextField->show();
}

// The path is shown in any case, but a preview is made only for a record that has a disk file, an
// ok or modified status and an absolute path. Everything else gets the generic icon.
void SearchTable::showOriginalImage(
    const QString& path, const std::optional<picinfo>& record, const QString& title)
{
    panel_->originalImagePathControl->setPath(path);
    panel_->originalImagePathControl->show();
    const bool linked = record && record->hasDiskFile
        && (record->status == gPictureStatusProfile.ok
            || record->status == gPictureStatusProfile.modified);
    if (linked && QDir::isAbsolutePath(record->posixPath))
        originalPreview_.show(record->posixPath, genericDocumentIcon(kOriginalIconSize));
    else
        originalPreview_.clear(genericDocumentIcon(kOriginalIconSize));
    panel_->originalImageIcon->show();
    SearchPanel::setText(panel_->originalImagePathTitleTextField, title);
    panel_->originalImagePathTitleTextField->show();
}

// Emptying the path as well as hiding the control drops the previous file. The hidden control also
// makes the itemRead handler ignore a metadata read that finishes later.
void SearchTable::hideResultDetails()
{
    SearchPanel& p = *panel_;
    p.foundImagePathControl->hide();
    p.foundImagePathControl->setPath({});
    p.relinkButton->setEnabled(false);
    p.replaceAllOccurrencesButton->setEnabled(false);
    p.foundImageInfoTextField->clear();
    p.foundImagePathTitleTextField->hide();
    p.originalImagePathControl->hide();
    p.originalImageIcon->hide();
    p.originalImageShowInListButton->hide();
    p.originalImagePathTitleTextField->hide();
    p.originalImageLabelTextField->hide();
    originalPreview_.clear();
    foundPreview_.clear();
}

void SearchTable::displayFoundPicturePreview()
{
    const qint64 r = G_SELECTEDFINDLISTROW;
    if (r < 0 || r >= qint64(searchResults_.size())) {
        foundPreview_.clear();
        return;
    }
    const QString& path = searchResults_[std::size_t(r)].filePath;
    // A relative path would be resolved against the process's current folder and could show an
    // unrelated file.
    if (!QDir::isAbsolutePath(path)) {
        foundPreview_.clear(genericDocumentIcon(kFoundPreviewSize));
        return;
    }
    // The file's icon until its thumbnail is made.
    const QPixmap icon = launchservices::iconForFile(path).pixmap(kFoundPreviewSize);
    foundPreview_.show(path, icon.isNull() ? genericDocumentIcon(kFoundPreviewSize) : icon);
}

// ---- The search

bool SearchTable::isSearchInProgress() const
{
    // Turns false as soon as the user cancels, which can be before the search has stopped;
    // search_.isRunning() covers that remaining time.
    return gSearchInProgress;
}

// One button both starts and cancels. The first press during a search clears gSearchInProgress and
// asks for the cancel, and further presses do nothing until the search has ended. The button's
// title and state are restored in endSearch, not here.
void SearchTable::searchButtonAction()
{
    if (search_.isRunning()) {
        if (gSearchInProgress) {
            panel_->searchButton->setText(kCancelingButtonTitle);
            panel_->searchButton->setEnabled(false);
            gSearchInProgress = false;
            search_.cancel();
        }
        return;
    }
    // Set before initiateSearch, because that method can give up early, and its endSearch call
    // then has to undo the flag and the title.
    gSearchInProgress = true;
    panel_->searchButton->setText(kCancelButtonTitle);
    panel_->searchTextField->selectAll();
    initiateSearch();
}

// Everything the search works on is taken here, on the main thread: the settings, what is
// sought and the roots.
void SearchTable::initiateSearch()
{
    SearchPanel& p = *panel_;
    clearSearchResultsList();
    // The table stays disabled until endSearch, which each way out of a search goes through.
    p.searchTableView->setEnabled(false);
    missingImages_.clear();

    const SearchSettings settings = ReadSearchSettings();
    // Kept for the callbacks, so that the count text goes by the mode the search started in and
    // not by the preference at that time.
    runningMode_ = settings.mode;
    SearchRequest request;
    request.match = { settings.mode, settings.ignoreExtensions, settings.matchFileAndFolder };
    request.subfolders = settings.subfolders;
    if (settings.mode == SearchMode::typedName) {
        const QString text = p.searchTextField->text();
        // An empty name ends the attempt with a beep before any indicator is shown.
        if (text.isEmpty()) {
            appkit::alertService().beep();
            endSearch();
            return;
        }
        request.sought = { { text, QString(), std::nullopt } };
        p.searchTextField->setReadOnly(true);
        p.relinkButton->setEnabled(false);
        p.replaceAllOccurrencesButton->setEnabled(false);
    } else {
        request.sought = MissingImageEntries(FullPictureListRecords(), gPictureStatusProfile);
        // With no picture missing there is nothing to look for, so a message sized to the table's
        // visible area takes the place of a search.
        if (request.sought.empty()) {
            p.noResultsTextField->setText(kNoMissingImagesText);
            p.noResultsTextField->resize(p.searchTableView->viewport()->size());
            p.noResultsTextField->show();
            endSearch();
            return;
        }
        p.relinkSelectedButton->setEnabled(false);
    }
    // Has to come after clearSearchResultsList, which sets this total to 0.
    totalNumberOfMissingImages_ = qint64(request.sought.size());

    SearchPanel::setText(p.searchRemarksTextField, kSearchingText);
    p.searchingVolumeTextField->show();
    startSpinningControl();

    const std::optional<SearchRoot> folder = chosenFolder();
    const ScopeChoice chosen = chosenScope_;
    // The scope is checked once more against the volumes last read. If it falls back, the pop-up
    // is moved to match what is really searched.
    const ResolvedScope scope = reconcileScope(folder);
    // Held back until searchFinished, because the progress texts overwrite the remarks field while
    // the search runs.
    scopeRemark_ = scope.fellBack ? ScopeFallbackRemark(chosen, folder.has_value()) : QString();
    if (scope.fellBack) {
        p.volumePopUp->setCurrentIndex(int(scope.row));
        setVolumeColumnTitle();
    }
    request.roots = scope.roots;
    search_.start(std::move(request));
}

void SearchTable::searchingRoot(const SearchRoot& root)
{
    redrawWindow();
    SearchPanel::setText(panel_->searchingVolumeTextField, SearchingRootText(root.displayName));
}

void SearchTable::foundMatch(const SearchResultEntry& result)
{
    // Qt requires the row to be announced before the vector grows and completed right after, so
    // nothing else may change the results in between.
    model_->beginAppendRow();
    searchResults_.push_back(result);
    model_->endAppendRow();
    // The running total lives in the preferences, where searchFinished reads it and a batch relink
    // later lowers it.
    setGlobal(getGlobal(kTotalMatchesKey).toLongLong() + 1, kTotalMatchesKey);
    if (runningMode_ == SearchMode::missingPictures)
        redrawWindow();
}

// Collects the remarks one per line: the count, a scope fallback, folders that could not be
// searched and names that are not UTF-8. Controls are restored before the first result is
// selected, and the remarks are written last.
void SearchTable::searchFinished(const SearchOutcome& outcome)
{
    missingImages_ = outcome.stillSought;
    const qint64 totalMatches = getGlobal(kTotalMatchesKey).toLongLong();
    // A cancelled search stays silent even if it found nothing.
    if (totalMatches == 0 && !outcome.cancelled)
        appkit::alertService().beep();
    stopSpinningControl();
    panel_->searchingVolumeTextField->hide();
    QString remarks = SearchCountText(runningMode_, totalMatches, totalNumberOfMissingImages_);
    if (!scopeRemark_.isEmpty())
        remarks += QLatin1Char('\r') + scopeRemark_;
    // Only the last part of the first such folder is named: "/Volumes/A/Photos" gives "Photos".
    if (outcome.unsearchedFolders > 0)
        remarks += QLatin1Char('\r')
            + UnsearchedFoldersText(outcome.unsearchedFolders,
                outcome.firstUnsearchedFolder.section(QLatin1Char('/'), -1));
    if (outcome.namesNotUTF8 > 0)
        remarks += QLatin1Char('\r') + NamesNotUTF8Text(outcome.namesNotUTF8);
    endSearch();
    // Selecting a row emits selectionChanged, and the handler for that fills in the details.
    if (totalMatches > 0)
        selectResultRow(0);
    SearchPanel::setText(panel_->searchRemarksTextField, remarks);
}

// The common end of a search, reached from searchFinished and from both early exits of
// initiateSearch. It leaves the progress indicator alone, because the early exits come before it
// is shown and searchFinished hides it itself.
void SearchTable::endSearch()
{
    gSearchInProgress = false;
    panel_->searchTableView->setEnabled(true);
    panel_->searchButton->setText(kSearchButtonTitle);
    panel_->searchButton->setEnabled(true);
    panel_->searchTextField->setReadOnly(false);
    redrawWindow();
    updateFindButtons();
}

// ---- The results

void SearchTable::clearSearchResultsList()
{
    setGlobal(qint64(0), kTotalMatchesKey);
    // Reset before the vector is emptied, so that no method takes an old row for a valid one.
    G_SELECTEDFINDLISTROW = -1;
    searchResults_.clear();
    totalNumberOfMissingImages_ = 0;
    panel_->searchRemarksTextField->clear();
    // The model reads the emptied vector directly, so the view has to be told before it asks for a
    // row that is gone. updateFindButtons follows and, with no results left, hides the details.
    reloadResultsTable();
    updateFindButtons();
    panel_->noResultsTextField->hide();
    panel_->noResultsTextField->clear();
}

void SearchTable::reloadResultsTable()
{
    model_->reload();
}

std::vector<int> SearchTable::selectedResultRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : panel_->searchTableView->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model promises no order. If row 5 was clicked before row 2, this still gives
    // 2, 5, and the first entry is the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The Rows flag extends the selection over all columns, which selectedRows needs in order to
// report the row.
void SearchTable::selectResultRow(int row)
{
    panel_->searchTableView->selectionModel()->select(
        model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void SearchTable::tableViewSelectionDidChange()
{
    const std::vector<int> rows = selectedResultRows();
    // With several rows selected, the topmost one becomes the row that the single-result actions
    // work on.
    G_SELECTEDFINDLISTROW = rows.empty() ? -1 : rows.front();
    panel_->searchInfoTextField->clear();
    updateFindButtons();
}

// updateFindButtons and each selection change clear this field, so a message has to be set after
// them to stay visible.
void SearchTable::setInfoText(const QString& text)
{
    SearchPanel::setText(panel_->searchInfoTextField, text);
}

void SearchTable::relinkButtonAction()
{
    SearchPanel& p = *panel_;
    // Main list events are held off while its selection is saved, the picture relinked and the
    // selection put back. The failure cases below are branches and not early returns, so the flag
    // is always lowered again.
    G_SUPPRESSMAINLISTEVENTS = true;
    SaveListViewHilites();
    qint64 row = -1;
    GetListFirstSelectionExtended(&row);
    picinfo record;
    const bool picture = row >= 0 && GetPictureRowDataFromDisplayList(row, &record);
    const qint64 r = G_SELECTEDFINDLISTROW;
    const QString found = r >= 0 && r < qint64(searchResults_.size())
        ? searchResults_[std::size_t(r)].filePath
        : QString();
    setInfoText(RelinkingOneText(fileNameOf(found)));
    if (found.isEmpty() || !picture) {
        appkit::alertService().beep();
        setInfoText(kCannotRelinkText);
    } else if (!FoundFileIsRelinkable(found)) {
        appkit::alertService().beep();
        setInfoText(FoundFileGoneText(found));
    } else {
        relinkingFailed_ = false;
        const qint64 result = actions_.tools.links.relinkOnePicture
            ? actions_.tools.links.relinkOnePicture(
                record, row, found, getGlobal(kSearchReplaceAllKey).toBool(), true)
            : kRelinkNotDone;
        // Either sign of failure is enough: with a result of 0 but the flag raised, the failure
        // text is shown. With no link tool registered the result is -1, which also counts as
        // failed.
        setInfoText(relinkingFailed_ || result != 0 ? kRelinkingFailedText : kOneImageRelinkedText);
    }
    p.relinkButton->setEnabled(false);
    p.replaceAllOccurrencesButton->setEnabled(false);
    SetListViewRowHilites();
    HandleScrollFirstSelectedRowToVisible();
    G_SUPPRESSMAINLISTEVENTS = false;
    DisplaySelectedRowInLeftPlacard();
    UpdateButtonStatus();
    actions_.tools.openExport.updateOpenWithPanel();
    actions_.tools.links.updateLinkPanelControls();
    SetPictureCountAndSelectedTextField();
    // The original's details are hidden whether or not the relink worked. updateFindButtons shows
    // them again when one result and one picture are selected.
    p.originalImagePathControl->hide();
    p.originalImageIcon->hide();
    p.originalImageShowInListButton->hide();
    p.originalImagePathTitleTextField->hide();
    p.originalImageLabelTextField->hide();
}

// Relinks only the selected results. The main list is deselected first, and the titles and buttons
// changed here are prepared for the batch; relinkSearchResults puts the title and the show-in-list
// button back.
void SearchTable::relinkSelectedButtonAction()
{
    DeselectAllListRows();
    panel_->searchRemarksTextField->clear();
    panel_->relinkSelectedButton->setText(kBatchCancelTitle);
    panel_->relinkSelectedButton->setEnabled(false);
    panel_->relinkAllButton->setEnabled(false);
    panel_->replaceAllOccurrencesButton->setEnabled(false);
    panel_->originalImageShowInListButton->setEnabled(false);
    // Raised here and lowered at the end of relinkSearchResults, so the two belong together.
    gRelinkingSearchResultsInProgress = true;
    relinkSearchResults(false);
}

// The same preparation as for the selected results, but the batch then takes each result
// regardless of the selection.
void SearchTable::relinkAllButtonAction()
{
    DeselectAllListRows();
    panel_->searchRemarksTextField->clear();
    panel_->relinkAllButton->setText(kBatchCancelTitle);
    panel_->relinkAllButton->setEnabled(false);
    panel_->relinkSelectedButton->setEnabled(false);
    panel_->replaceAllOccurrencesButton->setEnabled(false);
    panel_->originalImageShowInListButton->setEnabled(false);
    gRelinkingSearchResultsInProgress = true;
    relinkSearchResults(true);
}

// Turns the two ways of reporting a failure into one number for the batch. A result of 0 with the
// flag raised becomes -1, while any other result is passed on unchanged.
qint64 SearchTable::relinkFoundPicture(picinfo& record, qint64 displayRow, const QString& newPath)
{
    if (!actions_.tools.links.relinkOneFoundPicture)
        return kRelinkNotDone;
    relinkingFailed_ = false;
    const qint64 result = actions_.tools.links.relinkOneFoundPicture(record, displayRow, newPath);
    return relinkingFailed_ && result == 0 ? kRelinkNotDone : result;
}

void SearchTable::relinkSearchResults(bool all)
{
    SearchPanel& p = *panel_;
    // Locks the list, the grid, the results, the mode buttons and the search button, so the user
    // cannot change selections or start a search while the batch is working on them.
    const auto enableAround = [&](bool enabled) {
        window_.listTableView()->setEnabled(enabled);
        window_.gridTableView()->setEnabled(enabled);
        p.searchTableView->setEnabled(enabled);
        for (QAbstractButton* button : p.searchModeMatrix->buttons())
            button->setEnabled(enabled);
        p.searchButton->setEnabled(enabled);
    };
    enableAround(false);
    redrawWindow();
    G_SUPPRESSMAINLISTEVENTS = true;
    p.searchRelinkSpinningIndicator->show();

    // The selection is taken down as one flag per result before the batch starts. With rows 0 and
    // 2 of four selected, the flags are true, false, true, false.
    std::vector<bool> selected(searchResults_.size(), false);
    for (const int row : selectedResultRows())
        selected[std::size_t(row)] = true;
    RunCancel cancel;
    const BatchRelinkOutcome outcome = RelinkSearchResults(
        searchResults_, selected, all,
        [this](picinfo& record, qint64 displayRow, const QString& newPath) {
            return relinkFoundPicture(record, displayRow, newPath);
        },
        cancel,
        [this](const SearchResultEntry& entry, qint64 number, qint64 total) {
            setInfoText(RelinkingBatchText(fileNameOf(entry.filePath), number, total));
            redrawWindow();
        });
    // Relinked results no longer count as matches: 10 matches with 4 relinked leave 6.
    setGlobal(getGlobal(kTotalMatchesKey).toLongLong() - outcome.relinked, kTotalMatchesKey);

    reloadResultsTable();
    // After the batch a row number may stand for another result, so the old one is dropped.
    G_SELECTEDFINDLISTROW = -1;
    G_SUPPRESSMAINLISTEVENTS = false;
    p.relinkSelectedButton->setText(kRelinkSelectedTitle);
    p.relinkAllButton->setText(kRelinkAllTitle);
    p.originalImageShowInListButton->setEnabled(true);
    enableAround(true);
    gRelinkingSearchResultsInProgress = false;
    p.searchRelinkSpinningIndicator->hide();
    // Re-sorted as after any other change; the panel is refreshed with it.
    KeepSelectionAround(ListRefresh::Resort, {});
    QString text = BatchRelinkCountText(outcome.relinked, outcome.failed);
    // Only the first refusal is shown, on a line below the counts.
    if (!outcome.refusals.isEmpty())
        text += QLatin1Char('\r') + outcome.refusals.first();
    // Written last, because a refresh of the panel through updateFindButtons would clear the
    // field.
    setInfoText(text);
}

// Works on the topmost selected result only, unlike showSelectedFilesInFinder, and beeps when
// there is no such row or it has no path.
void SearchTable::revealButtonAction()
{
    const qint64 r = G_SELECTEDFINDLISTROW;
    if (r < 0 || r >= qint64(searchResults_.size())
        || searchResults_[std::size_t(r)].filePath.isEmpty()) {
        appkit::alertService().beep();
        return;
    }
    launchservices::revealInFileViewer({ searchResults_[std::size_t(r)].filePath });
}

void SearchTable::openButtonAction()
{
    const qint64 r = G_SELECTEDFINDLISTROW;
    if (r < 0 || r >= qint64(searchResults_.size())
        || searchResults_[std::size_t(r)].filePath.isEmpty()) {
        appkit::alertService().beep();
        return;
    }
    actions_.system.openFile(searchResults_[std::size_t(r)].filePath, nullptr);
}

// Results without a path are beeped for and skipped, and the rest are revealed together in one
// call.
void SearchTable::showSelectedFilesInFinder()
{
    QStringList paths;
    for (const int row : selectedResultRows()) {
        if (searchResults_[std::size_t(row)].filePath.isEmpty())
            appkit::alertService().beep();
        else
            paths << searchResults_[std::size_t(row)].filePath;
    }
    if (!paths.isEmpty())
        launchservices::revealInFileViewer(paths);
}

// Files are opened one at a time, so a result without a path does not keep the others from
// opening.
void SearchTable::openSelectedFilesInFinder()
{
    for (const int row : selectedResultRows()) {
        if (searchResults_[std::size_t(row)].filePath.isEmpty())
            appkit::alertService().beep();
        else
            actions_.system.openFile(searchResults_[std::size_t(row)].filePath, nullptr);
    }
}

// A URL that yields no path is answered with a beep, and nothing is revealed.
void SearchTable::pathControlAction(const QByteArray& encodedURL)
{
    const QString path = PathOfFileURL(encodedURL);
    if (path.isEmpty()) {
        appkit::alertService().beep();
        return;
    }
    launchservices::revealInFileViewer({ path });
}

void SearchTable::originalImageShowInListButtonAction()
{
    const qint64 r = G_SELECTEDFINDLISTROW;
    if (r < 0 || r >= qint64(searchResults_.size()))
        return;
    const SearchResultEntry& result = searchResults_[std::size_t(r)];
    picinfo record;
    // Looked up again at each use, because the picture may have left the list since the search;
    // the user is then told that it is gone.
    const std::optional<qint64> index = FullListIndexOfResult(result);
    if (!index || !GetPictureRowDataFromFullList(*index, &record)) {
        appkit::alertService().beep();
        setInfoText(PictureGoneText(result.originalFilePath));
        return;
    }
    // The index found above counts in the full list, whereas a selection needs a row of the
    // displayed one, so the picture is looked up there by its ID.
    SetListSelectionExtended(GetIndexInDisplayPictureListByPictureID(record.pictureID));
    if (GridViewShown()) {
        SaveListViewHilites();
        SetListViewRowHilites();
    }
    HandleScrollFirstSelectedRowToVisible();
    RefreshLeftPanelAndButtons();
}

// A click on empty space clears the selection, and a click on an unselected row selects that row
// alone. A click on a row already selected keeps the whole selection, so the menu can act on
// several files.
void SearchTable::menuNeedsUpdate(const QPoint& position)
{
    QTableView& table = *panel_->searchTableView;
    const QModelIndex index = table.indexAt(position);
    if (!index.isValid())
        table.clearSelection();
    else if (!table.selectionModel()->isRowSelected(index.row(), {}))
        selectResultRow(index.row());
    const bool rowSelected = table.selectionModel()->hasSelection();
    const QList<QAction*> items = panel_->searchContextMenu->actions();
    items[0]->setEnabled(rowSelected);
    items[1]->setEnabled(rowSelected);
    const QPushButton& showInList = *panel_->originalImageShowInListButton;
    // The item follows the button in the panel, whose state the selection change above has already
    // refreshed. isHidden tells whether the button itself was hidden, regardless of the widgets
    // around it.
    items[3]->setEnabled(!showInList.isHidden() && showInList.isEnabled());
}

// Only schedules a repaint, so the change is drawn when the event loop next handles paint events
// and not before this returns.
void SearchTable::redrawWindow()
{
    window_.update();
}
