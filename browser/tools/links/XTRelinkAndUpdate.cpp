/*
 * Ties the link panel's controls to relinks sent to the host, with the chosen action, paths and
 * options kept in the browser's globals, from which the handlers read them back. The relink button
 * branches on the stored action into a folder run, a single replacement or an embedding, and
 * registerActions lends the single relink and the updates to other tools. A single relink keeps a
 * fixed order: stop the thumbnail export, save the old path, relink, reload the table, read the
 * record again, relink the occurrences, then check for other missing pictures. The old path has to
 * be saved first because the record is overwritten when it is read again.
 */
#include "browser/tools/links/XTRelinkAndUpdate.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureStatus.h"
#include "browser/core/RunCancel.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/tools/CocoaCommonMethods.h"
#include "browser/tools/links/LinkAlerts.h"
#include "browser/tools/links/LinkKeys.h"
#include "browser/tools/links/LinkUpdates.h"
#include "browser/tools/links/MoveCopyCollect.h"
#include "browser/tools/links/PictureRelinks.h"
#include "browser/tools/links/SelectionTotals.h"
#include "browser/tools/links/XTLinkPanel.h"
#include "browser/tools/links/XTOtherMissingPictures.h"
#include "browser/tools/links/XTRelinks.h"
#include "browser/tools/links/XTSwap.h"
#include "platform/appkit/AlertService.h"
#include "platform/filemanager/FileNames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <vector>

namespace xtension {

using namespace linkKeys;

namespace {

const QString kCurrentPanel = QStringLiteral("currentPanel");
const QString kSwapOption = QStringLiteral("linkSwapFolderOption");
const QString kSwapExtension = QStringLiteral("linkSwapCustomFileExtension");
const QString kOtherMissingType = QStringLiteral("otherMissingImagesSearchType");
const QString kOtherMissingSubfolders = QStringLiteral("otherMissingImagesSearchSubfolders");
const QString kSearchFolderChosen = QStringLiteral("searchFolderChosen");
const QString kSearchFolderPath = QStringLiteral("searchFolderPath");

// The position handed to toolButtonAction to open the link panel; the search panel's is compared
// with the "currentPanel" global instead.
constexpr qint64 kLinkPanelIndex = 2;
constexpr qint64 kSearchPanelIndex = 1;

// Copies the selected records in display order, so a run can walk its own list while
// ReloadPictureTable refreshes the shared one after each picture.
std::vector<picinfo> selectedRecords()
{
    std::vector<picinfo> records;
    for (const picinfo& record : DisplayPictureListRecords()) {
        if (record.selected)
            records.push_back(record);
    }
    return records;
}

// Statuses with a count of zero are left out of the brackets. A total of 3 with 2 OK and 1 missing
// reads "There are 3 pictures currently selected (2 OK, 1 Missing)".
QString selectionSummary(const SelectionTotals& totals)
{
    if (totals.total == 0)
        return QStringLiteral("There are no pictures currently selected.");
    QString text = totals.total == 1
        ? QStringLiteral("There is one picture currently selected (")
        : QStringLiteral("There are %1 pictures currently selected (").arg(totals.total);
    QStringList counts;
    const std::pair<qint64, const char*> parts[] { { totals.ok, "%1 OK" },
        { totals.noDiskFile, "%1 No Disk File" }, { totals.missing, "%1 Missing" },
        { totals.modified, "%1 Modified" }, { totals.otherStatus, "%1 Other Status" } };
    for (const auto& [count, format] : parts) {
        if (count > 0)
            counts << QString::fromLatin1(format).arg(count);
    }
    return text + counts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void tellBatchAlert(const QString& title, const QString& errors)
{
    TellLinkAlert(title, errors, true);
}

} // namespace

// The panel starts without a parent, which the destructor relies on. It is told whether the host
// can embed by testing requests_, not the moved-from parameter; that works because the header
// declares requests_ before panel_, so it is initialized first.
XTRelinkAndUpdate::XTRelinkAndUpdate(
    QWidget& mainWindow, const BrowserActions& actions, LinkRequests requests, QObject* parent)
    : QObject(parent)
    , mainWindow_(mainWindow)
    , actions_(actions)
    , requests_(std::move(requests))
    , panel_(new XTLinkPanel(bool(requests_.embedPicture)))
{
    connectPanel();
}

// panel_ is a QPointer, so it reads null once a page has deleted the panel, and the panel is not
// deleted a second time.
XTRelinkAndUpdate::~XTRelinkAndUpdate()
{
    // A panel placed on its page goes with the page; one never placed goes here.
    if (panel_ && !panel_->parent())
        delete panel_;
}

XTLinkPanel& XTRelinkAndUpdate::panel() const
{
    return *panel_;
}

// The stored functions capture this object, so it must outlive every call made through the
// actions. The number passed between the record and the new path is ignored.
void XTRelinkAndUpdate::registerActions(BrowserActions& actions)
{
    LinkToolActions& links = actions.tools.links;
    links.relinkOnePicture = [this](picinfo& record, qint64, const QString& newPath,
                                 bool replaceAll, bool showingErrors) {
        return relinkOnePicture(record, newPath, replaceAll, showingErrors);
    };
    // The search panel's relink of a found file is the same, with its own replace-all option.
    links.relinkOneFoundPicture = [this](picinfo& record, qint64, const QString& newPath) {
        // Errors are kept silent here: the caller gets the result code but no alert for a failed
        // relink.
        return relinkOnePicture(record, newPath, getGlobal(kSearchReplaceAll).toBool(), false);
    };
    links.updateSelectedPictures = [this] { updateSelectedPicturesButtonAction(); };
    links.updateAllModifiedPictures = [this] { updateAllModifiedButtonAction(); };
    links.updateLinkPanelControls = [this] { updateLinkPanelControls(); };
    links.loadRelinkPanelControls = [this] { loadRelinkPanelControls(); };
    // There is no results list: a selection change only updates the summary.
    links.reloadRelinkList = [this] { updateLinkPanelControls(); };
    links.updateRelinkListIfApplicable = [this] { updateLinkPanelControls(); };
}

// activated, idClicked, clicked and textEdited are Qt's signals for user input, so setting the
// widgets from code in loadRelinkPanelControls does not run these handlers. That is why it calls
// relinkPopUpAction itself.
void XTRelinkAndUpdate::connectPanel()
{
    XTLinkPanel& p = *panel_;
    connect(p.relinkPopUp(), &QComboBox::activated, this, [this] { relinkPopUpAction(); });
    connect(p.selectFolderButton(), &QPushButton::clicked, this,
        [this] { selectFolderButtonAction(); });
    connect(
        p.matchTypeMatrix(), &QButtonGroup::idClicked, this, [this] { matchTypeMatrixAction(); });
    connect(p.fileExtensionTextField(), &QLineEdit::textEdited, this,
        [this] { controlTextDidChange(); });
    connect(p.relinkButton(), &QPushButton::clicked, this, [this] { relinkButtonAction(); });
    connect(p.replaceAllOccurrencesButton(), &QCheckBox::clicked, this,
        [this] { replaceAllOccurrencesButtonAction(); });
    connect(p.updateSelectedPicturesButton(), &QPushButton::clicked, this,
        [this] { updateSelectedPicturesButtonAction(); });
    connect(p.updateAllModifiedButton(), &QPushButton::clicked, this,
        [this] { updateAllModifiedButtonAction(); });
}

// The flag goes up before the wait, so that the wait is for a canceled export and not for a full
// one.
void XTRelinkAndUpdate::stopThumbnailExport() const
{
    gThumbCreationCanceled = true;
    actions_.thumbnails.waitForThumbnailCreationToStop();
}

// Relinks and updates.

qint64 XTRelinkAndUpdate::relinkPictureWithNewPath(
    const picinfo& record, const QString& newPath, bool showingErrors)
{
    return XTRelinkPicture(requests_, record, newPath, showingErrors);
}

void XTRelinkAndUpdate::updateOccurrencies(
    const QString& oldPath, const QString& newPath, qint64 exceptPictureID)
{
    RelinkOtherOccurrences(requests_, oldPath, newPath, exceptPictureID, true);
}

qint64 XTRelinkAndUpdate::updateOneLink(picinfo& record)
{
    stopThumbnailExport();
    // Only a missing picture that was not already updated goes on to the file chooser. The answer
    // is 0 for an updated picture, for one with another status and for a dismissed chooser alike,
    // so 0 alone does not prove that a relink took place.
    if (UpdateModifiedPicture(requests_, record) || record.status != gPictureStatusProfile.missing)
        return 0;
    const std::optional<QString> chosen = CocoaCommonMethods().chooseFile();
    if (!chosen || chosen->isEmpty())
        return 0;
    // Saved now because the record is replaced below, and the other occurrences can only be found
    // by the path they still link.
    const QString oldPath = record.posixPath;
    const qint64 result = relinkPictureWithNewPath(record, *chosen, false);
    ReloadPictureTable();
    record = CurrentPictureRecord(record.pictureID, record);
    if (result == 0) {
        startSpinning();
        // The ID comes from the record as read again, since the picture may have come back under a
        // new one; it keeps the picture just relinked out of this pass.
        updateOccurrencies(oldPath, *chosen, record.pictureID);
        stopSpinning();
    }
    checkForMissingPicturesInSameFolder(record);
    return result;
}

void XTRelinkAndUpdate::updateSelectedPicturesButtonAction()
{
    // The callback answers true whatever updateOneLink gives, so a failed or dismissed relink is
    // not passed on to UpdateSelectedPictures.
    UpdateSelectedPictures([this](picinfo& record) {
        updateOneLink(record);
        return true;
    });
}

void XTRelinkAndUpdate::updateAllModifiedButtonAction()
{
    stopThumbnailExport();
    UpdateAllModifiedPictures(requests_);
}

qint64 XTRelinkAndUpdate::relinkOnePicture(
    picinfo& record, const QString& newPath, bool replaceAll, bool showingErrors)
{
    stopThumbnailExport();
    // Asked before the relink, while the list still shows the picture under its old path;
    // afterwards the answer would be about the new file.
    const bool hadOccurrences = PictureHasOccurrences(record.posixPath);
    const QString oldPath = record.posixPath;
    const qint64 result = relinkPictureWithNewPath(record, newPath, showingErrors);
    ReloadPictureTable();
    record = CurrentPictureRecord(record.pictureID, record);
    // The occurrences follow only a relink that took. If the host refused this picture, the others
    // keep their old path too, and without other occurrences the spinner and the pass are skipped.
    if (result == 0 && hadOccurrences && replaceAll) {
        startSpinning();
        updateOccurrencies(oldPath, newPath, record.pictureID);
        stopSpinning();
    }
    checkForMissingPicturesInSameFolder(record);
    // Sorted last, so that one sort covers the picture, its occurrences and any missing pictures
    // the check relinked.
    actions_.sorting.forceResortOfPictureList();
    return result;
}

// Takes the record by value, so the caller's copy stays as it was. A record without a disk file
// gives no folder to search near, and the check ends before the panel is touched.
void XTRelinkAndUpdate::checkForMissingPicturesInSameFolder(picinfo record)
{
    if (!record.hasDiskFile)
        return;
    const qint64 type = getGlobal(kOtherMissingType).toLongLong();
    // Type 3 ends the check here only while the search panel is the current one; with another
    // panel showing, the type is handed on to RelinkOtherMissingPictures.
    if (getGlobal(kCurrentPanel).toLongLong() == kSearchPanelIndex
        && OtherMissingSearch(type) == OtherMissingSearch::relinkNoneSkipOnSearchPanel)
        return;
    XTLinkPanel& p = *panel_;
    startSpinning();
    p.foundImagesTextField()->setText(QStringLiteral("Checking folder(s)..."));
    // The search below runs to its end before control returns to the event loop, so the text has
    // to be drawn now to be seen at all.
    RedisplayWindow();

    // The search folder stays empty unless one was chosen in the search panel, and an empty one
    // leaves the new file's own folder as the root of the tree.
    OtherMissingOptions options { type, getGlobal(kOtherMissingSubfolders).toBool(), QString() };
    if (getGlobal(kSearchFolderChosen).toBool())
        options.searchFolder = getGlobal(kSearchFolderPath).toString();
    const OtherMissingHooks hooks {
        [](const QString& question, const QString& firstName) {
            return AskLinkAlert(question,
                QStringLiteral("First missing picture: %1").arg(firstName),
                QStringLiteral("Update Links"));
        },
        [&p](qint64 found) {
            p.foundImagesTextField()->setText(QStringLiteral("Found %1 image(s)...").arg(found));
            // setText only schedules a redraw; repaint draws at once, which lets the count move
            // during the search.
            p.foundImagesTextField()->repaint();
        },
    };
    RunCancel cancel;
    const qint64 relinked = RelinkOtherMissingPictures(
        requests_, filemanager::folderOfPath(record.posixPath), options, hooks, cancel);
    stopSpinning();
    p.foundImagesTextField()->clear();
    // Nothing is said when no other picture was relinked, so an ordinary relink does not end with
    // an extra alert.
    if (relinked > 0)
        TellLinkAlert(
            QStringLiteral("%1 additional picture(s) were relinked.").arg(relinked), {}, false);
}

// The folder actions.

void XTRelinkAndUpdate::startProgress(qint64 total)
{
    // The upper bound is one less than the number of pictures and never below 0. Three pictures
    // give a range of 0 to 2; one picture gives 0 to 0, which Qt draws as a busy bar.
    QProgressBar* bar = panel_->progressBar();
    bar->setRange(0, int(std::max<qint64>(total - 1, 0)));
    bar->setValue(0);
    bar->show();
}

void XTRelinkAndUpdate::swapPicturesToFolder()
{
    // The pictures, folder and match options are read once, before the first swap, so the whole
    // run works with the same settings even if the globals change meanwhile.
    const std::vector<picinfo> pictures = selectedRecords();
    const QString folder = getGlobal(kDestFolderPath).toString();
    const qint64 option = getGlobal(kSwapOption).toLongLong();
    const QString extension = getGlobal(kSwapExtension).toString();
    startProgress(qint64(pictures.size()));
    qint64 swapped = 0;
    qint64 errors = 0;
    RunCancel cancel;
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        // A cancel takes effect between pictures: swaps already made stay, and pictures not
        // reached enter neither count. With five selected, a cancel after three of which one
        // failed reports 2 swapped and 1 with errors.
        if (cancel.canceled())
            break;
        panel_->progressBar()->setValue(int(n + 1));
        if (LinkPictureToFolder(requests_, pictures[n], folder, option, extension) == 0)
            ++swapped;
        else
            ++errors;
        ReloadPictureTable();
    }
    actions_.sorting.forceResortOfPictureList();
    panel_->progressBar()->hide();
    tellBatchAlert(QStringLiteral("%1 picture(s) were successfully swapped.").arg(swapped),
        errors > 0 ? QStringLiteral("%1 picture(s) had errors and couldn't be swapped.").arg(errors)
                   : QString());
}

// Any code other than move or copy becomes collect. relinkButtonAction sends swap elsewhere, so
// only move, copy and collect arrive from there.
void XTRelinkAndUpdate::moveCopyCollectToFolder(qint64 action)
{
    const XTLinkAction code = XTLinkAction(action);
    const RelinkAction folderAction = code == XTLinkAction::move ? RelinkAction::move
        : code == XTLinkAction::copy                             ? RelinkAction::copy
                                                                 : RelinkAction::collect;
    const std::vector<picinfo> pictures = selectedRecords();
    startProgress(qint64(pictures.size()));
    RunCancel cancel;
    // Each distinct file is moved or copied once; its other pictures follow it.
    const FolderActionRun run = MoveCopyCollectToFolder(requests_, folderAction, pictures,
        getGlobal(kDestFolderPath).toString(), cancel,
        { [this](qint64 position, qint64, const QString&) {
             // Runs as MoveCopyCollectToFolder reports its position. Reloading the table here does
             // not disturb the run, which works on the copied records.
             panel_->progressBar()->setValue(int(position));
             ReloadPictureTable();
         },
            {} });
    ReloadPictureTable();
    actions_.sorting.forceResortOfPictureList();
    panel_->progressBar()->hide();
    const bool collect = folderAction == RelinkAction::collect;
    // Collecting leaves the links alone, so its alert must not speak of relinked pictures.
    const QString verb = collect ? QStringLiteral("collected") : QStringLiteral("relinked");
    tellBatchAlert(
        QStringLiteral("%1 picture(s) were successfully %2.").arg(run.succeeded).arg(verb),
        run.failed > 0 ? QStringLiteral("%1 picture(s) had errors and couldn't be %2.")
                             .arg(run.failed)
                             .arg(verb)
                       : QString());
}

void XTRelinkAndUpdate::embedSelectedPictures()
{
    // The ids first: a picture read again may come back under a new one.
    std::vector<qint64> ids;
    for (const picinfo& record : selectedRecords())
        ids.push_back(record.pictureID);
    startSpinning();
    bool someCannot = false;
    for (qint64 pictureID : ids) {
        picinfo record;
        // Looked up afresh by ID on each turn because the table is reloaded after each embedding.
        // A picture that is no longer in the full list is skipped and does not set off the alert.
        if (!GetPictureRowDataFromFullList(
                GetIndexInFullPictureListByPictureID(pictureID), &record))
            continue;
        // Only noted here, so that one alert after the loop covers the whole run however many
        // pictures were affected.
        if (record.status == gPictureStatusProfile.missing
            || record.status == gPictureStatusProfile.noDiskFile)
            someCannot = true;
        // Sent whatever the status: the host embeds what it can.
        EmbedPicture(requests_, pictureID);
        ReloadPictureTable();
    }
    actions_.sorting.forceResortOfPictureList();
    stopSpinning();
    if (someCannot)
        TellLinkAlert(QStringLiteral("Some pictures could not be embedded because they were "
                                     "missing or had no disk file."),
            {}, true);
}

// The panel.

qint64 XTRelinkAndUpdate::relinkAction() const
{
    return getGlobal(kRelinkAction).toLongLong();
}

// A stored value that matches no action also ends at false. relinkButtonAction then finds no
// branch for it and does nothing.
bool XTRelinkAndUpdate::isFolderAction(qint64 action) const
{
    switch (XTLinkAction(action)) {
    case XTLinkAction::swap:
    case XTLinkAction::move:
    case XTLinkAction::copy:
    case XTLinkAction::collect:
        return true;
    case XTLinkAction::replace:
    case XTLinkAction::embed:
        break;
    }
    return false;
}

void XTRelinkAndUpdate::handleClickOnLinkButton()
{
    actions_.panels.toolButtonAction(kLinkPanelIndex);
}

void XTRelinkAndUpdate::loadRelinkPanelControls()
{
    XTLinkPanel& p = *panel_;
    const qint64 action = relinkAction();
    // A stored action outside the pop-up's entries leaves the pop-up where it is.
    // relinkPopUpAction then writes the index actually shown back to the global, so the two agree
    // again.
    if (action >= 0 && action < p.relinkPopUp()->count())
        p.relinkPopUp()->setCurrentIndex(int(action));
    relinkPopUpAction();
    p.replaceAllOccurrencesButton()->setChecked(getGlobal(kReplaceAll).toBool());
    const qint64 option = getGlobal(kSwapOption).toLongLong();
    // The buttons' IDs are the stored option values. button() answers null for an ID it does not
    // know, in which case the checked row is left unchanged.
    if (QAbstractButton* row = p.matchTypeMatrix()->button(int(option)))
        row->setChecked(true);
    if (XTLinkAction(action) == XTLinkAction::swap)
        p.fileExtensionTextField()->setEnabled(SwapMatch(option) == SwapMatch::customExtension);
    p.fileExtensionTextField()->setText(getGlobal(kSwapExtension).toString());
}

// The pop-up's index is itself the action code, so its entries must stay in the order of
// XTLinkAction. Each case sets both what is shown and what is hidden, because the widgets still
// carry the layout of the previous action.
void XTRelinkAndUpdate::relinkPopUpAction()
{
    XTLinkPanel& p = *panel_;
    const qint64 action = p.relinkPopUp()->currentIndex();
    // Stored before anything else, since updateLinkPanelControls and setFolderPathTextField read
    // the action from the global, not from the pop-up.
    setGlobal(action, kRelinkAction);
    const auto show = [](std::initializer_list<QWidget*> widgets, bool shown) {
        for (QWidget* widget : widgets)
            widget->setVisible(shown);
    };
    QList<QAbstractButton*> rows = p.matchTypeMatrix()->buttons();
    const auto showRows = [&rows](bool shown) {
        for (QAbstractButton* row : rows)
            row->setVisible(shown);
    };
    // The widgets for choosing a path, which every action but embed needs. The casts give the
    // elements one common type, without which the list's type could not be deduced.
    const auto common = { static_cast<QWidget*>(p.folderLabelTextField()),
        static_cast<QWidget*>(p.selectFolderButton()),
        static_cast<QWidget*>(p.folderPathTextField()) };
    switch (XTLinkAction(action)) {
    case XTLinkAction::replace:
        p.folderLabelTextField()->setText(QStringLiteral("New Picture:"));
        p.selectFolderButton()->setText(QStringLiteral("Choose File..."));
        p.optionsLabelTextField()->setText(QStringLiteral("Options:"));
        show(common, true);
        p.replaceAllOccurrencesButton()->show();
        showRows(false);
        show({ p.fileExtensionTextField(), p.remarksTextField() }, false);
        break;
    case XTLinkAction::swap:
        p.folderLabelTextField()->setText(QStringLiteral("Folder:"));
        p.selectFolderButton()->setText(QStringLiteral("Choose Folder..."));
        p.optionsLabelTextField()->setText(QStringLiteral("Options:"));
        show(common, true);
        showRows(true);
        p.fileExtensionTextField()->show();
        // The extension matters only for a custom-extension match; for the other matches the field
        // stays visible but can't be edited.
        p.fileExtensionTextField()->setEnabled(
            SwapMatch(getGlobal(kSwapOption).toLongLong()) == SwapMatch::customExtension);
        show({ p.replaceAllOccurrencesButton(), p.remarksTextField() }, false);
        break;
    case XTLinkAction::move:
    case XTLinkAction::copy:
    case XTLinkAction::collect: {
        p.folderLabelTextField()->setText(QStringLiteral("Folder:"));
        p.selectFolderButton()->setText(QStringLiteral("Choose Folder..."));
        p.optionsLabelTextField()->setText(QStringLiteral("Remarks:"));
        show(common, true);
        p.remarksTextField()->show();
        showRows(false);
        show({ p.replaceAllOccurrencesButton(), p.fileExtensionTextField() }, false);
        // These three share one layout, and only the remark tells them apart.
        const XTLinkAction code = XTLinkAction(action);
        p.remarksTextField()->setText(code == XTLinkAction::move
                ? QStringLiteral(
                    "Moves the selected pictures to a new folder and updates the links.")
                : code == XTLinkAction::copy
                ? QStringLiteral(
                    "Copies the selected pictures to a new folder and updates the links.")
                : QStringLiteral(
                    "Collects the selected pictures to a new folder without updating the links."));
        break;
    }
    // Embedding needs neither a file nor a folder, so the path widgets go and only the remark is
    // left.
    case XTLinkAction::embed:
        p.optionsLabelTextField()->setText(QStringLiteral("Remarks:"));
        show(common, false);
        showRows(false);
        show({ p.replaceAllOccurrencesButton(), p.fileExtensionTextField() }, false);
        p.remarksTextField()->setText(QStringLiteral("Embeds the selected pictures."));
        p.remarksTextField()->show();
        break;
    }
    // Comes last because the relink button and the path text both depend on the action just
    // stored.
    updateLinkPanelControls();
}

// With "linkOn" off nothing is refreshed, so the summary, buttons and path keep their last state
// until a later call finds it on.
void XTRelinkAndUpdate::updateLinkPanelControls()
{
    if (!getGlobal(kLinkOn).toBool())
        return;
    XTLinkPanel& p = *panel_;
    const SelectionTotals totals
        = SelectedRowsTotals(DisplayPictureListRecords(), gPictureStatusProfile);
    p.linkInfoTextField()->setText(selectionSummary(totals));
    // A replacement takes one new file for one picture, so it needs exactly one selected; the
    // other actions take one or more. Four selected pictures enable the button for copy but not
    // for replace, and none selected disables it for both.
    p.relinkButton()->setEnabled(totals.total == 1
        || (totals.total > 1 && XTLinkAction(relinkAction()) != XTLinkAction::replace));
    p.updateSelectedPicturesButton()->setEnabled(G_UPDATESELECTED_ON);
    setFolderPathTextField();
}

// A stored path counts only while it exists on disk. Otherwise its chosen flag is cleared, which
// makes relinkButtonAction ask for a new choice, while the path itself stays stored. The folder
// and the replacement file have separate flags, so switching between actions does not lose either
// choice.
void XTRelinkAndUpdate::setFolderPathTextField()
{
    const qint64 action = relinkAction();
    const CocoaCommonMethods common;
    QString path;
    if (isFolderAction(action)) {
        if (getGlobal(kDestFolderChosen).toBool()
            && common.checkFolderExistance(getGlobal(kDestFolderPath).toString()))
            path = getGlobal(kDestFolderPath).toString();
        else
            setGlobal(false, kDestFolderChosen);
    } else if (XTLinkAction(action) == XTLinkAction::replace) {
        if (getGlobal(kReplaceFileChosen).toBool()
            && common.checkFileExistance(getGlobal(kReplaceFilePath).toString()))
            path = getGlobal(kReplaceFilePath).toString();
        else
            setGlobal(false, kReplaceFileChosen);
    }
    panel_->folderPathTextField()->setText(
        QStringLiteral("Path: %1").arg(path.isEmpty() ? QStringLiteral("[None Specified]") : path));
}

void XTRelinkAndUpdate::selectFolderButtonAction()
{
    const qint64 action = relinkAction();
    const CocoaCommonMethods common;
    if (isFolderAction(action)) {
        // A dismissed chooser leaves the earlier folder and its flag as they were.
        const std::optional<QString> folder = common.chooseFolder();
        if (!folder)
            return;
        setGlobal(*folder, kDestFolderPath);
        setGlobal(true, kDestFolderChosen);
    } else if (XTLinkAction(action) == XTLinkAction::replace) {
        if (const std::optional<QString> file = common.chooseFile()) {
            setGlobal(*file, kReplaceFilePath);
            setGlobal(true, kReplaceFileChosen);
        }
    }
    // Goes through the same existence check as a stored path, so the new choice is shown only if
    // it is found on disk.
    setFolderPathTextField();
}

void XTRelinkAndUpdate::matchTypeMatrixAction()
{
    const qint64 option = panel_->matchTypeMatrix()->checkedId();
    setGlobal(option, kSwapOption);
    panel_->fileExtensionTextField()->setEnabled(SwapMatch(option) == SwapMatch::customExtension);
}

// Stored with each edit, so a swap started straight after typing uses the full text.
void XTRelinkAndUpdate::controlTextDidChange()
{
    setGlobal(panel_->fileExtensionTextField()->text(), kSwapExtension);
}

void XTRelinkAndUpdate::replaceAllOccurrencesButtonAction()
{
    setGlobal(panel_->replaceAllOccurrencesButton()->isChecked(), kReplaceAll);
}

void XTRelinkAndUpdate::relinkButtonAction()
{
    stopThumbnailExport();
    // The early returns below leave only this function object, not relinkButtonAction, so
    // KeepSelectionAround still gets control back after a refused run.
    KeepSelectionAround(ListRefresh::Resort, [this] {
        const qint64 action = relinkAction();
        if (isFolderAction(action)) {
            if (!getGlobal(kDestFolderChosen).toBool()) {
                TellLinkAlert(QStringLiteral("Please choose a folder first."), {}, true);
                return;
            }
            // Kept disabled for the whole run, so that a click can't start a second one over the
            // same pictures.
            panel_->relinkButton()->setEnabled(false);
            if (XTLinkAction(action) == XTLinkAction::swap)
                swapPicturesToFolder();
            else
                moveCopyCollectToFolder(action);
            panel_->relinkButton()->setEnabled(true);
        } else if (XTLinkAction(action) == XTLinkAction::replace) {
            if (!getGlobal(kReplaceFileChosen).toBool()) {
                TellLinkAlert(QStringLiteral("Please choose a new picture first."), {}, true);
                return;
            }
            const std::vector<picinfo> selected = selectedRecords();
            const QString path = getGlobal(kReplaceFilePath).toString();
            // The selection is read now, not when the button was enabled, so it may be empty;
            // front() on an empty list would be undefined.
            if (selected.empty() || path.isEmpty()) {
                appkit::alertService().beep();
                return;
            }
            // A copy, because relinkOnePicture overwrites the record it is given with the one read
            // again.
            picinfo record = selected.front();
            relinkOnePicture(record, path, getGlobal(kReplaceAll).toBool(), true);
        } else if (XTLinkAction(action) == XTLinkAction::embed && requests_.embedPicture) {
            // Reached only when the host supplies an embedding request; without one the embed
            // action does nothing.
            embedSelectedPictures();
        }
    });
}

// Calls are not counted: one stopSpinning hides the indicator however often it was shown. Callers
// therefore end their own stretch before the check for missing pictures starts another.
void XTRelinkAndUpdate::startSpinning()
{
    panel_->spinningIndicator()->show();
}

void XTRelinkAndUpdate::stopSpinning()
{
    panel_->spinningIndicator()->hide();
}

} // namespace xtension
