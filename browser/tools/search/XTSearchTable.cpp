/*
 * Runs the search panel: control actions become stored globals and search requests, matches become
 * the find list, and the selected match is relinked, revealed or opened. A search goes from
 * searchButtonAction through initiateSearch to the background search, whose callbacks foundMatch
 * and searchFinished fill the list and restore the controls through endSearch. The scope, the
 * options and the match count live in globals, while selectedFindListRow_ holds the selected
 * match. updateFindButtons redraws the lower controls from that row and the browser's own
 * selection. loadSearchPanelControls has to run first, because scope rows are counted against the
 * volumes it reads.
 */
#include "browser/tools/search/XTSearchTable.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/tools/Panels.h"
#include "browser/tools/search/SearchTexts.h"
#include "browser/tools/search/XTSearchPanel.h"
#include "browser/tools/search/XTSearchScope.h"
#include "platform/appkit/AlertService.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/launchservices/Applications.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/launchservices/Reveal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

namespace xtension {

namespace {

constexpr int kVolumeIconSize = 16;
constexpr int kPathIconSize = 22;

const QString kSelectedVolumeRowKey = QStringLiteral("selectedVolumeRow");
const QString kSearchFolderPathKey = QStringLiteral("searchFolderPath");
const QString kSearchFolderChosenKey = QStringLiteral("searchFolderChosen");

void beep()
{
    appkit::alertService().beep();
}

void alert(const QString& message, const QString& information = {})
{
    beep();
    appkit::alertService().runAlert(
        { appkit::AlertStyle::Caution, message, information, { QStringLiteral("OK") } });
}

// "Matches: %i", and a line for each thing the search could not look at.
QString SearchRemarks(qint64 total, const XTSearchOutcome& outcome)
{
    QStringList lines { SearchCountText(SearchMode::typedName, total, 1) };
    if (outcome.unsearchedFolders > 0)
        lines << UnsearchedFoldersText(
            outcome.unsearchedFolders, outcome.firstUnsearchedFolder.section(QLatin1Char('/'), -1));
    if (outcome.namesNotUTF8 > 0)
        lines << NamesNotUTF8Text(outcome.namesNotUTF8);
    if (outcome.unmountedVolumes > 0)
        lines << UnmountedVolumesText(
            outcome.unmountedVolumes, QFileInfo(outcome.firstUnmountedVolume).fileName());
    return lines.join(QLatin1Char('\n'));
}

QPixmap genericDocumentIcon(int size)
{
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(size, size);
}

// The workspace icon of the path; a null pixmap when there is none.
QPixmap workspaceIcon(const QString& path, int size)
{
    if (path.isEmpty())
        return {};
    const QIcon icon = launchservices::iconForFile(path);
    return icon.isNull() ? QPixmap() : icon.pixmap(size, size);
}

} // namespace

// The order of the members matters here: model_ is built on findInfo_, which is declared before
// it, and search_ is declared last, so it is destroyed before the list and model that its
// callbacks write to. The panel and the actions are held by reference and must outlive this
// object.
XTSearchTable::XTSearchTable(XTSearchPanel& panel, const BrowserActions& actions,
    const XTSearchProfile& profile, QObject* parent)
    : QObject(parent)
    , panel_(panel)
    , actions_(actions)
    , profile_(profile)
    , model_(findInfo_)
    , search_({ [this](const findinfo& match) { foundMatch(match); },
          [this](const XTSearchOutcome& outcome) { searchFinished(outcome); } })
{
    // The view gets its selection model from setModel, and connectControls connects to that
    // selection model, so this call comes first.
    panel_.searchTableView->setModel(&model_);
    connectControls();
}

void XTSearchTable::connectControls()
{
    connect(panel_.searchButton, &QPushButton::clicked, this, [this] { searchButtonAction(); });
    // Return only starts a search. The button's action cancels when a search is running, so
    // without the test a second Return would stop it.
    connect(panel_.searchTextField, &QLineEdit::returnPressed, this, [this] {
        if (!isSearchInProgress())
            searchButtonAction();
    });
    // The pop-ups are connected by activated and the check boxes by clicked, which Qt sends for
    // the user's choices and not for setCurrentIndex or setChecked. Loading the controls from the
    // globals therefore does not write back to them.
    connect(panel_.volumePopUp, &QComboBox::activated, this,
        [this](int row) { volumePopUpAction(row); });
    connect(panel_.stopSearchPopUp, &QComboBox::activated, this,
        [this](int item) { stopSearchPopUpAction(item); });
    connect(panel_.otherMissingImagesPopUp, &QComboBox::activated, this,
        [this](int item) { otherMissingImagesPopUpAction(item); });
    connect(panel_.replaceAllOccurrencesButton, &QCheckBox::clicked, this,
        [this](bool on) { setGlobal(on, QStringLiteral("searchReplaceAll")); });
    connect(panel_.otherMissingImagesIncludeSubfoldersButton, &QCheckBox::clicked, this,
        [this](bool on) { setGlobal(on, QStringLiteral("otherMissingImagesSearchSubfolders")); });
    connect(panel_.searchTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { tableViewSelectionDidChange(); });
    // The view connected its own reset to this signal in setModel, so it has already dropped its
    // selection when this handler runs. That reset sends no selectionChanged, which is why
    // selectedFindListRow_ still holds the row to select again.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        // A reload keeps the selected row.
        if (selectedFindListRow_ >= 0 && selectedFindListRow_ < model_.rowCounter()) {
            // Without the blocker, selecting the same row again would run
            // tableViewSelectionDidChange and rebuild the path pop-up and icons at each reload.
            const QSignalBlocker quiet(panel_.searchTableView->selectionModel());
            panel_.searchTableView->selectRow(int(selectedFindListRow_));
        }
    });
    connect(panel_.relinkButton, &QPushButton::clicked, this, [this] { relinkButtonAction(); });
    connect(panel_.revealButton, &QPushButton::clicked, this, [this] { revealButtonAction(); });
    connect(panel_.openButton, &QPushButton::clicked, this, [this] { openButtonAction(); });
}

// The handlers capture this, so they must not be called once this object is gone.
void XTSearchTable::registerActions(BrowserActions& actions)
{
    SearchToolActions& search = actions.tools.search;
    search.updateFindButtons = [this] { updateFindButtons(); };
    search.disableSearchButton = [this] { panel_.searchButton->setEnabled(false); };
    search.enableSearchButton = [this] { panel_.searchButton->setEnabled(true); };
    search.clearSearchResultsList = [this] { emptyList(); };
    search.setSearchName = [this](const QString& name) { panel_.searchTextField->setText(name); };
}

void XTSearchTable::installAsSearchTool(Panels& panels, BrowserActions& actions)
{
    panels.replacePanelContent(ToolPanel::Search, &panel_);
    registerActions(actions);
    // The earlier loader is copied into the closure before the assignment replaces it, so the
    // other tools' controls still load, and load first. A second install would wrap this loader
    // again and load the panel twice.
    actions.tools.loadToolControls = [browserControls = actions.tools.loadToolControls, this] {
        browserControls();
        loadSearchPanelControls();
    };
}

bool XTSearchTable::isSearchInProgress() const
{
    return gSearchInProgress;
}

void XTSearchTable::getMountedVolumes()
{
    volumes_ = GetMountedVolumes();
    setGlobal(qint64(volumes_.size()), QStringLiteral("volumeCount"));
}

void XTSearchTable::loadSearchPanelControls()
{
    // The volumes are read here because loadVolumesPopUp reads them only when the profile has
    // readVolumesAtEachRebuild; otherwise it uses volumes_ as it finds it.
    getMountedVolumes();
    loadVolumesPopUp();
    updateFindButtons();
    panel_.spinningIndicator->hide();
    panel_.stopSearchPopUp->setCurrentIndex(
        int(getGlobal(QStringLiteral("stopSearchCountPopUpRow")).toLongLong()));
    panel_.replaceAllOccurrencesButton->setChecked(
        getGlobal(QStringLiteral("searchReplaceAll")).toBool());
    // The title depends on the stored scope row, which loadVolumesPopUp may have changed to 0, so
    // it is set after that call.
    setVolumeColumnTitle();
    panel_.otherMissingImagesPopUp->setCurrentIndex(
        int(getGlobal(QStringLiteral("otherMissingImagesSearchType")).toLongLong()));
    panel_.otherMissingImagesIncludeSubfoldersButton->setChecked(
        getGlobal(QStringLiteral("otherMissingImagesSearchSubfolders")).toBool());
}

void XTSearchTable::loadVolumesPopUp()
{
    if (profile_.readVolumesAtEachRebuild)
        getMountedVolumes();

    // A chosen folder that is gone is dropped.
    bool folderChosen = getGlobal(kSearchFolderChosenKey).toBool();
    const QString folderPath = getGlobal(kSearchFolderPathKey).toString();
    // A chosen folder with an empty path is not tested and stays chosen. For a folder that is gone
    // only the flag is cleared; its path remains stored but is no longer used for the pop-up.
    if (folderChosen && !folderPath.isEmpty() && !QFileInfo(folderPath).isDir()) {
        folderChosen = false;
        setGlobal(false, kSearchFolderChosenKey);
    }
    const std::vector<ScopeItem> items = XTScopePopUpItems(volumes_,
        folderChosen ? std::optional<QString>(folderPath) : std::nullopt,
        profile_.unknownPathTitles);

    QComboBox& popUp = *panel_.volumePopUp;
    const QSignalBlocker quiet(&popUp);
    popUp.clear();
    // Single items can be disabled only through QStandardItemModel, which is the model a QComboBox
    // has by default.
    auto* model = qobject_cast<QStandardItemModel*>(popUp.model());
    for (const ScopeItem& item : items) {
        if (item.kind == ScopeItem::Kind::separator) {
            // A separator takes up a row of its own in the pop-up, so the pop-up's rows stay equal
            // to the indexes in items.
            popUp.insertSeparator(popUp.count());
            continue;
        }
        popUp.addItem(item.title);
        if (!item.path.isEmpty())
            popUp.setItemIcon(popUp.count() - 1, workspaceIcon(item.path, kVolumeIconSize));
        if (!item.enabled && model)
            model->item(popUp.count() - 1)->setEnabled(false);
    }
    // The stored row is a position, not a volume's identity. With three volumes the folder is row
    // 6; when one volume goes, row 6 is the chooser, so the scope falls back to row 0. The result
    // is stored again so that the title and the next search use the row that is shown.
    const qint64 row = XTSearchableScopeRow(
        getGlobal(kSelectedVolumeRowKey).toLongLong(), volumes_.size(), folderChosen);
    setGlobal(row, kSelectedVolumeRowKey);
    popUp.setCurrentIndex(int(row));
}

void XTSearchTable::volumePopUpAction(int row)
{
    // The last row is a command and is never stored as the scope. If the folder panel is
    // cancelled, the globals keep their values and the rebuild below puts the pop-up back on the
    // earlier row.
    if (row == popUpLastRow()) {
        appkit::PanelRequest request;
        request.kind = appkit::PanelRequest::Kind::OpenFolder;
        request.message = tr("Choose the root folder to search:");
        const QStringList chosen = appkit::alertService().runPanel(request);
        if (!chosen.isEmpty()) {
            setGlobal(chosen.first(), kSearchFolderPathKey);
            setGlobal(true, kSearchFolderChosenKey);
            // Path, flag and row are stored together before the rebuild, since loadVolumesPopUp
            // accepts the folder's row only when the flag is set.
            setGlobal(ScopeFolderRow(volumes_.size()), kSelectedVolumeRowKey);
        }
    } else {
        setGlobal(qint64(row), kSelectedVolumeRowKey);
    }
    loadVolumesPopUp();
    setVolumeColumnTitle();
}

int XTSearchTable::popUpLastRow() const
{
    return panel_.volumePopUp->count() - 1;
}

void XTSearchTable::stopSearchPopUpAction(int item)
{
    // Two globals are kept in step: the item, from which the pop-up is set at loading, and the
    // number of matches, which is the one initiateSearch reads. Item 3, for instance, stands for
    // 10 matches.
    setGlobal(qint64(item), QStringLiteral("stopSearchCountPopUpRow"));
    setGlobal(MaxMatchesOfStopAfterItem(item), QStringLiteral("maxMatches"));
}

void XTSearchTable::otherMissingImagesPopUpAction(int item)
{
    setGlobal(qint64(item), QStringLiteral("otherMissingImagesSearchType"));
}

void XTSearchTable::setVolumeColumnTitle()
{
    const bool folder
        = getGlobal(kSelectedVolumeRowKey).toLongLong() == ScopeFolderRow(volumes_.size());
    model_.setVolumeColumnTitle(folder ? QStringLiteral("Folder") : QStringLiteral("Volume"));
}

// Gives the match at the selected row, tested against the row count that the model shows. The
// callers ask for it anew each time and do not keep the pointer, because emptyList clears the
// table behind it.
const findinfo* XTSearchTable::selectedMatch() const
{
    return selectedFindListRow_ < model_.rowCounter() ? findInfo_.at(selectedFindListRow_)
                                                      : nullptr;
}

void XTSearchTable::updateFindButtons()
{
    // While searchOn is false nothing below is touched, so the names, buttons and icons keep their
    // last state.
    if (!getGlobal(QStringLiteral("searchOn")).toBool())
        return;
    QComboBox& pathPopUp = *panel_.pathPopUp;
    // Item 0 is the pop-up's title and stays; the path of the previous match is removed from the
    // end.
    while (pathPopUp.count() > 1)
        pathPopUp.removeItem(pathPopUp.count() - 1);

    const int selection = GetListSelectionType();
    const std::optional<picinfo> picture = FirstSelectedPicture();
    if (selection == kSingleSelection && picture) {
        panel_.oldNameTextField->setText(picture->name);
        panel_.replaceAllOccurrencesButton->setEnabled(picture->hasDiskFile != 0);
    } else {
        panel_.replaceAllOccurrencesButton->setEnabled(false);
        panel_.oldNameTextField->setText(selection == kNoSelection
                ? QStringLiteral("No Selection")
                : QStringLiteral("Multiple Selection"));
    }

    const findinfo* match = selectedMatch();
    // Relinking needs one selected picture as well as a match, whereas revealing, opening and the
    // path pop-up need only the match.
    panel_.relinkButton->setEnabled(match && selection == kSingleSelection);
    panel_.revealButton->setEnabled(match);
    panel_.openButton->setEnabled(match);
    pathPopUp.setEnabled(match);
    if (!match) {
        panel_.newNameTextField->setText(QStringLiteral("No Selection"));
    } else {
        panel_.newNameTextField->setText(QFileInfo(match->filePath).fileName());
        loadPicturePathPopUp(match->filePath);
    }
    displayIcons();
}

// Adds one item for each component, building the POSIX path alongside to find its icon. For a
// volume "Work" mounted at /Volumes/Work, the HFS path Work:Art:logo.tif gives the icons of
// /Volumes/Work, /Volumes/Work/Art and /Volumes/Work/Art/logo.tif.
void XTSearchTable::loadPicturePathPopUp(const QString& posixPath)
{
    const QString hfs = CopyMacHFSPathFromPosixPath(posixPath);
    const QStringList components = hfs.split(u':', Qt::SkipEmptyParts);
    QString folder = QStringLiteral("/");
    for (qsizetype k = 0; k < components.size(); ++k) {
        // The first component is the volume: its folder is the volume's mount point.
        if (k == 0) {
            const std::optional<SInt16> refNum
                = filemanager::volumeTable()->refNumForName(components[0]);
            const filemanager::Volume* volume
                = refNum ? filemanager::volumeTable()->volume(*refNum) : nullptr;
            // For a volume the table does not know, the folder stays empty through the loop, so
            // the components are still listed but without icons.
            folder = volume ? volume->mountPoint : QString();
        } else if (!folder.isEmpty()) {
            // HFS and POSIX paths exchange the colon and the slash within names: a component "A/B"
            // is the file "A:B" on disk. Without the replacement the slash would be read as a
            // folder boundary.
            folder = QDir(folder).filePath(QString(components[k]).replace(u'/', u':'));
        }
        panel_.pathPopUp->addItem(workspaceIcon(folder, kPathIconSize), components[k]);
    }
}

void XTSearchTable::displayIcons()
{
    const int size = XTSearchPanel::kIconSize;
    const std::optional<picinfo> picture = FirstSelectedPicture();
    if (GetListSelectionType() == kSingleSelection && picture) {
        const qint64 status = picture->status;
        const PictureStatusProfile& codes = gPictureStatusProfile;
        // These states show the generic icon without looking at the path. A status in neither
        // group leaves the icon as it was.
        if (status == codes.missing || status == codes.embedded || status == codes.noDiskFile) {
            panel_.oldPictureIcon->setPixmap(genericDocumentIcon(size));
        } else if (status == codes.ok || status == codes.modified) {
            // An empty path and a missing icon both give a null pixmap but are treated
            // differently: the first shows the generic icon, the second keeps the icon already
            // displayed.
            const QPixmap icon = workspaceIcon(picture->posixPath, size);
            if (picture->posixPath.isEmpty())
                panel_.oldPictureIcon->setPixmap(genericDocumentIcon(size));
            else if (!icon.isNull())
                panel_.oldPictureIcon->setPixmap(icon);
        }
    } else {
        panel_.oldPictureIcon->setPixmap(genericDocumentIcon(size));
    }
    const findinfo* match = selectedMatch();
    const QPixmap found = match ? workspaceIcon(match->filePath, size) : QPixmap();
    if (!match || match->filePath.isEmpty())
        panel_.newPictureIcon->setPixmap(genericDocumentIcon(size));
    else if (!found.isNull())
        panel_.newPictureIcon->setPixmap(found);
}

void XTSearchTable::searchButtonAction()
{
    // The same button starts and cancels, and the in-progress flag decides which. The flag is set
    // before initiateSearch because that call may end the search at once, and endSearch must be
    // the last to write it.
    if (!isSearchInProgress()) {
        gSearchInProgress = true;
        panel_.searchButton->setText(QStringLiteral("Cancel"));
        panel_.searchTextField->selectAll();
        initiateSearch();
        return;
    }
    panel_.searchButton->setText(QStringLiteral("Canceling..."));
    // The flag stays set and the button disabled until searchFinished arrives and endSearch
    // restores both, so a second cancel or a new search cannot be started from the button
    // meanwhile.
    panel_.searchButton->setEnabled(false);
    search_.cancel();
}

void XTSearchTable::emptyList()
{
    setGlobal(qint64(0), QStringLiteral("totalMatches"));
    findInfo_.clear();
    selectedFindListRow_ = -1;
    // If a row was selected, this runs tableViewSelectionDidChange, which brings the buttons,
    // names and icons to their state without a match.
    panel_.searchTableView->clearSelection();
    model_.setRowCounter(0);
}

void XTSearchTable::initiateSearch()
{
    emptyList();
    XTSearchRequest request;
    request.form = profile_.engine;
    request.text = panel_.searchTextField->text();
    request.maxMatches = getGlobal(QStringLiteral("maxMatches")).toLongLong();
    // The stored row is checked again against the current volumes and flag, so a row that is no
    // longer searchable means all volumes.
    const qint64 row = XTSearchableScopeRow(getGlobal(kSelectedVolumeRowKey).toLongLong(),
        volumes_.size(), getGlobal(kSearchFolderChosenKey).toBool());
    SetRequestScope(request, row, volumes_, getGlobal(kSearchFolderPathKey).toString());
    // The old matches are already gone at this point. endSearch is still needed, as
    // searchButtonAction has set the flag and the "Cancel" title.
    if (request.text.isEmpty()) {
        beep();
        endSearch();
        return;
    }
    panel_.searchTextField->setReadOnly(true);
    panel_.relinkButton->setEnabled(false);
    panel_.searchRemarksTextField->setText(QStringLiteral("Searching..."));
    panel_.spinningIndicator->show();
    // The request carries its own text, limit and scope, so changing the scope or limit controls
    // now affects the next search and not this one.
    search_.start(std::move(request));
}

void XTSearchTable::foundMatch(const findinfo& match)
{
    // A match that the table does not accept changes neither the stored total nor the rows shown.
    if (!findInfo_.add(match))
        return;
    setGlobal(findInfo_.count(), QStringLiteral("totalMatches"));
    model_.setRowCounter(findInfo_.count());
}

// Ends a search, whether completed, cancelled or refused. Matches found before a cancel are kept,
// counted in the remarks and selectable; a refusal selects no row and writes no remarks.
void XTSearchTable::searchFinished(const XTSearchOutcome& outcome)
{
    using Refusal = XTSearchOutcome::Refusal;
    panel_.spinningIndicator->hide();
    if (outcome.refused == Refusal::invalidFolder)
        alert(kInvalidFolderAlert);
    else if (outcome.refused == Refusal::textTooLong)
        alert(kSearchNameTooLongAlert, kSearchNameTooLongInfo);
    else if (outcome.refused == Refusal::emptyText)
        beep();
    if (outcome.refused == Refusal::none) {
        // The alert is repeated once for each volume whose search text could not be converted; two
        // such volumes give two alerts.
        for (qint64 i = 0; i < outcome.unconvertibleVolumes; ++i)
            alert(kConvertingSearchStringAlert, kUseRootFolderInfo);
        const qint64 total = findInfo_.count();
        // The beep tells of a search without matches, and is left out when the user cancelled it.
        if (total == 0 && !outcome.cancelled)
            beep();
        if (total > 0)
            panel_.searchTableView->selectRow(0);
        panel_.searchRemarksTextField->setText(SearchRemarks(total, outcome));
    }
    endSearch();
}

// Undoes what searchButtonAction and initiateSearch did to the controls, for finished searches and
// for an empty text alike. The final updateFindButtons decides anew whether relinking is possible,
// since initiateSearch disabled that button.
void XTSearchTable::endSearch()
{
    gSearchInProgress = false;
    panel_.searchButton->setText(QStringLiteral("Search"));
    panel_.searchButton->setEnabled(true);
    panel_.searchTextField->setReadOnly(false);
    updateFindButtons();
}

void XTSearchTable::tableViewSelectionDidChange()
{
    const QModelIndexList rows = panel_.searchTableView->selectionModel()->selectedRows();
    // The find list's row is kept as -1 when nothing is selected.
    selectedFindListRow_ = rows.isEmpty() ? -1 : rows.first().row();
    updateFindButtons();
}

void XTSearchTable::relinkButtonAction()
{
    // The relink runs inside KeepSelectionAround so that the browser's selection is kept across
    // the reload. Picture and match are looked up inside the closure, and displayRow is filled by
    // FirstSelectedPicture before it is passed on.
    KeepSelectionAround(ListRefresh::ReloadTable, [this] {
        qint64 displayRow = -1;
        std::optional<picinfo> picture = FirstSelectedPicture(&displayRow);
        const findinfo* match = selectedMatch();
        if (!picture || !match || match->filePath.isEmpty()) {
            beep();
            return;
        }
        actions_.tools.links.relinkOnePicture(*picture, displayRow, match->filePath,
            getGlobal(QStringLiteral("searchReplaceAll")).toBool(), true);
    });
}

void XTSearchTable::revealButtonAction()
{
    const findinfo* match = selectedMatch();
    if (!match || match->filePath.isEmpty()) {
        beep();
        return;
    }
    launchservices::revealInFileViewer({ match->filePath }, QDBusConnection::sessionBus());
}

void XTSearchTable::openButtonAction()
{
    const findinfo* match = selectedMatch();
    // The order of the tests matters: the path is read only for an existing match, and opening is
    // tried only with a path. The beep covers a failed opening too.
    if (!match || match->filePath.isEmpty()
        || !launchservices::openFileWithDefaultApplication(match->filePath))
        beep();
}

} // namespace xtension
