/*
 * Runs the panel that updates, replaces, swaps, moves or collects links of the main dialog's
 * pictures. LinkWap passes the panel's events to itemAction; choices are stored as settings at
 * once, and the handlers read them from there. Work on the picture lists runs with the main dialog
 * current, while changes to the panel's items need the panel current, so CurrentDialog and
 * LinkDialogScope switch between them. Runs over the selection collect the row numbers first and
 * re-sort the list only after the last row, because sorting would make those numbers point at
 * other pictures.
 */
#include "carbon/v5/LinkPanel.h"

#include "browser/files/FileManagerRoutines.h"
#include "carbon/common/Alerts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/FileHelpers.h"
#include "carbon/common/FolderChooser.h"
#include "carbon/common/HostRelinks.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/PanelDialogProc.h"
#include "carbon/common/PanelHooks.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/ProgressBar.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v5/AttributeTexts.h"
#include "carbon/v5/FolderRelinks.h"
#include "carbon/v5/LinkChooser.h"
#include "carbon/v5/LinkPanelRules.h"
#include "carbon/v5/Occurrences.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/RelinkPicture.h"
#include "carbon/v5/StatusRecheck.h"
#include "platform/appkit/AlertService.h"
#include "platform/filemanager/FSSpecs.h"

#include <QFile>

#include <optional>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

namespace item {
// BaseName, WholeName and CustomName must stay consecutive and in this order: the folder option is
// stored as the distance from BaseName, so 10, 11 and 12 stand for options 0, 1 and 2.
enum : std::int16_t {
    Summary = 2,
    UpdateSelected = 3,
    UpdateAllModified = 4,
    Action = 5,
    PictureLabel = 6,
    Choose = 7,
    Path = 8,
    OptionsLabel = 9,
    BaseName = 10,
    WholeName = 11,
    CustomName = 12,
    CustomExtension = 13,
    Run = 14,
    Retain = 15,
    EveryOccurrence = 16,
    Remark = 17,
    Close = 18,
};
} // namespace item

constexpr std::int16_t kLinkDialog = 25212;
constexpr std::int16_t kActionMenu = 25213;
constexpr std::int32_t kClosePicture = 25214;
constexpr std::int16_t kSameFolderAlert = 25400;
constexpr std::int16_t kProgressBar = 4;
// Italic: the white of the dark pane would not show on the host's light panel.
constexpr std::int16_t kPathAttribute = XD_METALIST_ITALIC;
constexpr std::int16_t kModifiedPlural = 44;
constexpr std::int16_t kModifiedOne = 45;
constexpr std::int16_t kModifiedNone = 46;
constexpr std::int16_t kRelinkFailed = 48;
constexpr int kLinkPanelPage = 2;

std::int32_t G_LINKDIALOGID = 0;
XTWindowRef G_LINKWINDOWPTR = nullptr;

void beep()
{
    appkit::alertService().beep();
}

void noteAlert(const QString& message, const QString& explanation = {})
{
    DisplayHelpAlert(LocalString::fromQString(message), LocalString::fromQString(explanation));
}

// The stored setting decides the action, not the pop-up's value, so itemAction has to store a new
// choice before it calls anything that asks here.
std::int32_t action()
{
    return std::int32_t(Setting(PrefItem::relinkAction));
}

QString customExtension()
{
    return LocalString::fromMacRoman(DialogSettings().pascalText(PrefItem::customExtension))
        .toQString();
}

// The panel made current for a scope (nothing while it is closed).
class LinkDialogScope {
public:
    LinkDialogScope()
    {
        // The former dialog is saved even when the panel is closed, so the destructor can restore
        // it without a test.
        Host<XTOp::xdCurrentDialog>(&previous_);
        if (G_LINKDIALOGID)
            Host<XTOp::xdSetCurrentDialog>(G_LINKDIALOGID);
    }
    ~LinkDialogScope() { Host<XTOp::xdSetCurrentDialog>(previous_); }
    LinkDialogScope(const LinkDialogScope&) = delete;
    LinkDialogScope& operator=(const LinkDialogScope&) = delete;

private:
    std::int32_t previous_ = 0;
};

void showIf(std::int16_t id, bool shown)
{
    if (shown)
        Enable1Control(id);
    else
        Hide1Control(id);
}

void enableIf(std::int16_t id, bool enabled)
{
    if (enabled)
        Enable1Control(id);
    else
        Disable1Control(id);
}

// The field has three states: hidden when the action has no folder options, shown but disabled
// when another radio button is on, and enabled with the custom extension option.
void SetCustomExtensionState()
{
    const LinkPanelLayout layout = LayoutForAction(action());
    if (!layout.folderOptions)
        Hide1Control(item::CustomExtension);
    else
        enableIf(item::CustomExtension, Setting(PrefItem::folderOption) == kCustomExtension);
}

// Besides showing the path, this checks the stored choice against the disk. If the file or folder
// is gone, the chosen flag is cleared, and HandleClickOnRelinkButton then asks for a new choice
// instead of using the old one.
void SetDestFolderPathTextField()
{
    const bool folder = ActsOnFolder(action());
    const PrefItem spec = folder ? PrefItem::destinationFolder : PrefItem::replacementFile;
    const PrefItem chosen = folder ? PrefItem::destinationChosen : PrefItem::replacementChosen;
    LocalString text = LocalString::fromQString(QStringLiteral("<None Specified>"));
    // An action that neither replaces one link nor works on a folder shows the placeholder and
    // leaves both chosen flags alone.
    if (action() == kReplaceOneLink || folder) {
        const FSSpec stored = DialogSettings().fileSpec(spec);
        if (Setting(chosen) && (folder ? FolderExists(stored) : FileExists(stored)))
            GetPathStringFromFileSpec(stored, text);
        else
            SetSetting(chosen, 0);
    }
    SetOneMetalistTextField(item::Path, text, kPathAttribute);
}

// Lays the panel out anew for the stored action. The extension field is set apart from the radio
// buttons because it also depends on which of them is on.
void HandleRelinkPopUpUserAction()
{
    const std::int32_t chosen = action();
    const LinkPanelLayout layout = LayoutForAction(chosen);
    SetStaticControlText(item::PictureLabel, layout.pictureLabel);
    xd_btn_settext(item::Choose, LocalString::fromQString(layout.chooseButton));
    SetStaticControlText(item::OptionsLabel, layout.optionsLabel);
    for (const std::int16_t id : { item::BaseName, item::WholeName, item::CustomName })
        showIf(id, layout.folderOptions);
    for (const std::int16_t id : { item::Retain, item::EveryOccurrence })
        showIf(id, layout.attributeBoxes);
    showIf(item::Remark, layout.remark);
    SetStaticControlText(item::Remark, RemarkForAction(chosen));
    SetCustomExtensionState();
    SetDestFolderPathTextField();
}

void HandleUserActionInLinksRadioButton(std::int16_t id)
{
    // For example, a click on WholeName, item 11, stores option 1; the loop below then turns the
    // other two buttons off.
    const std::int32_t option = id - item::BaseName;
    SetSetting(PrefItem::folderOption, option);
    for (const std::int16_t radio : { item::BaseName, item::WholeName, item::CustomName })
        Host<XTOp::xdSetItemValue>(radio, radio == id ? 1 : 0);
    SetCustomExtensionState();
}

// The display rows selected, in order, with the main dialog current.
std::vector<std::int32_t> selectedRows()
{
    std::vector<std::int32_t> rows;
    const CurrentDialog main(g_orvelladlgid);
    for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
         row = GetListNextSelectionExtended(row))
        rows.push_back(row);
    return rows;
}

void resortList()
{
    HandleClickOnColumnHeader(
        GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
}

// Gives nothing when the spec has no path or when no item exists at that path, so callers can
// treat a vanished file like a failed lookup.
std::optional<FSRef> referenceOf(const FSSpec& spec)
{
    const std::optional<QString> path = PathOfFSSpec(spec);
    if (!path)
        return std::nullopt;
    const QByteArray bytes = QFile::encodeName(*path);
    FSRef reference;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(bytes.constData()), &reference, nullptr)
        != noErr)
        return std::nullopt;
    return reference;
}

// The folder as the moves name folders: its volume and its own directory id.
std::optional<FSSpec> folderAsParent(const FSSpec& folder)
{
    const std::optional<QString> path = PathOfFSSpec(folder);
    FSSpec inside;
    // A made-up child is looked up because its parent id is the folder's own id: for /a/b the
    // lookup of /a/b/probe yields the id of b. The child need not exist, so a not-found result is
    // fine and only paramErr counts as failure.
    if (!path || FSSpecForPath(*path + QStringLiteral("/probe"), &inside) == paramErr)
        return std::nullopt;
    FSSpec parent;
    parent.vRefNum = inside.vRefNum;
    parent.parID = inside.parID;
    return parent;
}

// The swap or move loop over the selection with the main dialog's progress bar.
template <class Act> std::pair<std::int32_t, std::int32_t> eachSelectedRow(Act act)
{
    // The selection is copied before the loop, so the rows to handle stay fixed whatever the
    // actions do to the list.
    const std::vector<std::int32_t> rows = selectedRows();
    const CurrentDialog main(g_orvelladlgid);
    const auto count = std::int32_t(rows.size());
    EnableProgressBar(kProgressBar);
    std::int32_t done = 0;
    std::int32_t errors = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        // A true result ends the run early. Rows not reached count neither as done nor as errors:
        // stopped before the third of five, the two counts add up to 2.
        if (UpdateProgressBar(kProgressBar, count, k + 1))
            break;
        picinfo record;
        GetPictureRowDataFromDisplayList(rows[std::size_t(k)], record);
        if (act(rows[std::size_t(k)], record) == noErr)
            ++done;
        else
            ++errors;
    }
    // The marked rows are refreshed before the sort, so that the list is ordered by their new
    // data.
    RefreshMarkedRowsDataInFullList();
    resortList();
    HideProgressBar(kProgressBar);
    return { done, errors };
}

void showResults(const QString& verb, std::pair<std::int32_t, std::int32_t> counts)
{
    beep();
    noteAlert(QStringLiteral("Results"), ResultsText(verb, counts.first, counts.second));
}

void HandleSwapPicturesToFolder()
{
    const FSSpec stored = DialogSettings().fileSpec(PrefItem::destinationFolder);
    const std::optional<FSSpec> folder = folderAsParent(stored);
    const auto option = std::int32_t(Setting(PrefItem::folderOption));
    const QString extension = customExtension();
    // When the folder cannot be resolved, each row handled fails with fnfErr, so the result alert
    // reports them as errors instead of the click doing nothing.
    const auto counts = eachSelectedRow([&](std::int32_t row, const picinfo& record) {
        return folder ? LinkPictureToFolder(row, record, *folder, option, extension)
                      : OSErr(fnfErr);
    });
    showResults(QStringLiteral("swapped"), counts);
}

void HandleMoveCopyCollectToFolder(std::int32_t chosen)
{
    const FSSpec stored = DialogSettings().fileSpec(PrefItem::destinationFolder);
    const std::optional<FSSpec> folder = folderAsParent(stored);
    // The run needs the main dialog current while it is built but must outlive that scope, so it
    // is held in an optional and constructed inside the block. One run serves the whole selection.
    std::optional<FolderMoveRun> run;
    {
        const CurrentDialog main(g_orvelladlgid);
        run.emplace(chosen);
    }
    const auto counts = eachSelectedRow([&](std::int32_t, const picinfo& record) {
        return folder ? run->MovePictureToFolder(*folder, record) : OSErr(fnfErr);
    });
    showResults(
        chosen == kCollectLinks ? QStringLiteral("collected") : QStringLiteral("relinked"), counts);
}

// The folder chosen in the system's panel, or in the host's dialog where the version asks
// for it there.
std::optional<QString> chooseFolder(const QString& prompt)
{
    if (Version().hostChoosesFolders)
        return PickFolderPath(prompt);
    appkit::PanelRequest request;
    request.kind = appkit::PanelRequest::Kind::OpenFolder;
    request.message = prompt;
    const QStringList paths = appkit::alertService().runPanel(request);
    if (paths.isEmpty())
        return std::nullopt;
    return paths.first();
}

void HandleClickOnChooseFolderButton()
{
    const std::int32_t chosen = action();
    if (ActsOnFolder(chosen)) {
        const std::optional<QString> path = chooseFolder(QStringLiteral("Choose a Folder:"));
        FSSpec spec;
        // The chosen flag is set only after the spec has been stored; a cancelled or failed choice
        // keeps the earlier one.
        if (path && FSSpecForPath(*path, &spec) == noErr
            && StorePrefFileSpec(DialogSettings(), PrefItem::destinationFolder, spec))
            SetSetting(PrefItem::destinationChosen, 1);
    } else if (chosen == kReplaceOneLink) {
        const std::vector<std::int32_t> rows = selectedRows();
        ChooserRequest request;
        request.kind = kChooseReplacement;
        // With nothing selected the request keeps its empty picture record, which the replacement
        // prompt does not read.
        if (!rows.empty()) {
            const CurrentDialog main(g_orvelladlgid);
            GetPictureRowDataFromDisplayList(rows.front(), request.picture);
        }
        FSSpec spec;
        if (NavGetPicture(request, &spec) == noErr
            && StorePrefFileSpec(DialogSettings(), PrefItem::replacementFile, spec))
            SetSetting(PrefItem::replacementChosen, 1);
    }
    // Done after a cancel as well, so the text always shows what is stored and still exists.
    SetDestFolderPathTextField();
}

// Carries out the stored action. Replacing one link needs a chosen file and the folder actions
// need a chosen folder; without it the user gets a beep and a note, and no picture is touched.
void HandleClickOnRelinkButton()
{
    const std::int32_t chosen = action();
    if (chosen == kReplaceOneLink) {
        if (!Setting(PrefItem::replacementChosen)) {
            beep();
            noteAlert(QStringLiteral("Please choose a new picture first."));
            return;
        }
        const std::optional<FSRef> file
            = referenceOf(DialogSettings().fileSpec(PrefItem::replacementFile));
        // The file was chosen earlier but can no longer be found, so there is nothing to relink
        // to.
        if (!file) {
            beep();
            return;
        }
        RelinkChosenFile(*file, Setting(PrefItem::linkRetainAttributes) != 0,
            Setting(PrefItem::linkApplyToAll) != 0);
        return;
    }
    if (!ActsOnFolder(chosen))
        return;
    if (!Setting(PrefItem::destinationChosen)) {
        beep();
        noteAlert(QStringLiteral("Please choose a folder first."));
        return;
    }
    // The button is off during the run, so a second click cannot start another run inside the
    // first.
    Disable1Control(item::Run);
    if (chosen == kAutoSwap)
        HandleSwapPicturesToFolder();
    else
        HandleMoveCopyCollectToFolder(chosen);
    // Enable1Control works on the current dialog, so the panel is made current before its button
    // is turned on again.
    const LinkDialogScope link;
    Enable1Control(item::Run);
}

void itemAction(const xdwapparamrec& record)
{
    switch (record.item) {
    case item::UpdateSelected:
        HandleUpdateSelectedLinks();
        break;
    case item::UpdateAllModified:
        HandleUpdateAllModified();
        break;
    case item::Action:
        // Other events of the pop-up are ignored; only a chosen row changes the action.
        if (record.data == XDE_ROWCHOSEN) {
            SetSetting(PrefItem::relinkAction, ItemValue(item::Action));
            HandleRelinkPopUpUserAction();
        }
        break;
    case item::Choose:
        HandleClickOnChooseFolderButton();
        break;
    case item::BaseName:
    case item::WholeName:
    case item::CustomName:
        HandleUserActionInLinksRadioButton(std::int16_t(record.item));
        break;
    case item::CustomExtension: {
        LocalString typed;
        xd_edt_get(item::CustomExtension, &typed, 0, 0);
        // Stored at each event of the field, so a run started right after typing uses the
        // extension as it stands.
        DialogSettings().setPascalText(
            PrefItem::customExtension, LocalString::fromQString(typed.toQString()).bytes());
        break;
    }
    case item::Run:
        HandleClickOnRelinkButton();
        break;
    case item::Retain:
        SetSetting(PrefItem::linkRetainAttributes, MyIsBtnChecked(item::Retain));
        break;
    case item::EveryOccurrence:
        SetSetting(PrefItem::linkApplyToAll, MyIsBtnChecked(item::EveryOccurrence));
        break;
    case item::Close: {
        // The page's button belongs to the main dialog, so that dialog is made current before the
        // click is passed on.
        const CurrentDialog main(g_orvelladlgid);
        HandleClickOnPanelButton(kLinkPanelPage);
        break;
    }
    default:
        break;
    }
}

void createItems()
{
    for (const std::int16_t id :
        { item::Summary, item::PictureLabel, item::Path, item::OptionsLabel, item::Remark })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    for (const std::int16_t id :
        { item::UpdateSelected, item::UpdateAllModified, item::Choose, item::Run })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_BUTTON), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::Action, std::int32_t(XD_POPUP), 0, 0, 0);
    for (const std::int16_t id : { item::BaseName, item::WholeName, item::CustomName })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_RADIOBUTTON), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::CustomExtension, std::int32_t(XD_EDITTEXT), 0, 0, 0);
    for (const std::int16_t id : { item::Retain, item::EveryOccurrence })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_CHECKBOX), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::Close, std::int32_t(XD_PICTUREBUTTON), kClosePicture, 0, 0);
}

// Fills the fresh panel from the settings. The menu is loaded before its value is set, since the
// value picks one of its rows, and the hooks are set once the items hold their first state.
void openPanel()
{
    LoadMenuFromNib(item::Action, kActionMenu, G_ResSpecRef);
    Host<XTOp::xdSetItemValue>(item::Action, action());
    HandleRelinkPopUpUserAction();
    UpdateLinkPanelControls();
    Host<XTOp::xdSetItemValue>(item::Retain, Setting(PrefItem::linkRetainAttributes) ? 1 : 0);
    Host<XTOp::xdSetItemValue>(item::EveryOccurrence, Setting(PrefItem::linkApplyToAll) ? 1 : 0);
    const auto option = std::int16_t(Setting(PrefItem::folderOption));
    // The reverse of the click handler: option 2 turns on item 12, as 12 - 10 is 2.
    for (const std::int16_t radio : { item::BaseName, item::WholeName, item::CustomName })
        Host<XTOp::xdSetItemValue>(radio, radio - item::BaseName == option ? 1 : 0);
    SetCustomExtensionState();
    SetEditControlText(item::CustomExtension, customExtension());
    SetPanelHooks(kLinkPanelPage, { &RepositionLinkPanelControls, &UpdateLinkPanelControls });
    RepositionLinkPanelControls();
}

// The relink of a missing picture to a file the user chose, its occurrences with it when the
// chooser's box was on.
OSErr updateMissingPicture(std::int32_t row, const picinfo& record)
{
    ChooserRequest request;
    request.kind = kChooseMissingPicture;
    request.picture = record;
    FSSpec spec;
    if (const OSErr chosen = NavGetPicture(request, &spec); chosen != noErr)
        return chosen;
    const std::optional<FSRef> file = referenceOf(spec);
    if (!file)
        return fnfErr;
    const CurrentDialog main(g_orvelladlgid);
    const XTError result = ReLinkPictureWithNewPath(record.header.boxID, *file);
    // The row is flagged even after a failed relink, so the list shows what the host now reports.
    SetRefreshRowFlagInDisplayList<picinfo>(row);
    if (result == XT_NOERR && Setting(PrefItem::chooserApplyToAll)) {
        // The given record still describes the missing picture, so the row is refreshed and read
        // again. The other occurrences follow only if this one is no longer missing and its file
        // was reached.
        RefreshMarkedRowsDataInFullList();
        picinfo again;
        GetPictureRowDataFromDisplayList(row, again);
        if (again[kLinkStatus].value[0] != XT_CARBON_MISSING
            && again[kDiskFile].value[0] == kFileReached)
            ChangePathsOfAllPictureOccurrencies(
                record.pathReference.get(), *file, true, true, false);
    }
    RefreshMarkedRowsDataInFullList();
    picinfo relinked;
    // Read once more after the last refresh, because the search for other missing pictures starts
    // from the folder of the new path.
    GetPictureRowDataFromDisplayList(row, relinked);
    CheckForMissingPicturesInSameFolder(relinked);
    return OSErr(result);
}

} // namespace

void UpdateLinkPanelControls()
{
    // The main dialog may call this hook at a time when the panel is closed; there are no items to
    // set then.
    if (!G_LINKDIALOGID)
        return;
    SelectionTotals totals;
    for (const std::int32_t row : selectedRows()) {
        const picinfo& record = PicLists<picinfo>().display[row];
        CountSelectedRow(totals, record[kDiskFile].value[0], record[kLinkStatus].value[0]);
    }
    // Entered only after the selection has been read, since selectedRows makes the main dialog
    // current for its own work.
    const LinkDialogScope link;
    SetStaticControlText(item::Summary, SelectionSummaryText(totals));
    enableIf(item::Run, totals.total > 0);
    enableIf(item::UpdateSelected, G_UPDATESELECTED_ON != 0);
    // Repeated at each update, so a file or folder deleted in the meantime drops out of the panel.
    SetDestFolderPathTextField();
}

void RepositionLinkPanelControls()
{
    RepositionPanelCloseItem(G_LINKDIALOGID, kLinkPanelPage, item::Close);
}

// Chooses by the link's status: an intact link needs nothing, a missing one asks the user for a
// file, and any other status reimports all occurrences of the picture. Only the missing case can
// return an error.
OSErr HandleUpdateLink(std::int32_t row, const picinfo& record)
{
    switch (record[kLinkStatus].value[0]) {
    case XT_CARBON_OK:
        return noErr;
    case XT_CARBON_MISSING:
        return updateMissingPicture(row, record);
    default: {
        const CurrentDialog main(g_orvelladlgid);
        ReimportAllPictureOccurrencies(record);
        return noErr;
    }
    }
}

void HandleUpdateSelectedLinks()
{
    for (const std::int32_t row : selectedRows()) {
        // Each record is read just before its turn, because relinking an earlier row may have
        // changed this one too. The inner scope gives the former dialog back before a chooser may
        // open.
        picinfo record;
        {
            const CurrentDialog main(g_orvelladlgid);
            GetPictureRowDataFromDisplayList(row, record);
        }
        // Only a cancel ends the loop; after other errors the next row still gets its turn. If the
        // user cancels at the second of three missing pictures, the third is not asked about.
        if (HandleUpdateLink(row, record) == userCanceledErr)
            break;
    }
    const CurrentDialog main(g_orvelladlgid);
    RefreshMarkedRowsDataInFullList();
    resortList();
}

// Reimports each modified picture of the full list, whether selected or not, then tells how many
// there were. A stopped run reports those handled up to then.
void HandleUpdateAllModified()
{
    std::int32_t count = 0;
    {
        const CurrentDialog main(g_orvelladlgid);
        // Stays set for the whole loop and must be put back to 0 on the way out, or later errors
        // would stay suppressed too.
        g_supresserrors = 1;
        EnableProgressBar(kProgressBar);
        const PictureList<picinfo>& full = PicLists<picinfo>().full;
        const std::int32_t n = full.count();
        for (std::int32_t row = 0; row < n; ++row) {
            if (UpdateProgressBar(kProgressBar, n, row + 1))
                break;
            if (full[row][kLinkStatus].value[0] != XT_CARBON_MODIFIED)
                continue;
            MyReimportPic(full[row].header.boxID, 0);
            // Rows are only flagged here; the single refresh after the loop brings them up to date
            // together.
            SetRefreshRowFlagInFullList<picinfo>(row);
            ++count;
        }
        HideProgressBar(kProgressBar);
        // Drawing still waiting from the reimports is done while errors are suppressed.
        Host<XTOp::xdDrawPending>();
        g_supresserrors = 0;
        RefreshMarkedRowsDataInFullList();
    }
    LocalString text;
    // The number is put in front only for several pictures: 3 gives "3" followed by the plural
    // text, while 1 and 0 use texts of their own.
    GETSTRING(text, count == 1 ? kModifiedOne : count > 1 ? kModifiedPlural : kModifiedNone);
    const QString message
        = count > 1 ? QString::number(count) + text.toQString() : text.toQString();
    beep();
    noteAlert(message);
}

// After a relink, looks in the new file's folder for the files of other missing pictures and
// offers to relink them as well. If the picture just handled has no reached file, there is no
// folder to search.
void CheckForMissingPicturesInSameFolder(const picinfo& record)
{
    if (record[kDiskFile].value[0] == kFileNotReached || record.fileReference.path.empty())
        return;
    FSSpec relinked;
    if (FSSpecForPath(
            QFile::decodeName(QByteArray::fromStdString(record.fileReference.path)), &relinked)
        != noErr)
        return;
    const CurrentDialog main(g_orvelladlgid);
    g_supresserrors = 1;
    const PictureList<picinfo>& full = PicLists<picinfo>().full;
    const std::int32_t n = full.count();
    bool asked = false;
    XTError last = XT_NOERR;
    for (std::int32_t row = 0; row < n; ++row) {
        const picinfo& other = full[row];
        if (other[kLinkStatus].value[0] != XT_CARBON_MISSING
            || other[kDiskFile].value[0] == kFileNotReached)
            continue;
        LocalString name;
        GetPictureAttributeString(kName, other, name);
        FSSpec found;
        // Only the name is compared: with the relinked file in /new, a missing map.tif matches
        // /new/map.tif. A folder of that name is passed over.
        if (name.isEmpty()
            || FSMakeFSSpec(relinked.vRefNum, relinked.parID, name.toQString(), &found) != noErr
            || FSpIsFolder(found))
            continue;
        // The question comes once, at the first match, and holds for the rest of the list; without
        // a match the user sees nothing. Button 2 declines and ends the search.
        if (!asked) {
            asked = true;
            beep();
            std::int16_t pressed = 0;
            Host<XTOp::xdRunAlert>(G_ResSpecRef, kSameFolderAlert, 0, &pressed);
            if (pressed == 2)
                break;
            EnableProgressBar(kProgressBar);
        }
        // Progress counts rows of the full list, not matches: a match at index 9 of 40 rows shows
        // 10 of 40.
        if (UpdateProgressBar(kProgressBar, n, row + 1))
            break;
        const std::optional<FSRef> file = referenceOf(found);
        const XTError result
            = file ? ReLinkPictureWithNewPath(other.header.boxID, *file) : XTError(fnfErr);
        // A failure does not stop the loop. The latest error is kept, so that several failures
        // lead to one alert at the end.
        if (result != XT_NOERR)
            last = result;
        // HandleUpdateSelectedLinks refreshes the rows flagged here once its own loop is over.
        SetRefreshRowFlagInFullList<picinfo>(row);
    }
    g_supresserrors = 0;
    if (asked)
        HideProgressBar(kProgressBar);
    if (last != XT_NOERR)
        DisplayRelinkFailedAlert(kRelinkFailed, last);
}

XTError LinkWap(void* cbparam)
{
    // The table hands the shared dialog procedure this panel's callbacks and the addresses of its
    // id and window variables, which the code above tests and uses.
    static const PanelDialogProc proc { kLinkDialog, &G_LINKDIALOGID, &G_LINKWINDOWPTR, createItems,
        openPanel, itemAction, nullptr };
    return RunPanelDialogProc(proc, cbparam);
}

} // namespace carbon::v5
