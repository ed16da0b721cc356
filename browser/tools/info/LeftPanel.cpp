/*
 * Connects the information panel's controls to the picture list, the host, the file manager and
 * the preview sources. A refresh enters at displaySelectedRowInLeftPlacard, which decides the
 * state from the display list, sets the controls, rebuilds the table rows and asks for a preview.
 * Previews and file metadata may arrive later through signals, so each handler first checks that
 * its answer still fits what the panel shows. Actions started from the table or a pull-down are
 * queued, because the refresh they cause replaces the very widgets that sent them.
 */
#include "browser/tools/info/LeftPanel.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/DimensionTexts.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/SelectionKeeping.h"
#include "browser/files/MetadataItemReads.h"
#include "browser/tools/info/InfoPanelChoices.h"
#include "browser/tools/info/InfoPanelHost.h"
#include "browser/tools/info/InfoPanelState.h"
#include "browser/tools/info/InfoPanelView.h"
#include "browser/tools/info/PathPullDown.h"
#include "browser/tools/info/PictureInfoReport.h"
#include "browser/tools/info/PictureInfoTable.h"
#include "browser/tools/info/PicturePreviews.h"
#include "browser/tools/info/ThumbHover.h"
#include "browser/tools/openexport/PictureListReport.h"
#include "browser/views/MainWindow.h"
#include "platform/appkit/AlertService.h"
#include "platform/appkit/MenuTitles.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/launchservices/Reveal.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The units pull-down's items after its title, by the value each stores; 0 is the separator.
struct UnitItem {
    const char* title;
    qint64 unit;
};
constexpr UnitItem kUnitItems[] = {
    { "Document Units", 1 },
    { nullptr, 0 },
    { "Inches", 3 },
    { "Millimeters", 4 },
    { "Centimeters", 5 },
    { "Points", 6 },
    { "Picas", 7 },
};

constexpr int kPathItemIconSize = 32;

void beep()
{
    appkit::alertService().beep();
}

QVariantMap pictureArguments(qint64 pictureID)
{
    return { { QStringLiteral("indesignPath"), gInDesignAppPath.value_or(QString()) },
        { QStringLiteral("thePictureID"), pictureID } };
}

// Runs later on the main thread, once the menu or button that asked has finished: the
// panel's refresh replaces the table's pull-downs and buttons.
template <typename Function> void afterEvent(QObject* context, Function function)
{
    // The context object also guards the call: Qt drops a queued call whose context is destroyed
    // before it is delivered.
    QMetaObject::invokeMethod(context, std::move(function), Qt::QueuedConnection);
}

} // namespace

// The view is created before the hover helper, which needs its full-size button, and
// connectControls comes last because it connects to the objects made before it. The panel's
// preview and the large one have a PicturePreviews each, so that each is requested and cancelled
// on its own.
LeftPanel::LeftPanel(MainWindow& window, const BrowserActions& actions,
    const InfoPanelProfile& profile, const QString& programName, ThumbnailExports& exports,
    std::shared_ptr<InfoPanelHost> host, QObject* parent)
    : QObject(parent)
    , window_(window)
    , actions_(actions)
    , profile_(profile)
    , programName_(programName)
    , host_(std::move(host))
    , panelPreviews_(std::make_unique<PicturePreviews>(exports))
    , fullSizePreviews_(std::make_unique<PicturePreviews>(exports))
    , metadataReads_(std::make_unique<MetadataItemReads>())
{
    QWidget& side = *window_.pictureInfoToolsView();
    auto* layout = new QVBoxLayout(&side);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new InfoPanelView(&side);
    layout->addWidget(view_);
    hover_ = std::make_unique<ThumbHover>(*view_->fullSizeThumbnailButton(),
        ThumbHover::Hooks {
            [] {
                const std::optional<picinfo> selected = FirstSelectedPicture();
                return selected ? selected->name : QString();
            },
            [this] { displayFullSizeThumbnail(); },
            [this] {
                // The number is reset as well as the request cancelled, so an image that still
                // arrives matches nothing and is dropped.
                fullSizePreviews_->cancel();
                fullSizePictureID_ = 0;
            },
        });
    connectControls();
}

// Defined here, where the types held by the unique pointers are complete.
LeftPanel::~LeftPanel() = default;

void LeftPanel::connectControls()
{
    InfoPanelView& view = *view_;
    connect(view.showInDocument(), &QToolButton::clicked, this, [this] { showInDocumentAction(); });
    connect(view.revealInFolder(), &QToolButton::clicked, this, [this] { revealInFolderAction(); });
    // clicked comes only from the user, not from setChecked. With toggled, loading the stored
    // value into the switch would run renameAction and flip that value again.
    connect(view.rename(), &QCheckBox::clicked, this, [this] { renameAction(); });
    connect(view.exportSingleImageInfoButton(), &QToolButton::clicked, this,
        [this] { exportSingleImageInfoButtonAction(); });
    // Qt sends editingFinished on Return and also when the field loses the focus, so the handler
    // must cope with a name nobody changed.
    connect(view.nameEditable(), &QLineEdit::editingFinished, this,
        [this] { controlTextDidEndEditing(); });
    connect(view.pathMenu(), &QMenu::aboutToShow, this, [this] { menuNeedsUpdate(); });
    connect(view.infoPanelTableView(), &PictureInfoTable::titleRowClicked, this,
        [this](int row) { afterEvent(this, [this, row] { titleRowClicked(row); }); });
    connect(panelPreviews_.get(), &PicturePreviews::previewReady, this,
        [this](qint64 pictureID, const QImage& image) {
            // An image for a picture that is no longer the preview's subject is dropped.
            if (previewSubject_ && previewSubject_->pictureID == pictureID)
                showPreview(*view_->previewView(), image);
        });
    connect(fullSizePreviews_.get(), &PicturePreviews::previewReady, this,
        [this](qint64 pictureID, const QImage& image) {
            // The large image is shown only while its picture is still the one asked for, still
            // the first selected one, and the window is still open. The pointer may have left the
            // button or the selection moved on while the image was being made.
            const std::optional<picinfo> selected = FirstSelectedPicture();
            if (pictureID != fullSizePictureID_ || !selected || selected->pictureID != pictureID
                || !hover_->fullSizeThumbnailWindow()->isVisible())
                return;
            showPreview(*hover_->fullSizeThumbnailView(), image);
        });
    // The request service is shared, so answers to requests made elsewhere can arrive too; the
    // handler picks out its own.
    connect(&quicklook::ThumbnailRequests::shared(), &quicklook::ThumbnailRequests::thumbnailReady,
        this, &LeftPanel::quickLookThumbnailReady);
    connect(metadataReads_.get(), &MetadataItemReads::itemRead, this, &LeftPanel::metadataItemRead);
}

void LeftPanel::registerActions(BrowserActions& actions)
{
    InfoToolActions& info = actions.tools.info;
    info.displaySelectedRowInLeftPlacard = [this] { displaySelectedRowInLeftPlacard(); };
    info.showInDocument = [this] { showInDocumentAction(); };
    info.revealInFinder = [this] { revealInFolderAction(); };
}

void LeftPanel::leftPanelLoadControls()
{
    // Only the stored renaming choice is applied here. The remaining controls get their state from
    // the next displaySelectedRowInLeftPlacard.
    const bool allowRenaming = getGlobal(QStringLiteral("allowRenaming")).toBool();
    view_->rename()->setChecked(allowRenaming);
    view_->nameEditable()->setVisible(allowRenaming);
    view_->selectionLabel()->hide();
}

void LeftPanel::displaySelectedRowInLeftPlacard()
{
    const int selectionType = GetListSelectionType();
    // Without a selection an empty record stands in, and DecideInfoPanelState does not read it
    // unless exactly one picture is selected.
    const picinfo selected = FirstSelectedPicture().value_or(picinfo());
    const InfoPanelState state = DecideInfoPanelState(selectionType, selected,
        getGlobal(QStringLiteral("allowRenaming")).toBool(), gSearchInProgress,
        profile_.statusProfile);

    InfoPanelView& view = *view_;
    view.selectionLabel()->setText(state.selectionLabel);
    view.selectionLabel()->setVisible(state.selectionLabelShown);
    view.nameNoEdit()->setText(state.name);
    view.nameNoEdit()->setVisible(state.nameNoEditShown);
    view.nameEditable()->setText(state.name);
    view.nameEditable()->setVisible(state.nameEditableShown);
    view.nameEditable()->setEnabled(state.nameEditableEnabled);
    view.fullSizeThumbnailButton()->setEnabled(state.fullSizeThumbnailButtonEnabled);
    view.exportSingleImageInfoButton()->setEnabled(state.exportSingleImageInfoButtonEnabled);
    view.revealInFolder()->setEnabled(state.documentControlsEnabled);
    view.showInDocument()->setEnabled(state.documentControlsEnabled);
    view.pathPopUp()->setEnabled(state.documentControlsEnabled);

    // Either branch rebuilds the table and with it the print pull-down. updatePrintPopUp must
    // therefore run after this, or it would mark a menu that is about to be replaced.
    if (state.singlePicture)
        setSingleSelectionLeftPanelControls(selected);
    else
        setNoneAndMultipleSelectionLeftPanelControls();
    if (state.putNameIntoSearchField)
        actions_.tools.search.setSearchName(selected.name);
    // A large preview asked for a picture that is no longer the selected one is not shown.
    if (fullSizePictureID_ != 0
        && (!state.singlePicture || selected.pictureID != fullSizePictureID_)) {
        fullSizePreviews_->cancel();
        fullSizePictureID_ = 0;
    }
    updatePrintPopUp();
}

void LeftPanel::setNoneAndMultipleSelectionLeftPanelControls()
{
    // With singlePicture false, showRows does not look into the record, so an empty one will do.
    showRows(BuildNoneAndMultipleSelectionList(CurrentInfoSectionsOpen()), false, picinfo());
    clearPreview();
}

void LeftPanel::setSingleSelectionLeftPanelControls(const picinfo& record)
{
    displayThumbnail(record);
    showRows(singlePictureRows(record), true, record);
}

std::vector<PictureInfoRow> LeftPanel::singlePictureRows(const picinfo& record)
{
    const InfoSectionsOpen open = CurrentInfoSectionsOpen();
    // The file is read only for a section that shows what it holds, off the main thread; its
    // rows stay empty until it is in.
    PictureMetadataTexts metadata;
    // All three conditions must hold before a file is read: a form with the information table, an
    // open metadata section and a path. A closed section thus costs no file access.
    if (profile_.form == InfoPanelForm::InformationTable && open[std::size_t(InfoSection::Metadata)]
        && !record.posixPath.isEmpty()) {
        if (const std::optional<MDItemRef> item = metadataReads_->item(record.posixPath))
            metadata = PictureMetadataTextsFromItem(
                *item, record.status == profile_.statusProfile.missing);
    }
    return BuildPictureInfoList(record, open, RecordDimensionsText(record), metadata);
}

// Runs when a file's metadata is in. The selection may have changed during the read, so the path
// is compared with that of the one selected picture; otherwise the texts of one file would appear
// under another. singlePictureRows then asks for the item again and fills in its values.
void LeftPanel::metadataItemRead(const QString& posixPath)
{
    const std::optional<picinfo> selected = FirstSelectedPicture();
    if (GetListSelectionType() != kSingleSelection || !selected || selected->posixPath != posixPath)
        return;
    std::vector<PictureInfoRow> rows = singlePictureRows(*selected);
    // The same rows with their values filled in: the table's pull-downs stay as they are.
    if (!view_->infoPanelTableView()->updateTexts(rows)) {
        showRows(std::move(rows), true, *selected);
        return;
    }
    rows_ = std::move(rows);
}

// Replaces the table's content and hangs a pull-down on each row that needs one. The rows are kept
// in rows_, since title clicks look up their row there and the export writes them out.
void LeftPanel::showRows(
    std::vector<PictureInfoRow> rows, bool singlePicture, const picinfo& record)
{
    rows_ = std::move(rows);
    PictureInfoTable& table = *view_->infoPanelTableView();
    // The table's old pull-downs go with their rows.
    table.setRowCount(0);
    // The menus went with the old rows, so these pointers must be cleared before anything can use
    // them; updatePrintPopUp takes a null pointer to mean that there is no print row menu.
    dimensionsPullDown_ = nullptr;
    suppressionPullDown_ = nullptr;
    epsPullDowns_.clear();
    table.showRows(rows_, profile_.statusProfile);
    for (int row = 0; row < int(rows_.size()); ++row) {
        const InfoRowType type = rows_[std::size_t(row)].type;
        if (type == InfoRowType::Dimensions) {
            table.setPopUp(row, dimensionsPullDown_ = makeDimensionsPullDown());
        } else if (type == InfoRowType::Print) {
            // Without a selected picture there is nothing whose printing could be changed, so the
            // row gets no menu.
            if (CountSelectedRows() > 0)
                table.setPopUp(row, suppressionPullDown_ = makeSuppressionPullDown());
        } else if (const QStringList* names = singlePicture ? EPSListOf(type, record) : nullptr) {
            QMenu* menu = makeNamesPullDown(*names);
            table.setPopUp(row, menu);
            epsPullDowns_[type] = menu;
        }
    }
}

// Builds the units menu with the stored unit marked. A stored value that has no item, such as 2,
// leaves every item unmarked. Each action carries its unit as data, which dimensionsPopUpAction
// compares later.
QMenu* LeftPanel::makeDimensionsPullDown()
{
    auto* menu = new QMenu;
    const qint64 stored = getGlobal(QStringLiteral("dimensionsUnits")).toLongLong();
    for (const UnitItem& item : kUnitItems) {
        if (!item.title) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QLatin1String(item.title));
        action->setCheckable(true);
        action->setChecked(item.unit == stored);
        action->setData(item.unit);
        const qint64 unit = item.unit;
        connect(action, &QAction::triggered, this,
            [this, unit] { afterEvent(this, [this, unit] { dimensionsPopUpAction(unit); }); });
    }
    return menu;
}

// Items count from 1: 1 prints, 2 suppresses. Their order must match updatePrintPopUp, which marks
// the actions by position, and suppressionPopUpAction, which tests for 1. Both start unmarked.
QMenu* LeftPanel::makeSuppressionPullDown()
{
    auto* menu = new QMenu;
    const char* titles[] = { "Print", "Suppress Printout" };
    for (int item = 1; item <= 2; ++item) {
        QAction* action = menu->addAction(QLatin1String(titles[item - 1]));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
            [this, item] { afterEvent(this, [this, item] { suppressionPopUpAction(item); }); });
    }
    return menu;
}

QMenu* LeftPanel::makeNamesPullDown(const QStringList& names)
{
    auto* menu = new QMenu;
    for (const QString& name : names)
        menu->addAction(appkit::literalTitle(name));
    return menu;
}

// Gives nullptr when the rows now shown have no pull-down of that type.
QMenu* LeftPanel::epsPullDown(InfoRowType type) const
{
    const auto found = epsPullDowns_.find(type);
    return found == epsPullDowns_.end() ? nullptr : found->second;
}

void LeftPanel::updatePrintPopUp()
{
    if (!suppressionPullDown_)
        return;
    // The two actions are in no exclusive group, so both marks are set each time. A mixed
    // selection clears both.
    const PrintMark mark = PrintPopUpMark(DisplayPictureListRecords());
    const QList<QAction*> items = suppressionPullDown_->actions();
    items.at(0)->setChecked(mark == PrintMark::Print);
    items.at(1)->setChecked(mark == PrintMark::Suppress);
}

void LeftPanel::suppressionPopUpAction(int item)
{
    KeepSelectionAround(ListRefresh::Resort, [this, item] {
        // The numbers are copied out first, because the loop below re-reads pictures and reloads
        // the table, and the display records should not be walked while that goes on.
        std::vector<qint64> selected;
        for (const picinfo& record : DisplayPictureListRecords()) {
            if (record.selected)
                selected.push_back(record.pictureID);
        }
        for (const qint64 pictureID : selected) {
            QVariantMap arguments = pictureArguments(pictureID);
            // "Print" (item 1) sends 1 and "Suppress Printout" (item 2) sends 0. The host has made
            // the change when the call returns, so the picture can be read again right after it.
            arguments.insert(QStringLiteral("changeToPrint"), item == 1 ? 1 : 0);
            if (host_)
                host_->setPicturePrintStatus(arguments);
            TraverseImages(pictureID, 1);
            ReloadPictureTable();
        }
    });
}

void LeftPanel::dimensionsPopUpAction(qint64 unit)
{
    // Stored before the refresh, because a units menu that is built anew takes its mark from the
    // stored value.
    setGlobal(unit, QStringLiteral("dimensionsUnits"));
    if (dimensionsPullDown_) {
        // Clicking an item marks it without clearing the earlier one, so all marks are set here.
        // Going from Inches (3) to Millimeters (4) clears the first and leaves only the second.
        // Separators carry no unit and are skipped.
        for (QAction* action : dimensionsPullDown_->actions())
            action->setChecked(!action->isSeparator() && action->data().toLongLong() == unit);
    }
    ReloadPictureTable();
    RefreshLeftPanelAndButtons();
}

void LeftPanel::titleRowClicked(int row)
{
    // The click was queued, so the rows may have been replaced by shorter ones since; a row number
    // that no longer exists is ignored.
    if (row < 0 || std::size_t(row) >= rows_.size())
        return;
    const PictureInfoRow& title = rows_[std::size_t(row)];
    if (title.type != InfoRowType::Title)
        return;
    // title refers into rows_, which a refresh replaces, so its section and state are used before
    // the refresh and not after it.
    setGlobal(!title.titleIsOpen, InfoSectionPreferenceKey(title.section));
    RefreshLeftPanelAndButtons();
}

// Fills the path menu each time it is about to open, so it always fits the present selection and
// nothing has to keep it up to date in between.
void LeftPanel::menuNeedsUpdate()
{
    QMenu& menu = *view_->pathMenu();
    menu.clear();
    const picinfo selected = FirstSelectedPicture().value_or(picinfo());
    const std::vector<PathPullDownItem> items
        = PathPullDownItems(GetListSelectionType(), selected, profile_.statusProfile);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PathPullDownItem& item = items[i];
        QAction* action = menu.addAction(appkit::literalTitle(item.title));
        action->setEnabled(item.enabled);
        if (!item.path.isEmpty()) {
            const QIcon icon = launchservices::iconForFile(item.path);
            if (!icon.isNull())
                action->setIcon(icon.pixmap(kPathItemIconSize, kPathItemIconSize));
        }
        // Only the item's position, counted from 1, goes to the action. pathPopUpAction builds the
        // list again and looks the path up there.
        const int index = int(i) + 1;
        connect(action, &QAction::triggered, this,
            [this, index] { afterEvent(this, [this, index] { pathPopUpAction(index); }); });
    }
}

void LeftPanel::pathPopUpAction(int item)
{
    const std::optional<picinfo> selected = FirstSelectedPicture();
    if (!selected || selected->posixPath.isEmpty()) {
        beep();
        return;
    }
    const std::vector<PathPullDownItem> items
        = PathPullDownItems(GetListSelectionType(), *selected, profile_.statusProfile);
    // Positions count from 1, so with three items 1 to 3 are valid and item 3 is items[2]. An item
    // without a path does nothing, and without a beep, unlike a picture without one.
    if (item < 1 || std::size_t(item) > items.size() || items[std::size_t(item - 1)].path.isEmpty())
        return;
    revealPaths({ items[std::size_t(item - 1)].path });
}

void LeftPanel::showInDocumentAction()
{
    const std::optional<picinfo> selected = FirstSelectedPicture();
    if (selected && host_)
        host_->revealPictureInDocument(pictureArguments(selected->pictureID));
}

void LeftPanel::revealInFolderAction()
{
    // QFileInfo::exists follows symbolic links, so a link whose target is gone counts as absent. A
    // choice that is not refused can still hold no paths; revealPaths gets the empty list and
    // beeps if there was nothing to reveal.
    const RevealChoice choice = RevealPathsForSelection(DisplayPictureListRecords(),
        profile_.statusProfile, [](const QString& path) { return QFileInfo::exists(path); });
    if (choice.refused) {
        beep();
        return;
    }
    revealPaths(choice.paths);
}

void LeftPanel::revealPaths(const QStringList& paths)
{
    using Action = launchservices::RevealResult::Action;
    // The session bus is used unless fileManagerBus_ names another connection.
    const Action action = launchservices::revealInFileViewer(
        paths, fileManagerBus_ ? *fileManagerBus_ : QDBusConnection::sessionBus())
                              .action;
    if (action == Action::NothingToReveal || action == Action::Failed)
        beep();
}

void LeftPanel::renameAction()
{
    // The stored value is what gets flipped, not read from the switch. The refresh then swaps the
    // editable and the fixed name field to match.
    setGlobal(
        !getGlobal(QStringLiteral("allowRenaming")).toBool(), QStringLiteral("allowRenaming"));
    displaySelectedRowInLeftPlacard();
}

void LeftPanel::controlTextDidEndEditing()
{
    // The alert takes the focus from the field, which ends its editing once more.
    if (endingNameEditing_)
        return;
    // The rollback clears the flag again on every way out, including the early returns below.
    const QScopedValueRollback ending(endingNameEditing_, true);
    // This is a copy of the record, so the old name is still at hand after a rename has changed
    // the list.
    const std::optional<picinfo> selected = FirstSelectedPicture();
    QLineEdit& field = *view_->nameEditable();
    if (!selected || !field.isEnabled())
        return;
    switch (CheckRenameInPlace(selected->name, field.text())) {
    case RenameInPlace::Unchanged:
        return;
    case RenameInPlace::Refused:
        beep();
        appkit::alertService().runAlert({ appkit::AlertStyle::Caution,
            QLatin1String(kInvalidFileNameAlert), {}, { QStringLiteral("OK") } });
        field.setText(selected->name);
        return;
    case RenameInPlace::Rename:
        break;
    }
    // The highlighted rows are saved before the rename and set again after it, whether or not it
    // succeeds. If it fails, the field goes back to the old name.
    SaveListViewHilites();
    if (!actions_.tools.rename.renameSinglePicture(*selected, field.text()))
        field.setText(selected->name);
    SetListViewRowHilites();
    HandleScrollFirstSelectedRowToVisible();
    actions_.list.setTableAsFirstResponder();
}

void LeftPanel::exportSingleImageInfoButtonAction()
{
    const std::optional<picinfo> selected = FirstSelectedPicture();
    if (!selected)
        return;
    appkit::PanelRequest request;
    request.kind = appkit::PanelRequest::Kind::Save;
    request.chooser = QStringLiteral("picture information export");
    request.fileName = QLatin1String(kImageInfoFileName);
    request.sheetParent = &window_;
    const QStringList chosen = appkit::alertService().runPanel(request);
    // An empty answer means that the user cancelled, and nothing is written.
    if (chosen.isEmpty())
        return;
    const QString credit
        = QStringLiteral("Picture information exported by %1")
              .arg(programName_.isEmpty() ? QStringLiteral("Orvella") : programName_);
    // The report is made from the rows the table shows now, together with the record, the present
    // date and the credit line.
    const QString text = PictureInfoReportText(
        *selected, rows_, formattedDate(QDateTime::currentDateTime()), credit);
    // A returned alert means that the file was not written properly; success returns nothing and
    // stays silent.
    if (const std::optional<ReportAlert> alert = WritePictureInfoReport(text, chosen.first())) {
        beep();
        appkit::alertService().runAlert({ appkit::AlertStyle::Caution, alert->message,
            alert->informativeText, { QStringLiteral("OK") }, &window_ });
    }
}

void LeftPanel::displayThumbnail(const picinfo& record)
{
    // Status, path and modification date belong to the subject along with the number, so a picture
    // that was relinked or whose file changed gets a new preview although its number is the same.
    const PreviewSubject subject { record.pictureID, record.status, record.posixPath,
        record.modificationDate };
    // The same picture again keeps the preview it shows or waits for.
    if (previewSubject_ == subject)
        return;
    // clearPreview resets previewSubject_, so the new subject must be set after it. In the other
    // order the subject would be lost and the exported image dropped as not matching.
    clearPreview();
    previewSubject_ = subject;
    const PreviewPlan plan = PreviewPlanFor(record, profile_.statusProfile);
    if (!plan.quickLookPath.isEmpty()) {
        const quicklook::ThumbnailRequest request { plan.quickLookPath,
            { InfoPanelView::kPreviewWidth, InfoPanelView::kPreviewHeight } };
        const std::optional<QImage> now = quicklook::ThumbnailRequests::shared().thumbnail(request);
        // There are three outcomes: no value means the thumbnail comes later by signal, a null
        // image means Quick Look has none and the host export is tried, and any other image is
        // shown at once.
        if (!now) {
            pendingQuickLook_ = request;
            pendingQuickLookRecord_ = record;
            return;
        }
        if (!now->isNull()) {
            showPreview(*view_->previewView(), *now);
            return;
        }
    }
    requestExportedPreview(record);
}

void LeftPanel::quickLookThumbnailReady(
    const quicklook::ThumbnailRequest& request, const QImage& image)
{
    if (!pendingQuickLook_ || !(*pendingQuickLook_ == request))
        return;
    // Reset before the image is used, so the request counts as answered and clearPreview will not
    // cancel it later. A null image falls back to the host's export for the record kept with the
    // request.
    pendingQuickLook_.reset();
    if (!image.isNull())
        showPreview(*view_->previewView(), image);
    else
        requestExportedPreview(pendingQuickLookRecord_);
}

void LeftPanel::requestExportedPreview(const picinfo& record)
{
    PreviewPlan plan = PreviewPlanFor(record, profile_.statusProfile);
    plan.quickLookPath.clear(); // Quick Look was asked already
    // With neither Quick Look nor an export to offer, the preview stays empty.
    if (plan.hostExport == PreviewExport::None)
        return;
    panelPreviews_->request(
        { record.pictureID, plan, { InfoPanelView::kPreviewWidth, InfoPanelView::kPreviewHeight },
            G_TEMPFOLDERPATH.value_or(QString()), gInDesignAppPath.value_or(QString()) });
}

// Drops the image shown and everything still awaited. Forgetting the subject and the pending
// request matters as much as cancelling, because the handlers compare late answers with them.
void LeftPanel::clearPreview()
{
    previewSubject_.reset();
    if (pendingQuickLook_) {
        quicklook::ThumbnailRequests::shared().cancel(*pendingQuickLook_);
        pendingQuickLook_.reset();
    }
    panelPreviews_->cancel();
    view_->previewView()->clear();
}

void LeftPanel::displayFullSizeThumbnail()
{
    const std::optional<picinfo> selected = FirstSelectedPicture();
    if (!selected)
        return;
    // Set before the request, because the previewReady handler drops any image whose number
    // differs from this one. Unlike requestExportedPreview, the plan keeps its Quick Look path, as
    // nothing has been asked at this size yet.
    fullSizePictureID_ = selected->pictureID;
    fullSizePreviews_->request(
        { selected->pictureID, PreviewPlanFor(*selected, profile_.statusProfile),
            { ThumbHover::kFullSizeWidth, ThumbHover::kFullSizeHeight },
            G_TEMPFOLDERPATH.value_or(QString()), gInDesignAppPath.value_or(QString()) });
}

void LeftPanel::showPreview(QLabel& view, const QImage& image)
{
    if (image.isNull()) {
        view.clear();
        return;
    }
    // The bound is the area inside the label's frame. Larger images are scaled down in proportion
    // and smaller ones keep their size: with a bound of 220 by 156, an image of 440 by 200 becomes
    // 220 by 100, while one of 100 by 80 is left alone.
    const QSize bound = view.contentsRect().size();
    const QImage fitted = image.width() > bound.width() || image.height() > bound.height()
        ? image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : image;
    view.setPixmap(QPixmap::fromImage(fitted));
}
