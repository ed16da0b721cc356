/*
 * Drives renaming of picture files from the tool panel, the preview sheet and the single-picture
 * action. Panel controls write their values to the preferences, and each use of the rules reads
 * them back from there, so the preferences are the state the handlers share. The preview builds a
 * rename list in globals that the sheet's table reads; a confirmed batch copies its jobs from that
 * list and runs on its own thread, or on the main one if the host needs that. Reports and the end
 * of a threaded batch come back as queued calls, and the end handler joins the thread. The main
 * list is loaded or sorted again only once the sheet has closed.
 */
#include "browser/tools/rename/RenameTable.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/ListRoutines.h"
#include "browser/core/PictureLists.h"
#include "browser/core/ScanProgress.h"
#include "browser/core/Sorting.h"
#include "browser/tools/rename/RenameHost.h"
#include "browser/tools/rename/RenameList.h"
#include "browser/tools/rename/RenamePanel.h"
#include "browser/tools/rename/RenamePanelRules.h"
#include "browser/tools/rename/RenameSheet.h"
#include "platform/appkit/AlertService.h"
#include "platform/appkit/Sheet.h"
#include "platform/launchservices/TypeIdentifiers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

// These strings name stored preferences, so changing one makes the panel lose sight of the value
// saved under the old key.
const QString kConditionalKey = QStringLiteral("renameConditionalRename");
const QString kSubjectKey = QStringLiteral("renameIfConditional1Type");
const QString kConditionKey = QStringLiteral("renameIfConditional2Type");
const QString kPhraseKey = QStringLiteral("renameConditionalPhraseString");
const QString kActionKey = QStringLiteral("renameThenType");
const QString kCaseSensitiveKey = QStringLiteral("renameCaseSensitive");
const QString kSerialResetKey = QStringLiteral("renameSerialReset");
const QString kRemoveExtensionKey = QStringLiteral("renameRemoveDocumentExtension");
const QString kLeadingZerosKey = QStringLiteral("renameLeadingZeros");
const QString kLeadingZerosDigitsKey = QStringLiteral("renameLeadingZerosDigits");
const QString kSerialFormatKey = QStringLiteral("renameSerialFormat");
// Holds the id of the chosen order button in the sheet, 0 or 1.
const QString kSortingTypeKey = QStringLiteral("renameSortingType");

// Components count from 0 in the code and from 1 in the stored keys: "renameSerialStart" with
// component 0 gives "renameSerialStart1".
QString componentKey(const char* stem, int component)
{
    return QLatin1String(stem) + QString::number(component + 1);
}

// A field's integer as its text gives it; 0 for a text that is none.
qint64 integerOf(const QLineEdit* field)
{
    return field->text().toLongLong();
}

// An index outside the list clears the selection rather than picking a wrong item: 5 in a pop-up
// of three items becomes -1. The range is tested before the narrowing to int, so a huge stored
// number cannot wrap into a valid index.
void selectItem(QComboBox* popUp, qint64 index)
{
    popUp->setCurrentIndex(index >= 0 && index < popUp->count() ? int(index) : -1);
}

// The count, not the vector's size, decides how many rows are seen, so setting the count to 0
// empties the table while the records stay. It is clamped to what the vector holds: a count of 12
// over 10 records gives 10. The span points into the global vector and must not be kept across a
// rebuild of the list.
std::span<const picinfo> renameListRecords()
{
    const qint64 count = std::clamp<qint64>(G_RENAMEPICCOUNT, 0, qint64(G_RENAMEPICLIST.size()));
    return { G_RENAMEPICLIST.data(), std::size_t(count) };
}

// Anything at the path, a folder or a dangling link too.
bool itemExists(const QString& path)
{
    const QFileInfo item(path);
    // exists() follows a link and is false when the target is gone, so the link itself has to be
    // asked for separately.
    return item.exists() || item.isSymLink();
}

void showErrorAlert(const QString& message, const QString& information, QWidget* sheetParent)
{
    appkit::alertService().beep();
    appkit::alertService().runAlert({ appkit::AlertStyle::Caution, message, information,
        { QStringLiteral("OK") }, sheetParent });
}

} // namespace

// Carries what the batch reports to the sheet, in order. From the batch's own thread each
// report is posted to the main thread (events still queued when the controller goes are
// dropped with it); a batch on the main thread shows it at once and lets the events through
// (not the user's input, but the cancel key) so the sheet stays drawn.
class RenameTable::BatchProgress final : public BatchRenameProgress {
public:
    BatchProgress(RenameTable& table, bool onMainThread)
        : table_(table)
        , onMainThread_(onMainThread)
    {
    }

    // The number and total come ready from the batch; on the main thread showCount drops the text.
    void renaming(qsizetype number, qsizetype total) override
    {
        showCount(QStringLiteral("Renaming image %1 of %2").arg(number).arg(total));
    }
    void canceling() override { showCount(QStringLiteral("Cancelling...")); }
    void renamed(std::span<const RenameFileOutcome> outcomes) override
    {
        if (onMainThread_) {
            // One file at a time: the rows change at once, the table is redrawn as time
            // passes (and at the end), not for every file.
            table_.noteRenamed(outcomes);
            // Rows noted between two redraws are not lost to the view: endBatch reloads the table
            // once more after the last file.
            if (pacing_.due(ProgressPacing::Clock::now()))
                table_.reloadPreviewTable();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return;
        }
        // The span is only lent for this call and the report runs later, so the outcomes are
        // copied into a vector. The lambda holds the controller and not this object, which lives
        // on the batch thread's stack and may be gone by then.
        deliver([table = &table_, outcomes = std::vector(outcomes.begin(), outcomes.end())] {
            table->noteRenamed(outcomes);
            table->reloadPreviewTable();
        });
    }
    void saving() override { showCount(QStringLiteral("Saving document...")); }

private:
    // The batch on the main thread shows no count, as the sheet of a form asked there has none.
    void showCount(QString text)
    {
        if (onMainThread_)
            return;
        deliver([table = &table_, text = std::move(text)] {
            table->renameWindow_->countTextField()->setText(text);
        });
    }
    void deliver(std::function<void()> report)
    {
        if (!onMainThread_) {
            // The controller is the receiver, so the report runs in the controller's thread and in
            // the order of posting.
            QMetaObject::invokeMethod(&table_, std::move(report), Qt::QueuedConnection);
            return;
        }
        report();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    RenameTable& table_;
    const bool onMainThread_;
    ProgressPacing pacing_;
};

// The sheet receives the function renameListRecords rather than a list, so its table follows each
// change of the globals after a reload. The panel is made without a parent until it is placed; the
// sheet is a child of the main window from the start.
RenameTable::RenameTable(QWidget& mainWindow, const BrowserActions& actions,
    const RenameProfile& profile, std::shared_ptr<RenameHost> host)
    : mainWindow_(mainWindow)
    , actions_(actions)
    , profile_(profile)
    , host_(std::move(host))
    , panel_(new RenamePanel(profile))
    , renameWindow_(new RenameSheet(renameListRecords, profile, &mainWindow))
{
    connectControls();
}

RenameTable::~RenameTable()
{
    // A sheet still up ends with the controller, which has nothing more to do for it.
    closing_ = true;
    // The flag set above makes sheetDidEnd return at once, so closing here starts no reload or
    // sort of the main list.
    appkit::endSheet(renameWindow_, appkit::ModalResponseCancel);
    // If the page that owns the panel was destroyed first, the QPointer is null and this does
    // nothing.
    delete panel_;
    if (!thread_.joinable())
        return;
    // A joinable thread means startBatch has run, and it fills cancel_ before it starts the
    // thread, so there is a value here.
    cancel_->cancel();
    // The thread's requests may wait for the main thread (a host in this process, the
    // host's callbacks): it is let through until the thread is done.
    while (!threadDone_)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The loop may already have run the queued endBatch, which joins the thread; joining a second
    // time would throw.
    if (thread_.joinable())
        thread_.join();
}

// The stored callbacks capture this controller, so they may be called only while it lives.
void RenameTable::registerActions(BrowserActions& actions)
{
    RenameToolActions& rename = actions.tools.rename;
    rename.handleRenamePanelLoadControls = [this] { renamePanelLoadControls(); };
    rename.renameSinglePicture = [this](const picinfo& record, const QString& newName) {
        return renameSinglePicture(record, newName);
    };
}

// The signals chosen here (clicked, idClicked, activated, textEdited) come from the user's actions
// and not from setChecked, setCurrentIndex or setText. That lets renamePanelLoadControls fill the
// controls without each one writing its value back. A signal such as textChanged or toggled would
// break this.
void RenameTable::connectControls()
{
    RenamePanel& p = *panel_;
    connect(
        p.renameTypeMatrix(), &QButtonGroup::idClicked, this, &RenameTable::renameTypeMatrixAction);
    connect(p.ifPopUp1(), &QComboBox::activated, this, &RenameTable::ifPopUp1Action);
    connect(p.ifPopUp2(), &QComboBox::activated, this, &RenameTable::ifPopUp2Action);
    connect(p.thenPopUp(), &QComboBox::activated, this, &RenameTable::thenPopUpAction);
    connect(
        p.serialFormatPopUp(), &QComboBox::activated, this, &RenameTable::serialFormatPopUpAction);
    connect(
        p.leadingZerosButton(), &QCheckBox::clicked, this, &RenameTable::leadingZerosButtonAction);
    connect(
        p.resetSerialsButton(), &QCheckBox::clicked, this, &RenameTable::resetSerialsButtonAction);
    connect(p.removeDocumentExtensionButton(), &QCheckBox::clicked, this,
        &RenameTable::removeDocumentExtensionButtonAction);
    connect(p.caseSensitiveButton(), &QCheckBox::clicked, this,
        &RenameTable::caseSensitiveButtonAction);
    // All text fields share one handler, which tells them apart by comparing pointers; a new field
    // needs a place in this list and a branch in controlTextDidChange.
    std::vector<QLineEdit*> fields { p.ifEditTextField(), p.leadingZerosTextField() };
    for (int component = 0; component < kNewNameComponentCount; ++component) {
        connect(p.newNamePopUp(component), &QComboBox::activated, this,
            [this, component] { newNamePopUpAction(component); });
        fields.push_back(p.newNameCustomTextField(component));
        fields.push_back(p.newNameSerialStartTextField(component));
        fields.push_back(p.newNameSerialStepTextField(component));
    }
    for (QLineEdit* field : fields)
        connect(
            field, &QLineEdit::textEdited, this, [this, field] { controlTextDidChange(field); });
    connect(p.previewAndRenameButton(), &QPushButton::clicked, this,
        &RenameTable::previewAndRenameButtonAction);

    RenameSheet& sheet = *renameWindow_;
    connect(sheet.sortingSegmentedControl(), &QButtonGroup::idClicked, this,
        &RenameTable::sortingSegmentedControlAction);
    connect(sheet.cancelButton(), &QPushButton::clicked, this, &RenameTable::cancelButtonAction);
    connect(sheet.renameAndSaveButton(), &QPushButton::clicked, this,
        &RenameTable::renameAndRelinkButtonAction);
}

// The rules are read from the preferences at every call, so a caller that has just stored a value
// gets it back here. The result points at the profile and does not own it.
NewNameSettings RenameTable::newNameSettings() const
{
    NewNameSettings settings;
    settings.rules = RenameRulesFromPreferences(
        [this](const QString& key) { return getGlobal(key); }, profile_);
    settings.profile = &profile_;
    // A host with projects holds layouts in them: its document is the project, and the
    // document status names the layout.
    const bool projects = !G_DOCSTATUS.projectName.isEmpty();
    settings.documentName = projects ? G_DOCSTATUS.projectName : G_DOCSTATUS.documentName;
    settings.layoutName = G_DOCSTATUS.documentName;
    settings.standardExtension = StandardFileExtensionForPath;
    return settings;
}

// Either part can be empty: the application path when none is set, the document path when the list
// of paths has no first entry.
RenameDocument RenameTable::loadedDocument() const
{
    // The load reads the front document's paths first: the first is the one loaded.
    return { gInDesignAppPath.value_or(QString()), G_DOCUMENTPATH.value(0) };
}

// The panel.

void RenameTable::renamePanelLoadControls()
{
    RenamePanel& p = *panel_;
    const RenameRules rules = newNameSettings().rules;
    for (int component = 0; component < kNewNameComponentCount; ++component) {
        const NewNameComponent& stored = rules.components[std::size_t(component)];
        p.newNameCustomTextField(component)->setText(stored.customText);
        p.newNameSerialStartTextField(component)->setText(QString::number(stored.serialStart));
        p.newNameSerialStepTextField(component)->setText(QString::number(stored.serialStep));
    }
    p.ifEditTextField()->setText(rules.phrase.value_or(QString()));
    // This also stores the choice after correction, so merely loading the panel can change the
    // three rule preferences.
    applyRuleChoice(rules.subject, rules.condition, rules.action);
    p.renameTypeMatrix()->button(rules.conditionalRename ? 1 : 0)->setChecked(true);
    // Checking the button from code emits no idClicked, so the handler is called directly to bring
    // the rule controls into line.
    renameTypeMatrixAction(rules.conditionalRename ? 1 : 0);
    p.leadingZerosButton()->setChecked(rules.leadingZeros);
    p.leadingZerosTextField()->setText(QString::number(rules.leadingZerosDigits));
    p.leadingZerosTextField()->setEnabled(rules.leadingZeros);
    selectItem(p.serialFormatPopUp(), rules.serialFormat);
    p.resetSerialsButton()->setChecked(rules.serialReset);
    p.removeDocumentExtensionButton()->setChecked(rules.removeDocumentExtension);
    p.caseSensitiveButton()->setChecked(rules.caseSensitive);
    for (int component = 0; component < kNewNameComponentCount; ++component) {
        // The pop-up is set first because showComponentFields decides from its current index which
        // fields to show.
        selectItem(p.newNamePopUp(component), rules.components[std::size_t(component)].code);
        showComponentFields(component);
    }
    setComposedExampleTemplate();
}

// Row 1 turns the conditional rule on and row 0 turns it off.
void RenameTable::renameTypeMatrixAction(int row)
{
    setGlobal(row == 1, kConditionalKey);
    showRuleControls();
}

// Only the part the user changed comes from the pop-up; the other two are taken from the
// preferences. The three parts are then corrected together, so a change in one pop-up may move the
// others too.
void RenameTable::ifPopUp1Action(int index)
{
    const RenameRules rules = newNameSettings().rules;
    applyRuleChoice(index, rules.condition, rules.action);
}

void RenameTable::ifPopUp2Action(int index)
{
    const RenameRules rules = newNameSettings().rules;
    applyRuleChoice(rules.subject, index, rules.action);
}

void RenameTable::thenPopUpAction(int index)
{
    const RenameRules rules = newNameSettings().rules;
    applyRuleChoice(rules.subject, rules.condition, index);
}

// The corrected values are stored before showRuleControls runs, since it reads the rules from the
// preferences and would otherwise set the controls for the previous choice.
void RenameTable::applyRuleChoice(qint64 subject, qint64 condition, qint64 action)
{
    const RuleChoice choice = CorrectedRuleChoice({ subject, condition, action });
    setGlobal(choice.subject, kSubjectKey);
    setGlobal(choice.condition, kConditionKey);
    setGlobal(choice.action, kActionKey);
    selectItem(panel_->ifPopUp1(), choice.subject);
    selectItem(panel_->ifPopUp2(), choice.condition);
    selectItem(panel_->thenPopUp(), choice.action);
    showRuleControls();
}

void RenameTable::showRuleControls()
{
    const RenameRules rules = newNameSettings().rules;
    // The second pop-up and the phrase field are hidden or shown and also enabled or disabled,
    // while the case button keeps its place and is only enabled or disabled.
    const RuleControlsState state = RuleControlsFor(
        rules.conditionalRename, { rules.subject, rules.condition, rules.action });
    RenamePanel& p = *panel_;
    p.ifPopUp1()->setEnabled(state.subjectEnabled);
    p.thenPopUp()->setEnabled(state.subjectEnabled);
    p.caseSensitiveButton()->setEnabled(state.conditionEnabled);
    for (QWidget* control : std::initializer_list<QWidget*> { p.ifPopUp2(), p.ifEditTextField() }) {
        control->setVisible(state.conditionShown);
        control->setEnabled(state.conditionEnabled);
    }
    p.setPositionActionsEnabled(state.positionActionsEnabled);
}

// The item's index is what gets stored: picking the fourth item for the second component saves 3
// under "renameNewNameType2". It must be stored before the example is composed, which reads the
// preferences.
void RenameTable::newNamePopUpAction(int component)
{
    setGlobal(qint64(panel_->newNamePopUp(component)->currentIndex()),
        componentKey("renameNewNameType", component));
    showComponentFields(component);
    setComposedExampleTemplate();
}

// The label, start and step fields belong together and share one flag. The index passed on is -1
// when selectItem found the stored code outside the pop-up.
void RenameTable::showComponentFields(int component)
{
    const ComponentFields fields = ComponentFieldsFor(
        profile_.componentItem(panel_->newNamePopUp(component)->currentIndex()));
    panel_->newNameCustomTextField(component)->setVisible(fields.customText);
    panel_->newNameLabelTextField(component)->setVisible(fields.serial);
    panel_->newNameSerialStartTextField(component)->setVisible(fields.serial);
    panel_->newNameSerialStepTextField(component)->setVisible(fields.serial);
}

void RenameTable::leadingZerosButtonAction()
{
    // The digits field can be edited only while zeros are on; its stored number is kept when they
    // are switched off.
    const bool on = panel_->leadingZerosButton()->isChecked();
    setGlobal(on, kLeadingZerosKey);
    panel_->leadingZerosTextField()->setEnabled(on);
    setComposedExampleTemplate();
}

void RenameTable::serialFormatPopUpAction(int index)
{
    setGlobal(qint64(index), kSerialFormatKey);
    setComposedExampleTemplate();
}

void RenameTable::resetSerialsButtonAction()
{
    setGlobal(panel_->resetSerialsButton()->isChecked(), kSerialResetKey);
}

void RenameTable::removeDocumentExtensionButtonAction()
{
    setGlobal(panel_->removeDocumentExtensionButton()->isChecked(), kRemoveExtensionKey);
    setComposedExampleTemplate();
}

void RenameTable::caseSensitiveButtonAction()
{
    setGlobal(panel_->caseSensitiveButton()->isChecked(), kCaseSensitiveKey);
}

// Stores the text at every edit, without waiting for the field to lose focus. Number fields go
// through integerOf, so a half-typed "12a" is stored as 0 until it is a number again. The example
// is composed anew for the digits, a custom text and a serial start; the phrase and the serial
// step are only stored.
void RenameTable::controlTextDidChange(QLineEdit* field)
{
    RenamePanel& p = *panel_;
    if (field == p.ifEditTextField()) {
        setGlobal(field->text(), kPhraseKey);
        return;
    }
    if (field == p.leadingZerosTextField()) {
        setGlobal(integerOf(field), kLeadingZerosDigitsKey);
        setComposedExampleTemplate();
        return;
    }
    for (int component = 0; component < kNewNameComponentCount; ++component) {
        if (field == p.newNameCustomTextField(component)) {
            setGlobal(field->text(), componentKey("renameCustomString", component));
            setComposedExampleTemplate();
        } else if (field == p.newNameSerialStartTextField(component)) {
            setGlobal(integerOf(field), componentKey("renameSerialStart", component));
            setComposedExampleTemplate();
        } else if (field == p.newNameSerialStepTextField(component)) {
            setGlobal(integerOf(field), componentKey("renameSerialStep", component));
        }
    }
}

void RenameTable::setComposedExampleTemplate()
{
    panel_->newNameExampleTextField()->setText(ComposedExampleTemplate(newNameSettings()));
}

// The preview sheet.

void RenameTable::previewAndRenameButtonAction()
{
    // A batch runs with the sheet up, so going on here would rebuild the list under it and enable
    // the rename button again.
    if (appkit::isSheetUp(renameWindow_))
        return;
    gThumbCreationCanceled = true;
    gPreviewRenameWindowOpen = true;
    RenameSheet& sheet = *renameWindow_;
    // The sheet is reused, and a finished batch leaves this button reading "Done" and set as the
    // default, so both are put back.
    sheet.cancelButton()->setText(tr("Cancel"));
    sheet.cancelButton()->setEnabled(true);
    sheet.cancelButton()->setDefault(false);
    sheet.renameAndSaveButton()->setEnabled(true);
    sheet.renameAndSaveButton()->setDefault(true);
    sheet.spinning()->hide();
    sheet.setSortingEnabled(true);

    ForceBuildRenamePictureList();
    // A stored number without a button gives null, and the checked segment then stays as it was.
    // Checking it from code emits no idClicked, so the list is not built twice.
    if (QAbstractButton* segment
        = sheet.sortingSegmentedControl()->button(int(getGlobal(kSortingTypeKey).toLongLong())))
        segment->setChecked(true);
    const bool withRows = !renameListRecords().empty();
    // This can be decided only after the list is built, and it overrides the enabling above when
    // there are no rows.
    sheet.renameAndSaveButton()->setEnabled(withRows);
    sheet.countTextField()->setText(withRows ? QString() : QStringLiteral("No images to rename"));
    sheet.countTextField()->setVisible(!withRows && !host_->runsOnMainThread());

    appkit::beginSheet(&sheet, &mainWindow_, [this](int) { sheetDidEnd(); });
    sheet.renameAndSaveButton()->setFocus();
}

// Takes the full picture list in the chosen order, makes the rename rows from it with the current
// rules, and publishes both lists with their counts. Each count has to be set along with its list,
// because readers such as renameListRecords go by the count. itemExists is handed in as the test
// for names already taken on disk.
void RenameTable::ForceBuildRenamePictureList()
{
    gRenamingInProgress = false;
    mustReloadFullList_ = false;
    const SortSettings sort = CurrentSortSettings();
    G_FULLPICLIST_FOR_RENAME = RenameSourceRecords(FullPictureListRecords(),
        getGlobal(kSortingTypeKey).toLongLong(), sort.sortAttribute, sort.sortOrder);
    G_FULLPICCOUNT_FOR_RENAME = qint64(G_FULLPICLIST_FOR_RENAME.size());
    RenameListRecords list
        = BuildRenameListRecords(G_FULLPICLIST_FOR_RENAME, newNameSettings(), itemExists);
    G_RENAMEPICLIST = std::move(list.rows);
    G_RENAMEPICCOUNT = qint64(G_RENAMEPICLIST.size());
    reloadPreviewTable();
    // The alert waits until the table shows the new rows.
    if (list.showRuleErrorAlert)
        showErrorAlert(QString::fromLatin1(kRenameRuleErrorAlert), QString(), nullptr);
}

void RenameTable::reloadPreviewTable()
{
    renameWindow_->renameListModel()->reload();
}

void RenameTable::sortingSegmentedControlAction(int segment)
{
    setGlobal(qint64(segment), kSortingTypeKey);
    // The table is emptied before the rebuild, so it shows no rows in the old order while the list
    // is being replaced.
    G_RENAMEPICCOUNT = 0;
    reloadPreviewTable();
    ForceBuildRenamePictureList();
}

// One button serves for both Cancel and Done. During a batch it only raises the flag and the sheet
// stays up; endBatch then clears gRenamingInProgress, and the next click takes the closing path.
void RenameTable::cancelButtonAction()
{
    if (gRenamingInProgress) {
        if (cancel_)
            cancel_->cancel();
        return;
    }
    G_RENAMEPICCOUNT = 0;
    reloadPreviewTable();
    appkit::endSheet(renameWindow_, appkit::ModalResponseCancel);
}

void RenameTable::sheetDidEnd()
{
    if (closing_)
        return;
    renameWindow_->hide();
    // The flag is read and cleared in one step, so the main list is refreshed once after a batch
    // and not at all when the sheet is closed without one.
    if (std::exchange(mustReloadFullList_, false)) {
        if (host_->runsOnMainThread()) {
            // Every relinked picture was read again as the batch went.
            actions_.sorting.forceResortOfPictureList();
            ReloadPictureTable();
            DeselectAllListRows();
            RefreshLeftPanelAndButtons();
        } else {
            actions_.window.resetAndLoadAgain();
        }
    }
    // The load cycle refuses to reload while the sheet is up.
    gPreviewRenameWindowOpen = false;
}

void RenameTable::renameAndRelinkButtonAction()
{
    if (gRenamingInProgress)
        return;
    const int answer = appkit::alertService().runAlert(
        { appkit::AlertStyle::Critical, QStringLiteral("Are you sure you want to proceed?"),
            QStringLiteral("This operation cannot be undone."),
            { QStringLiteral("Rename"), QStringLiteral("Cancel") }, renameWindow_ });
    // The answer is the position in the list of buttons: 0 is Rename, and anything else leaves
    // files and lists untouched.
    if (answer != 0)
        return;
    // The thumbnail run reads the lists, which the batch changes.
    actions_.thumbnails.waitForThumbnailCreationToStop();
    // A batch on its thread leaves the main list empty while the files change; on the main
    // thread each relinked picture is read again into it.
    if (!host_->runsOnMainThread()) {
        G_DISPLAYPICCOUNT = 0;
        ReloadPictureTable();
    }
    startBatch();
}

void RenameTable::startBatch()
{
    // The jobs are taken from the lists before anything else changes, so the batch no longer
    // depends on them.
    BatchRenameJob job { loadedDocument(),
        RenameFileJobs(renameListRecords(), FullPictureListRecords(), profile_), batchGroupSize_ };
    // The job is moved into the thread below, and endBatch still needs the document's name for its
    // alerts.
    batchDocument_ = job.document;

    gThumbCreationCanceled = true;
    gRenamingInProgress = true;
    RenameSheet& sheet = *renameWindow_;
    sheet.renameAndSaveButton()->setDefault(false);
    sheet.renameAndSaveButton()->setEnabled(false);
    sheet.spinning()->show();
    sheet.setSortingEnabled(false);
    sheet.countTextField()->clear();
    sheet.countTextField()->show();

    // A new object for each batch, so a cancel of the previous one does not stop this one. It must
    // exist before the batch starts, as the batch holds a reference to it.
    cancel_.emplace();
    if (host_->runsOnMainThread()) {
        BatchProgress progress(*this, true);
        // The whole batch runs inside this call and ends without a queued step; thread_ is never
        // started, so isBatchRunning stays false.
        endBatch(RunBatchRename(job, *host_, *cancel_, progress));
        return;
    }
    threadDone_ = false;
    // Assigning to a std::thread that is still joinable ends the program. endBatch therefore joins
    // the old one before it clears gRenamingInProgress, which is what lets another batch in.
    thread_ = std::thread([this, job = std::move(job)] {
        BatchProgress progress(*this, false);
        const BatchRenameResult result = RunBatchRename(job, *host_, *cancel_, progress);
        // Posted to the same receiver after all the reports, so the end is handled when every row
        // has its status.
        QMetaObject::invokeMethod(
            this, [this, result] { endBatch(result); }, Qt::QueuedConnection);
        // Set as the thread's last step: the destructor stops letting events through once it sees
        // this, so nothing that waits for the main thread may follow.
        threadDone_ = true;
    });
}

void RenameTable::noteRenamed(std::span<const RenameFileOutcome> outcomes)
{
    for (const RenameFileOutcome& outcome : outcomes) {
        // An outcome names its row by position in the rename list. With 10 rows, 0 to 9 are taken,
        // while -1 or 10 is skipped.
        if (outcome.row < 0 || outcome.row >= qsizetype(renameListRecords().size()))
            continue;
        PictureDetails& row = G_RENAMEPICLIST[std::size_t(outcome.row)].details.edit();
        row.renameStatus = profile_.statusCode(outcome.status);
        row.renameError = outcome.error;
    }
}

void RenameTable::endBatch(BatchRenameResult result)
{
    // The thread posted this call near its end, so the wait is short. After a batch on the main
    // thread there is nothing to join.
    if (thread_.joinable())
        thread_.join();
    // The destructor lets events through while it waits, so this can run during teardown; the
    // thread is joined, but the sheet is left alone.
    if (closing_)
        return;
    reloadPreviewTable();
    RenameSheet& sheet = *renameWindow_;
    sheet.countTextField()->clear();
    sheet.countTextField()->hide();
    sheet.spinning()->hide();
    sheet.cancelButton()->setText(tr("Done"));
    sheet.cancelButton()->setDefault(true);
    sheet.cancelButton()->setFocus();
    // Set however the batch ended, since a cancelled or failed one may have renamed some files
    // already.
    mustReloadFullList_ = true;
    gRenamingInProgress = false;

    const QString documentName = QFileInfo(batchDocument_.documentPath).fileName();
    // Tested first, so a closed document brings one alert that also covers the save, and not a
    // second one about saving.
    if (result.end == BatchRenameEnd::DocumentClosed) {
        showErrorAlert(host_->documentGoneAlert(documentName),
            QStringLiteral("Renaming stopped. The pictures renamed before keep their new names; "
                           "the document was not saved."),
            renameWindow_);
    } else if (!result.saved) {
        showErrorAlert(QStringLiteral("The document “%1” could not be saved.").arg(documentName),
            QString(), renameWindow_);
    }
    // Emitted last, after the alerts have been run.
    emit batchFinished(QPrivateSignal());
}

// The information panel's rename in place.

bool RenameTable::renameSinglePicture(const picinfo& record, const QString& newName)
{
    // A batch may be changing the same files and lists, so a single rename is refused until it is
    // over.
    if (gRenamingInProgress) {
        appkit::alertService().beep();
        return false;
    }
    const QString errorTitle = QStringLiteral("Error renaming picture.");
    const RenameStatus check = CheckNewName(record.name, newName);
    if (check == RenameStatus::NameUnchanged)
        return true;
    if (check != RenameStatus::OkToRename) {
        showErrorAlert(
            errorTitle, RenameStatusText(profile_, profile_.statusCode(check), QString()), nullptr);
        return false;
    }
    // The positions are found before the rename, while the records still carry the old path. They
    // are then used as indexes into G_FULLPICLIST, so FullPictureListRecords must present the
    // records in that same order.
    const std::vector<qsizetype> occurrences
        = OccurrencesOfFile(FullPictureListRecords(), record.posixPath);
    // The row is -1 because this job comes from no row of the rename list.
    RenameFileJob file { -1, record.posixPath, newName, {} };
    for (qsizetype index : occurrences)
        file.pictureIDs.push_back(G_FULLPICLIST[std::size_t(index)].pictureID);

    const RenameFileOutcome outcome = RenameFileAndRelink(loadedDocument(), file, *host_);
    if (outcome.relinked) {
        // Each occurrence is read again under the id it holds now: a relink may give a new one.
        for (qsizetype index : occurrences) {
            // The bound is tested on each pass, because reading a picture again may change the
            // list.
            if (index < G_FULLPICCOUNT)
                TraverseImages(G_FULLPICLIST[std::size_t(index)].pictureID, 1);
        }
    }
    // Relinking and the status are judged separately: occurrences already relinked are read again
    // above even when the outcome as a whole is a failure, and the table is redrawn in either
    // case.
    if (outcome.status != RenameStatus::RenamedSuccessfully) {
        ReloadPictureTable();
        showErrorAlert(errorTitle, outcome.error, nullptr);
        return false;
    }
    actions_.sorting.forceResortOfPictureList();
    ReloadPictureTable();
    return true;
}
