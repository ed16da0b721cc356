/*
 * Drives the panel that opens the selected pictures in an application and exports the picture list
 * as a PDF or a text report. The mode, the application list with its marked entry and the export
 * settings live in the stored globals, not in this object. An action reads them, changes them and
 * stores them again, and the table is then reloaded from the store. Selecting a table row runs the
 * other way: it marks the entry and switches to list mode. The older form of the panel branches
 * off in many methods, because there showing a mode and storing it are separate steps.
 */
#include "browser/tools/openexport/OpenAndExport.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/BrowserProfile.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/RunCancel.h"
#include "browser/prefs/Globals.h"
#include "browser/prefs/ViewSettings.h"
#include "browser/tools/openexport/OpenAndExportPanel.h"
#include "browser/tools/openexport/OpenWithApplicationCells.h"
#include "browser/tools/openexport/OpenWithPictures.h"
#include "browser/tools/openexport/PictureListExport.h"
#include "browser/tools/openexport/PictureListReport.h"
#include "browser/tools/openexport/ViewPrinting.h"
#include "browser/views/MainWindow.h"
#include "browser/views/PictureGridView.h"
#include "browser/views/PictureListModel.h"
#include "platform/appkit/AlertService.h"
#include "platform/launchservices/Applications.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/workspace/ApplicationBundles.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>

namespace {

const QString kOpenWithTypeKey = QStringLiteral("openWithType");
const QString kPostAppCountKey = QStringLiteral("postAppCount");
const QString kOpenWithOnKey = QStringLiteral("openWithOn");
const QString kIsDefaultPreferencesKey = QStringLiteral("openWithIsDefaultPreferences");
const QString kExportFormatKey = QStringLiteral("exportFormat");
const QString kExportFileNameKey = QStringLiteral("exportFileName");
const QString kExportPageSizeKey = QStringLiteral("exportPageSize");
const QString kExportPortraitKey = QStringLiteral("exportPortrait");
const QString kOpenExportedFileKey = QStringLiteral("openWithOpenExportedFile");

// The icons are as wide as a row is high; the extra 4 leaves room beside them.
constexpr int kIconColumnWidth = OpenWithApplicationCells::kRowHeight + 4;
// Items of the application list's context menu.
constexpr int kAddItem = 0;
// These numbers are positions in the menu's own action list, where index 1 is not used here. An
// item inserted in the menu shifts them.
constexpr int kRemoveItem = 2;
constexpr int kRemoveAllItem = 3;

// Where the choose-application panel starts: the local domain's applications folder, else
// where the system's desktop entries are.
QString applicationsFolder()
{
    // With fewer than two folders value(1) is an empty string, isDir is then false and the
    // fallback is taken.
    const QString local = workspace::applicationFolders().value(1);
    return QFileInfo(local).isDir() ? local : QStringLiteral("/usr/share/applications");
}

QString creditLine(const QString& programName)
{
    // An empty program name gets a fixed one, so the line never ends after "with".
    return QStringLiteral("Created with %1")
        .arg(programName.isEmpty() ? QStringLiteral("Orvella") : programName);
}

} // namespace

OpenAndExport::OpenAndExport(
    MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile)
    : mainWindow_(mainWindow)
    , actions_(actions)
    , profile_(profile)
    , openWith_(profile.openWithProfile ? *profile.openWithProfile : kApplicationOpenWithProfile)
    , panel_(new OpenAndExportPanel)
    , cells_(new OpenWithApplicationCells(openWith_.form == OpenWithForm::Current))
    , nameCells_(openWith_.blackAndWhiteNames ? new BlackAndWhiteNames : nullptr)
{
    // The cells and the optional name delegate become children of the panel and its table, so
    // deleting the panel in the destructor frees them as well.
    cells_->setParent(panel_);
    QTableView* table = panel_->openWithTableView();
    table->setModel(cells_);
    if (nameCells_) {
        nameCells_->setParent(table);
        table->setItemDelegateForColumn(1, nameCells_);
    }
    table->setIconSize(
        { OpenWithApplicationCells::kRowHeight, OpenWithApplicationCells::kRowHeight });
    // One point between rows, none between the columns.
    table->verticalHeader()->setDefaultSectionSize(OpenWithApplicationCells::kRowHeight + 1);
    table->horizontalHeader()->resizeSection(0, kIconColumnWidth);
    // Must follow setModel: that call creates the selection model whose signal is connected here.
    connectControls();
}

OpenAndExport::~OpenAndExport()
{
    delete panel_;
}

OpenAndExportPanel& OpenAndExport::panel() const
{
    return *panel_;
}

// Apart from the selection model, the controls are wired by signals that only a user's act raises,
// such as clicked, activated and textEdited. Code may therefore set a button or pop-up without
// running its action. Selecting a row from code does run the handler, which is why some places
// below block the selection model's signals.
void OpenAndExport::connectControls()
{
    OpenAndExportPanel& p = *panel_;
    if (olderForm()) {
        // The action flips the stored mode: only a click that changes the row runs it, so
        // the stored mode stays the row shown.
        connect(p.openWithMatrix(), &QButtonGroup::idClicked, this, [this](int row) {
            if (getGlobal(kOpenWithTypeKey).toLongLong() != row)
                openWithMatrixAction();
        });
        p.openWithTableView()->setContextMenuPolicy(Qt::NoContextMenu);
    } else {
        connect(p.openWithMatrix(), &QButtonGroup::idClicked, this,
            [this](int row) { setOpenWithMatrixSelection(row); });
        connect(p.openWithTableView(), &QWidget::customContextMenuRequested, this,
            &OpenAndExport::popUpContextMenu);
        // Indexed by the item constants above, so the menu needs at least four entries by now.
        const QList<QAction*> items = p.openWithContextMenu()->actions();
        connect(
            items[kAddItem], &QAction::triggered, this, &OpenAndExport::addApplicationButtonAction);
        connect(items[kRemoveItem], &QAction::triggered, this, &OpenAndExport::removeButtonAction);
        connect(items[kRemoveAllItem], &QAction::triggered, this, &OpenAndExport::removeAllAction);
    }
    // Tied to the present selection model; giving the table another model later would leave this
    // connection behind.
    connect(p.openWithTableView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &OpenAndExport::tableViewSelectionDidChange);
    connect(p.openButton(), &QPushButton::clicked, this, &OpenAndExport::openButtonAction);
    connect(p.addApplicationButton(), &QPushButton::clicked, this,
        &OpenAndExport::addApplicationButtonAction);
    connect(p.removeButton(), &QPushButton::clicked, this, &OpenAndExport::removeButtonAction);
    connect(p.addDefaultApplicationButton(), &QPushButton::clicked, this,
        &OpenAndExport::addDefaultApplicationButtonAction);

    connect(p.exportFormatPopUp(), &QComboBox::activated, this, &OpenAndExport::exportFormatAction);
    connect(p.exportPagePopUp(), &QComboBox::activated, this, &OpenAndExport::exportPageAction);
    connect(p.exportFileName(), &QLineEdit::textEdited, this, &OpenAndExport::controlTextDidChange);
    connect(p.portraitButton(), &QRadioButton::clicked, this, &OpenAndExport::portraitButtonAction);
    connect(
        p.landscapeButton(), &QRadioButton::clicked, this, &OpenAndExport::landscapeButtonAction);
    connect(p.openExportedFileButton(), &QCheckBox::clicked, this,
        &OpenAndExport::openExportedFileButtonAction);
    connect(p.exportButton(), &QPushButton::clicked, this, &OpenAndExport::exportButtonAction);
}

void OpenAndExport::registerActions(BrowserActions& actions)
{
    // The functions stored here hold this object, so they must not be called once it is gone.
    OpenExportToolActions& tool = actions.tools.openExport;
    tool.updateOpenWithPanel = [this] { updateOpenWithPanel(); };
    tool.openWithDefaultApplication = [this] { openPicturesWithDefaultApplication(); };
    tool.openWithApplication = [this](qint64 listRow) {
        selectApplicationRow(listRow);
        openButtonAction();
    };
    tool.openWithOther = [this] {
        // addApplicationButtonAction returns nothing, so the stored count tells whether an
        // application was added. A cancelled panel leaves it unchanged and no picture is opened.
        const qint64 before = getGlobal(kPostAppCountKey).toLongLong();
        addApplicationButtonAction();
        if (getGlobal(kPostAppCountKey).toLongLong() != before)
            openButtonAction();
    };
}

// Decoded from the store at each call. The caller gets its own copy, and changes to it are lost
// unless storeApplicationList follows.
OpenWithAppList OpenAndExport::applicationList() const
{
    return OpenWithAppListFromStored(Globals::getOpenWithAppListValue());
}

void OpenAndExport::storeApplicationList(const OpenWithAppList& list)
{
    Globals::setOpenWithAppListValue(StoredOpenWithAppList(list));
    // Stored together with the list so that the two agree; the "other application" action relies
    // on this count to notice an addition.
    setGlobal(qint64(list.size()), kPostAppCountKey);
}

void OpenAndExport::loadOpenAndExportControls()
{
    actions_.panels.setPanel(openWith_.toolPanelIndex);
    if (getGlobal(kIsDefaultPreferencesKey).toBool()) {
        // Cleared as soon as the list is seeded, so a seeded application that the user removes
        // does not come back at the next load, unless the flag is set again.
        setGlobal(false, kIsDefaultPreferencesKey);
        OpenWithAppList list = applicationList();
        SeedOpenWithAppList(
            list, openWith_.seedBundleIdentifiers, LSCopyApplicationURLsForBundleIdentifier);
        storeApplicationList(list);
    }
    // In the current form this also stores and applies the mode. In the older form it just checks
    // the button, so the marks of default mode are cleared by the separate call below.
    setOpenWithMatrixSelection(getGlobal(kOpenWithTypeKey).toLongLong());
    if (olderForm())
        handleClickOnOpenWithRadio();
    // The cells are reloaded before a row is selected, because selectAndScrollToRow ignores a row
    // the table does not have.
    forceReloadOfOpenWithTableDataSource();
    selectAndScrollToRow();

    OpenAndExportPanel& p = *panel_;
    p.exportFormatPopUp()->setCurrentIndex(int(getGlobal(kExportFormatKey).toLongLong()));
    p.exportPagePopUp()->setCurrentIndex(int(getGlobal(kExportPageSizeKey).toLongLong()));
    showOrientation(getGlobal(kExportPortraitKey).toBool());
    // Setting the pop-up from code does not raise its activated signal, so the effects of the
    // format are applied by hand. The action reads the pop-up's index, hence its place after the
    // index is set.
    exportFormatAction();
    p.openExportedFileButton()->setChecked(getGlobal(kOpenExportedFileKey).toBool());
    p.openExportedFileButton()->setVisible(profile_.exportOpensWrittenFile);
    if (olderForm() && !openWith_.keepsMarkedRowSelected) {
        // The marked entry stays the list mode's application with no row selected.
        {
            // Unblocked, the deselection would run markSelectedApplicationRow, which clears the
            // stored mark that has to stay.
            const QSignalBlocker quiet(p.openWithTableView()->selectionModel());
            deselectAllRowsInOpenWithList();
        }
        p.removeButton()->setEnabled(false);
    }
}

void OpenAndExport::updateOpenWithPanel()
{
    // While this global is off the panel is left as it is, and the list is not validated here
    // either.
    if (!getGlobal(kOpenWithOnKey).toBool())
        return;
    // Selecting a row in here can lead back into this method through the selection handler. That
    // ends by itself: the list has just been validated, so the inner call normally finds nothing
    // to remove and selects nothing.
    if (validateOpenWithApplicationList()) {
        forceReloadOfOpenWithTableDataSource();
        selectAndScrollToRow();
    }
    OpenWithPanelInput input;
    input.selectionType = GetListSelectionType();
    input.selectedCount = CountSelectedRows();
    picinfo first;
    // With no selected picture to read, firstSelected stays unset, which is how the decision below
    // learns of it.
    if (GetPictureRowDataFromDisplayList(GetListFirstSelectionExtended(nullptr), &first))
        input.firstSelected = first;
    input.openWithType = getGlobal(kOpenWithTypeKey).toLongLong();
    input.applicationCount = cells_->rowCount();
    input.applicationRowSelected = panel_->openWithTableView()->selectionModel()->hasSelection();
    input.form = openWith_.form;
    const OpenWithPanelState state = DecideOpenWithPanelState(input);

    OpenAndExportPanel& p = *panel_;
    p.openButton()->setEnabled(state.openEnabled);
    p.openButton()->setText(state.openTitle);
    p.addDefaultApplicationButton()->setEnabled(state.addDefaultApplicationEnabled);
    QIcon icon;
    if (!state.defaultApplicationPath.isEmpty())
        icon = launchservices::iconForFile(state.defaultApplicationPath);
    // Covers both a picture without a known default application and an application for which no
    // icon was found.
    if (icon.isNull())
        icon = p.style()->standardIcon(QStyle::SP_FileIcon);
    p.defaultApplicationIcon()->setPixmap(icon.pixmap(OpenAndExportPanel::kApplicationIconSize));
    p.defaultApplicationName()->setText(state.defaultApplicationName);
    p.removeButton()->setEnabled(state.removeEnabled);
}

// Shows a mode and, in the current form, also stores and applies it. In the older form the caller
// has to store the mode itself, as switchToListMode does.
void OpenAndExport::setOpenWithMatrixSelection(qint64 row)
{
    // A row without a button changes nothing on screen; in the current form openWithMatrixAction
    // then stores the row that is really checked in place of the one given.
    if (QAbstractButton* button = panel_->openWithMatrix()->button(int(row)))
        button->setChecked(true);
    if (olderForm())
        return;
    setGlobal(row, kOpenWithTypeKey);
    openWithMatrixAction();
}

void OpenAndExport::switchToListMode()
{
    setOpenWithMatrixSelection(kOpenWithListApplication);
    if (!olderForm())
        return;
    // The call above has only checked the button in this form, so the stored mode is set here.
    setGlobal(kOpenWithListApplication, kOpenWithTypeKey);
    handleClickOnOpenWithRadio();
}

void OpenAndExport::handleClickOnOpenWithRadio()
{
    // A marked entry belongs to list mode. Only when the stored mode is the default application
    // are the marks dropped and the table deselected.
    if (getGlobal(kOpenWithTypeKey).toLongLong() != kOpenWithDefaultApplication)
        return;
    OpenWithAppList list = applicationList();
    ClearOpenWithSelection(list);
    storeApplicationList(list);
    forceReloadOfOpenWithTableDataSource();
    // If a row was selected, the older form now passes through markSelectedApplicationRow with no
    // rows, which disables the remove button and leaves the mode alone.
    deselectAllRowsInOpenWithList();
}

void OpenAndExport::openWithMatrixAction()
{
    if (olderForm()) {
        const bool listMode = getGlobal(kOpenWithTypeKey).toLongLong() == kOpenWithListApplication;
        // In this form the action is a toggle and ignores which button is checked, so running it
        // twice restores the first mode.
        setGlobal(
            listMode ? kOpenWithDefaultApplication : kOpenWithListApplication, kOpenWithTypeKey);
        handleClickOnOpenWithRadio();
        return;
    }
    const qint64 row = panel_->openWithMatrix()->checkedId();
    setGlobal(row, kOpenWithTypeKey);
    const bool listMode = row == kOpenWithListApplication;
    OpenAndExportPanel& p = *panel_;
    p.defaultApplicationIcon()->setEnabled(!listMode);
    p.openWithTableView()->setEnabled(listMode);
    // Provisional: updateOpenWithPanel at the end decides this button again from the selection,
    // unless the panel is switched off.
    p.addDefaultApplicationButton()->setEnabled(!listMode);
    p.addApplicationButton()->setEnabled(listMode);
    // A disabled label is drawn in the disabled text colour.
    p.defaultApplicationName()->setEnabled(!listMode);
    // Leaving list mode drops the mark in the store as well as the selection in the table,
    // otherwise the next selectAndScrollToRow would select the row and return to list mode.
    if (!listMode) {
        OpenWithAppList list = applicationList();
        ClearOpenWithSelection(list);
        storeApplicationList(list);
        forceReloadOfOpenWithTableDataSource();
        deselectAllRowsInOpenWithList();
    }
    updateOpenWithPanel();
}

void OpenAndExport::forceReloadOfOpenWithTableDataSource()
{
    // The result is not needed, since the cells are reloaded whether or not an entry was dropped.
    validateOpenWithApplicationList();
    // A selection change caused by the reload must not pass for the user's own, or it would
    // rewrite the stored marks and perhaps the mode.
    const QSignalBlocker quiet(panel_->openWithTableView()->selectionModel());
    cells_->reload(applicationList());
}

// Brings the table in line with the stored mark. Selecting a row that was not selected before runs
// the selection handler, so this can also switch the stored mode to the list application.
void OpenAndExport::selectAndScrollToRow()
{
    const std::optional<qsizetype> row = LastSelectedOpenWithRow(applicationList());
    if (!row || *row >= cells_->rowCount())
        return;
    QTableView* table = panel_->openWithTableView();
    table->selectRow(int(*row));
    table->scrollTo(cells_->index(int(*row), 0));
}

void OpenAndExport::deselectAllRowsInOpenWithList()
{
    panel_->openWithTableView()->clearSelection();
}

// Drops entries that are no longer usable applications and tells whether there were any. The table
// is not touched: a caller that gets true has to reload it.
bool OpenAndExport::validateOpenWithApplicationList()
{
    OpenWithAppList list = applicationList();
    const bool removed = ValidateOpenWithAppList(list, IsUsableOpenWithApplication);
    storeApplicationList(list);
    return removed;
}

void OpenAndExport::tableViewSelectionDidChange()
{
    if (olderForm()) {
        markSelectedApplicationRow();
        return;
    }
    OpenWithAppList list = applicationList();
    const QModelIndexList rows = panel_->openWithTableView()->selectionModel()->selectedRows();
    const std::optional<qsizetype> row
        = rows.isEmpty() ? std::nullopt : std::optional<qsizetype>(rows.first().row());
    ClearOpenWithSelection(list);
    if (row)
        SelectOpenWithRow(list, *row);
    // Stored before the mode changes, because that change reaches updateOpenWithPanel, which reads
    // the list from the store again.
    storeApplicationList(list);
    // An empty selection must not change the mode. Switching to the default application deselects
    // the rows, and that very signal would otherwise bring list mode straight back.
    if (row)
        setOpenWithMatrixSelection(kOpenWithListApplication);
    updateOpenWithPanel();
}

void OpenAndExport::markSelectedApplicationRow()
{
    OpenWithAppList list = applicationList();
    ClearOpenWithSelection(list);
    const QModelIndexList rows = panel_->openWithTableView()->selectionModel()->selectedRows();
    // The stored mode is kept here too; the entry just loses its mark and there is nothing to
    // remove.
    if (rows.isEmpty()) {
        storeApplicationList(list);
        panel_->removeButton()->setEnabled(false);
        return;
    }
    SelectOpenWithRow(list, rows.first().row());
    storeApplicationList(list);
    switchToListMode();
    panel_->removeButton()->setEnabled(true);
}

void OpenAndExport::selectApplicationRow(qint64 row)
{
    if (row < 0 || row >= cells_->rowCount())
        return;
    OpenWithAppList list = applicationList();
    // The mark goes into the store first, since selectAndScrollToRow takes its row from there.
    SelectOpenWithRow(list, row);
    storeApplicationList(list);
    switchToListMode();
    selectAndScrollToRow();
}

void OpenAndExport::menuNeedsUpdate(const QPoint& viewportPoint)
{
    QTableView* table = panel_->openWithTableView();
    const QModelIndex clicked = table->indexAt(viewportPoint);
    // The menu acts on the row under the pointer: a click below the rows clears the selection, so
    // removing is decided with none selected, a click on another row selects it, and a click on
    // the selected row changes nothing.
    if (!clicked.isValid())
        table->clearSelection();
    else if (!table->selectionModel()->isRowSelected(clicked.row(), {}))
        table->selectRow(clicked.row());
    const OpenWithContextMenuState state = DecideOpenWithContextMenuState(
        cells_->rowCount(), table->selectionModel()->hasSelection());
    const QList<QAction*> items = panel_->openWithContextMenu()->actions();
    items[kRemoveItem]->setEnabled(state.removeEnabled);
    items[kRemoveAllItem]->setEnabled(state.removeAllEnabled);
}

void OpenAndExport::popUpContextMenu(const QPoint& viewportPoint)
{
    menuNeedsUpdate(viewportPoint);
    QTableView* table = panel_->openWithTableView();
    // The point arrives in the coordinates of the viewport, which suits indexAt; only the menu
    // needs it on the screen.
    panel_->openWithContextMenu()->exec(table->viewport()->mapToGlobal(viewportPoint));
}

void OpenAndExport::alert(const QString& message, const QString& informativeText)
{
    appkit::AlertService& service = appkit::alertService();
    service.beep();
    service.runAlert({ appkit::AlertStyle::Caution, message, informativeText,
        { QStringLiteral("OK") }, nullptr });
}

void OpenAndExport::openButtonAction()
{
    if (getGlobal(kOpenWithTypeKey).toLongLong() != kOpenWithListApplication) {
        openPicturesWithDefaultApplication();
        return;
    }
    // What is no application any more goes before anything is started with it.
    if (validateOpenWithApplicationList()) {
        forceReloadOfOpenWithTableDataSource();
        selectAndScrollToRow();
        updateOpenWithPanel();
    }
    const OpenWithAppList list = applicationList();
    const std::optional<qsizetype> row = SelectedOpenWithRow(list);
    // Also the outcome when the marked application has just been dropped by the validation above.
    if (!row) {
        alert(kNoApplicationAlert, kNoApplicationMessage);
        return;
    }
    const OpenPlan plan = ListApplicationOpenPlan(
        DisplayPictureListRecords(), list[std::size_t(*row)].path, gPictureStatusProfile);
    // The plan is complete before the first file is opened. Pictures that cannot be opened are
    // left out of it, the rest still open, and a single alert follows for all those skipped.
    for (const OpenRequest& open : plan.opens)
        launchservices::openFileWithApplication(open.filePath, open.applicationPath);
    if (plan.anySkipped)
        alert(kCannotOpenAllPicturesAlert, kCannotOpenListModeMessage);
}

void OpenAndExport::openPicturesWithDefaultApplication()
{
    const OpenPlan plan
        = DefaultApplicationOpenPlan(DisplayPictureListRecords(), gPictureStatusProfile);
    // Each request brings its own application here, so one selection can open in several.
    for (const OpenRequest& open : plan.opens)
        launchservices::openFileWithApplication(open.filePath, open.applicationPath);
    if (plan.anySkipped)
        alert(kCannotOpenAllPicturesAlert, kCannotOpenDefaultModeMessage);
}

std::optional<QString> OpenAndExport::chooseApplication()
{
    appkit::PanelRequest request;
    request.kind = appkit::PanelRequest::Kind::OpenFile;
    request.message = QStringLiteral("Choose an application:");
    request.directory = applicationsFolder();
    request.nameFilters = { QStringLiteral("Applications (*.desktop *.app)") };
    request.bundleExtensions = { QStringLiteral("app") };
    const QStringList chosen = appkit::alertService().runPanel(request);
    if (chosen.isEmpty())
        return std::nullopt;
    // The panel's filter looks at names only, so the choice is checked as well. An unusable one
    // beeps and then counts as cancelled, which leaves callers one case to handle.
    if (!IsUsableOpenWithApplication(chosen.first())) {
        appkit::alertService().beep();
        return std::nullopt;
    }
    return chosen.first();
}

void OpenAndExport::addApplicationButtonAction()
{
    const std::optional<QString> path = chooseApplication();
    if (!path)
        return;
    switchToListMode();
    // Stored first, then reloaded, then selected: the row to select is read from the stored list
    // and must already exist in the table.
    addPostApplicationToList(*path);
    forceReloadOfOpenWithTableDataSource();
    selectAndScrollToRow();
}

void OpenAndExport::addPostApplicationToList(const QString& path)
{
    // Changes the stored list only; both callers reload the table afterwards.
    OpenWithAppList list = applicationList();
    AddPostApplicationToList(list, path);
    storeApplicationList(list);
}

// Gives paths, not row numbers, because a row number can point to another entry once validation
// has shortened the list.
QStringList OpenAndExport::selectedApplicationPaths() const
{
    QStringList paths;
    for (const QModelIndex& row : panel_->openWithTableView()->selectionModel()->selectedRows())
        paths.append(cells_->pathAt(row.row()));
    return paths;
}

void OpenAndExport::removeButtonAction()
{
    if (olderForm()) {
        // A row number is enough in this form: switching to list mode here neither validates nor
        // reloads the list, so the row still means the same entry.
        const QModelIndexList rows = panel_->openWithTableView()->selectionModel()->selectedRows();
        switchToListMode();
        if (!rows.isEmpty())
            handleClickOnOpenWithRemoveButton(rows.first().row());
        return;
    }
    // Taken first: switching the mode may validate the list and show it anew.
    const QStringList chosen = selectedApplicationPaths();
    setOpenWithMatrixSelection(kOpenWithListApplication);
    handleClickOnOpenWithRemoveButton(chosen);
}

void OpenAndExport::handleClickOnOpenWithRemoveButton(const QStringList& paths)
{
    OpenWithAppList list = applicationList();
    ClearOpenWithSelection(list);
    RemoveOpenWithEntries(list, paths);
    storeApplicationList(list);
    forceReloadOfOpenWithTableDataSource();
    // No application stays chosen after a removal in this form; the user has to select one again.
    deselectAllRowsInOpenWithList();
    // Called outright, because the deselection runs the handler only if a row was still selected.
    updateOpenWithPanel();
}

void OpenAndExport::handleClickOnOpenWithRemoveButton(qsizetype row)
{
    OpenWithAppList list = applicationList();
    ClearOpenWithSelection(list);
    // The row comes from the table while the list comes from the store, so it is checked against
    // the list before erasing.
    if (row >= 0 && row < qsizetype(list.size()))
        list.erase(list.begin() + row);
    storeApplicationList(list);
    forceReloadOfOpenWithTableDataSource();
    // The selection stays on its row, where the next entry now is; that one is marked.
    QTableView* table = panel_->openWithTableView();
    // Removing row 1 of three leaves the former row 2 in its place, and that is selected. Removing
    // row 2, the last, leaves rows 0 and 1, so the check fails and no row is selected here.
    if (row >= 0 && row < cells_->rowCount()) {
        const QSignalBlocker quiet(table->selectionModel());
        table->selectRow(int(row));
    }
    // Called by hand because the selection above was made with the signals blocked.
    markSelectedApplicationRow();
}

void OpenAndExport::removeAllAction()
{
    // Collected before anything is selected, since selecting runs the handler and the mode switch
    // can reload the cells.
    QStringList all;
    for (int row = 0; row < cells_->rowCount(); ++row)
        all.append(cells_->pathAt(row));
    QTableView* table = panel_->openWithTableView();
    // In single selection mode selectAll does nothing, so the mode is widened for the moment. It
    // has to go back afterwards, as the selection handler looks only at the first selected row.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->selectAll();
    setOpenWithMatrixSelection(kOpenWithListApplication);
    handleClickOnOpenWithRemoveButton(all);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
}

void OpenAndExport::addDefaultApplicationButtonAction()
{
    picinfo first;
    // The order of the tests matters: first is filled in only when the lookup succeeds, and its
    // details are read after that.
    const bool known
        = GetPictureRowDataFromDisplayList(GetListFirstSelectionExtended(nullptr), &first)
        && first.details->defaultAppKnown && !first.details->defaultAppPath.isEmpty();
    if (known)
        addPostApplicationToList(first.details->defaultAppPath);
    else
        alert(kAddDefaultApplicationErrorAlert);
    forceReloadOfOpenWithTableDataSource();
    selectAndScrollToRow();
    switchToListMode();
}

void OpenAndExport::exportFormatAction()
{
    OpenAndExportPanel& p = *panel_;
    // The index itself is stored as the format code, so the order of the pop-up's items must
    // follow the export format constants.
    const qint64 format = p.exportFormatPopUp()->currentIndex();
    setGlobal(format, kExportFormatKey);
    const QString name = getGlobal(kExportFileNameKey).toString();
    // An empty name stays empty instead of turning into a bare extension. Setting the field from
    // code raises no textEdited, so the name is not stored a second time.
    if (!name.isEmpty()) {
        setGlobal(ExportFileNameForFormat(name, format), kExportFileNameKey);
        setExportFileNameField();
    }
    // Page size and orientation are read only by printPictureList, so they can be changed only for
    // a PDF.
    const bool pdf = format == kExportPDF;
    p.exportPagePopUp()->setEnabled(pdf);
    p.portraitButton()->setEnabled(pdf);
    p.landscapeButton()->setEnabled(pdf);
    p.exportPageLabel()->setEnabled(pdf);
}

void OpenAndExport::exportPageAction()
{
    // As with the format, the item's position is the code, later passed to the print request as
    // its page size.
    setGlobal(qint64(panel_->exportPagePopUp()->currentIndex()), kExportPageSizeKey);
}

void OpenAndExport::controlTextDidChange()
{
    setGlobal(panel_->exportFileName()->text(), kExportFileNameKey);
}

// Both buttons are set outright, so the pair agrees whatever it showed before. setChecked raises
// no clicked signal and the actions are not run again.
void OpenAndExport::showOrientation(bool portrait)
{
    panel_->portraitButton()->setChecked(portrait);
    panel_->landscapeButton()->setChecked(!portrait);
}

void OpenAndExport::portraitButtonAction()
{
    setGlobal(true, kExportPortraitKey);
    showOrientation(true);
}

void OpenAndExport::landscapeButtonAction()
{
    setGlobal(false, kExportPortraitKey);
    showOrientation(false);
}

void OpenAndExport::openExportedFileButtonAction()
{
    setGlobal(panel_->openExportedFileButton()->isChecked(), kOpenExportedFileKey);
}

void OpenAndExport::setExportFileNameField()
{
    panel_->exportFileName()->setText(getGlobal(kExportFileNameKey).toString());
}

void OpenAndExport::exportButtonAction()
{
    // Looks at the full list, so an export can begin even when no picture is displayed; a report
    // without data is then told by its own alert.
    if (FullPictureListRecords().empty()) {
        alert(kNoPictureListAlert);
        return;
    }
    // Takes over what the field shows now, so the panel suggests exactly that name. A different
    // name chosen in the panel is not stored back.
    controlTextDidChange();
    appkit::PanelRequest request;
    request.kind = appkit::PanelRequest::Kind::Save;
    request.chooser = QStringLiteral("picture list export");
    request.fileName = getGlobal(kExportFileNameKey).toString();
    if (profile_.exportSavePanelIsSheet)
        request.sheetParent = panel_->exportButton();
    const QStringList chosen = appkit::alertService().runPanel(request);
    // A cancelled panel gives an empty list, for which value(0) is an empty path and ok is false.
    savePanelDidEnd(!chosen.isEmpty() && !chosen.first().isEmpty(), chosen.value(0));
}

void OpenAndExport::savePanelDidEnd(bool ok, const QString& path)
{
    if (!ok)
        return;
    const bool written = doListExport(path);
    // Only a file that was written is opened.
    if (!written || !profile_.exportOpensWrittenFile || !getGlobal(kOpenExportedFileKey).toBool())
        return;
    QString reason;
    if (!actions_.system.openFile(path, &reason))
        alert(kExportOpenErrorAlert, reason);
}

bool OpenAndExport::doListExport(const QString& path)
{
    // The stored format decides, not the extension of the path: with PDF stored, a file saved as
    // list.rtf still receives PDF data.
    const qint64 format = getGlobal(kExportFormatKey).toLongLong();
    if (format == kExportPDF)
        return printPictureList(path);
    if (format == kExportRichText || format == kExportWordDocument)
        return writeTextReport(path, format);
    // An unknown format writes nothing and shows no alert, and the caller then opens no file.
    return false;
}

bool OpenAndExport::writeTextReport(const QString& path, qint64 format)
{
    // The list's cells exist while the list is shown.
    const bool gridShown = IntegerPreference(QStringLiteral("viewType")) == kGridView;
    if (gridShown)
        actions_.list.selectView(kListView);
    PictureListReportInput input;
    input.documentName = G_DOCSTATUS.documentName;
    input.creditLine = creditLine(profile_.programName);
    input.dateText = formattedDate(QDateTime::currentDateTime());
    input.columnOptions = CurrentColumnOptions();
    // The report covers the displayed pictures, although the check before the save panel was made
    // on the full list.
    input.displayRecords = DisplayPictureListRecords();
    input.listViewRowSize = IntegerPreference(QStringLiteral("listViewRowSize"));
    input.cellContext = CurrentCellContext();
    // The report's cells are those the list shows.
    if (const auto* list
        = qobject_cast<const PictureListModel*>(mainWindow_.listTableView()->model()))
        input.cellContext.forms = list->cellForms();
    input.cellFontFamily = mainWindow_.listTableView()->font().family();
    const TextReportWrite result = WriteTextReport(PictureListReport(input), format, path);
    // The two failures differ in what they can tell: missing data comes with an error number, a
    // failed write with a reason in words.
    switch (result.outcome) {
    case TextReportWrite::Outcome::Written:
        break;
    case TextReportWrite::Outcome::NoData:
        alert(kNoExportDataAlert, QStringLiteral("Error %1.").arg(result.error));
        break;
    case TextReportWrite::Outcome::WriteFailed:
        alert(kExportSaveErrorAlert, result.reason);
        break;
    }
    // No path returns before this point, so the grid comes back after a failure too, once its
    // alert has been shown.
    if (gridShown)
        actions_.list.selectView(kGridView);
    return result.outcome == TextReportWrite::Outcome::Written;
}

bool OpenAndExport::printPictureList(const QString& path)
{
    // Any view type other than the list prints the grid, so the PDF follows the view on screen and
    // no view has to be switched, unlike in the text report.
    const PrintableView view = IntegerPreference(QStringLiteral("viewType")) != kListView
        ? PrintableGridView(*mainWindow_.gridTableView())
        : PrintableListView(*mainWindow_.listTableView());
    PrintRequest request;
    request.pageSizeCode = getGlobal(kExportPageSizeKey).toLongLong();
    request.portrait = getGlobal(kExportPortraitKey).toBool();
    request.sharedPaperSize = SharedPrintSettingsPaperSize();
    // A long list takes a while: its pages are counted off, and Ctrl+. or Esc stops them.
    RunCancel cancel;
    QProgressBar* bar = mainWindow_.progressBar();
    QString reason;
    const PrintOutcome outcome = PrintViewToPDF(
        &view, request, path,
        [&](std::size_t page, std::size_t pages) {
            // The total is set again with each page, as it is known only inside this callback.
            // Returning false is what stops the printing.
            bar->setRange(0, int(pages));
            bar->setValue(int(page));
            bar->show();
            return !cancel.canceled();
        },
        &reason);
    // Hidden after every outcome, including a print that stopped before its last page.
    bar->hide();
    // Only a failure is told. A print the user stopped ends quietly, but it still returns false,
    // so the file is not opened.
    if (outcome == PrintOutcome::Failed)
        alert(kExportSaveErrorAlert, reason);
    return outcome == PrintOutcome::Written;
}
