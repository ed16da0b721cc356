/*
 * Runs the open-with panel: its application list, the choice between each picture's default
 * application and a chosen one, and the launch of the selected pictures. The preference record
 * holds the true state; handlers read the entries from it, change them, write them back and reload
 * the list, so the rows on screen match the stored entries by index. Two dialogs are involved, and
 * the item and list calls act on the current one: code that reads the picture list needs the main
 * dialog current, code that touches the controls needs the panel. gRows keeps the names and paths
 * of the loaded rows for drawing.
 */
#include "carbon/common/OpenWithPanel.h"

#include "carbon/common/Alerts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CellLayout.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListExport.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/OpenWithLaunches.h"
#include "carbon/common/OpenWithList.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/PanelDialogProc.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/common/files/FileSpecRoutines.h"
#include "platform/appkit/AlertService.h"
#include "platform/launchservices/Applications.h"
#include "platform/workspace/ApplicationBundles.h"

#include <QDir>
#include <QFileInfo>

namespace carbon {

// Zero while there is no panel; UpdateOpenWithPanel tests it before doing anything.
std::int32_t G_OPENWITHDIALOGID = 0;

namespace {

using xtkit::XTOp;
namespace item = openWithItem;

constexpr std::int16_t kOpenWithDialog = 25210;
constexpr std::int16_t kClosePicture = 25620;
// The panel's index, added to kFirstPanelBit to find its settings bit.
constexpr std::int16_t kOpenWithPanel = 0;
constexpr std::int16_t kRowHeight = 24;
constexpr std::int16_t kChooserMessage = 41; // of the string list 25200
constexpr std::int16_t kApplicationAttribute = 2;
constexpr std::int16_t kExportLabel = 17;
constexpr std::int16_t kFileNameLabel = 18;
// Indexed by the `which` of GetStandardApplicationFileSpec; its range check and the loop in
// openPanel both count on two names.
constexpr const char* kStandardApplications[] = { "Preview.app", "iPhoto.app" };

// Rows removed while the list is filled report a selection change that no user made.
bool gFillingList = false;

void beep()
{
    appkit::alertService().beep();
}

void createItems()
{
    // The casts give the elements one common type, without which the loop over a braced list does
    // not compile.
    for (const std::int16_t label :
        { kExportLabel, kFileNameLabel, std::int16_t(item::DefaultApplication) })
        Host<XTOp::xdCreateItem>(label, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::Applications, std::int32_t(XD_LIST), 1, 0, 0);
    for (const std::int16_t button : { std::int16_t(item::Add), std::int16_t(item::Remove),
             std::int16_t(item::Open), std::int16_t(item::AddDefault) })
        Host<XTOp::xdCreateItem>(button, std::int32_t(XD_BUTTON), 0, 0, 0);
    for (const std::int16_t radio : { std::int16_t(item::EachDefault), std::int16_t(item::Chosen) })
        Host<XTOp::xdCreateItem>(radio, std::int32_t(XD_RADIOBUTTON), 0, 0, 0);
    Host<XTOp::xdCreateItem>(exportItem::Format, std::int32_t(XD_POPUP), 0, 0, 0);
    Host<XTOp::xdCreateItem>(exportItem::FileName, std::int32_t(XD_EDITTEXT), 0, 0, 0);
    Host<XTOp::xdCreateItem>(exportItem::Export, std::int32_t(XD_BUTTON), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::Close, std::int32_t(XD_PICTURE), kClosePicture, 0, 0);
    SetControlToolTip(item::Close, "Close the open-with panel");
}

// Sets both buttons explicitly, so that exactly one is on, then stores the choice. Selecting
// EachDefault also clears the chosen application and reloads the list.
void selectRadio(std::int16_t radio)
{
    Host<XTOp::xdSetItemValue>(item::EachDefault, radio == item::EachDefault ? 1 : 0);
    Host<XTOp::xdSetItemValue>(item::Chosen, radio == item::Chosen ? 1 : 0);
    HandleClickOnOpenWithRadio(radio);
}

std::int32_t selectedApplicationRow()
{
    // Callers treat a negative row as no selection, which is also the answer if the host leaves
    // the value untouched.
    std::int32_t row = -1;
    Host<XTOp::xdItemValue>(item::Applications, &row);
    return row;
}

// The rows as last loaded, for their cells' drawing.
std::vector<OpenWithRowApplication> gRows;

OpenWithEntries storedEntries()
{
    return ReadOpenWithEntries(DialogSettings());
}

bool applicationExists(const FSSpec& application)
{
    // A specification may fail to give a path at all, which counts as gone just like a path with
    // no file.
    const std::optional<QString> path = PathOfFSSpec(application);
    return path && QFileInfo::exists(*path);
}

void setItemEnabled(std::int16_t it, bool enabled)
{
    if (enabled)
        Enable1Control(it);
    else
        Disable1Control(it);
}

// The list shows the chosen entry as its one selected row.
void selectChosenRow(const OpenWithEntries& entries)
{
    const std::optional<std::size_t> chosen = ChosenApplicationRow(entries);
    // Every row is set, not just the chosen one, so older selections go away. With nothing chosen,
    // the empty optional equals no row and all are deselected.
    for (std::size_t row = 0; row < entries.size(); ++row)
        Host<XTOp::xdSetRowSelected>(
            item::Applications, std::int32_t(row), std::uint8_t(chosen == row ? 1 : 0));
}

void listClicked()
{
    if (gFillingList)
        return;
    // Picking an application in the list implies using it, so the radio follows the click.
    selectRadio(item::Chosen);
    const std::int32_t row = selectedApplicationRow();
    OpenWithEntries entries = storedEntries();
    // A negative row is turned into an empty optional before the conversion to an unsigned index;
    // no entry is then chosen.
    ChooseApplicationRow(entries, row >= 0 ? std::optional(std::size_t(row)) : std::nullopt);
    WriteOpenWithEntries(DialogSettings(), entries);
    selectChosenRow(entries);
}

void addApplicationPicked()
{
    FInfo information;
    FSSpec application;
    // Nothing has been changed yet, so a cancelled or failed pick leaves the radio, the list and
    // the record as they were.
    if (NavPickApplication(&information, &application) != noErr)
        return;
    selectRadio(item::Chosen);
    // Only the record is changed by this call; the list shows the new entry after the reload that
    // follows.
    AddPostApplicationToList(application);
    LoadOpenWithApplicationList();
}

void addDefaultApplication()
{
    DisplayRowFacts facts;
    {
        // The picture selection lives in the main dialog, current only within this block. The
        // facts are copied out, and the list and radio below are handled with the panel current
        // again.
        const CurrentDialog main(g_orvelladlgid);
        const std::int32_t row = GetListFirstSelectionExtended();
        if (row < 0)
            return;
        facts = Records().facts(row);
    }
    if (!facts.applicationFound)
        return;
    AddPostApplicationToList(facts.application);
    LoadOpenWithApplicationList();
    selectRadio(item::Chosen);
}

void openPanel()
{
    OpenExportControls();
    Host<XTOp::xdSetRowHeight>(item::Applications, kRowHeight);
    Host<XTOp::xdSetCellInset>(item::Applications, std::int16_t(0));
    if (Setting(PrefItem::addStandardApplications) != 0) {
        // Cleared before adding, so the standard applications are offered once and do not come
        // back after the user removes them.
        SetSetting(PrefItem::addStandardApplications, 0);
        for (int which = 0; which < 2; ++which) {
            FSSpec application;
            if (GetStandardApplicationFileSpec(which, &application) == noErr)
                AddPostApplicationToList(application);
        }
    }
    // Has to follow the additions above, each of which marks its application as chosen: with the
    // stored choice on each default, this call clears those marks again.
    selectRadio(Setting(PrefItem::openWithChoice) == 1 ? item::Chosen : item::EachDefault);
    // Needed even after selectRadio, which reloads the list only for EachDefault.
    LoadOpenWithApplicationList();
    // Read with the main dialog current, then used to fill in the panel's label and buttons.
    std::int16_t selection = 0;
    {
        const CurrentDialog main(g_orvelladlgid);
        selection = GetListSelectionType();
    }
    UpdateOpenWithPanel(selection);
}

void itemAction(const xdwapparamrec& record)
{
    const auto it = std::int16_t(record.item);
    switch (it) {
    case item::Applications:
        // Other events of the list are ignored.
        if (record.data == XDE_SELECTION)
            listClicked();
        break;
    case item::Add:
        addApplicationPicked();
        break;
    case item::Remove:
        // Comes before the removal, so the radio is on Chosen even when no row is selected and the
        // handler just beeps.
        selectRadio(item::Chosen);
        HandleClickOnOpenWithRemoveButton();
        break;
    case item::Open: {
        // HandleOpenWithOpenAction walks the selected rows of the main dialog's list, so that
        // dialog must be current while it runs.
        const CurrentDialog main(g_orvelladlgid);
        HandleOpenWithOpenAction();
        break;
    }
    case item::EachDefault:
    case item::Chosen:
        selectRadio(it);
        break;
    case item::AddDefault:
        addDefaultApplication();
        break;
    case exportItem::Format:
        HandleExportFormatSelection();
        break;
    case exportItem::FileName:
        OpenAndExportControlTextDidChange(it);
        break;
    case exportItem::Export: {
        // Made current for the export as well, where the two format and file name cases above stay
        // with the panel.
        const CurrentDialog main(g_orvelladlgid);
        ExportButtonAction();
        break;
    }
    case item::Close: {
        const CurrentDialog main(g_orvelladlgid);
        HandleClickOnPanelButton(kOpenWithPanel);
        break;
    }
    default:
        break;
    }
}

} // namespace

XTError OpenWithWap(void* cbparam)
{
    static const PanelDialogProc proc { kOpenWithDialog, &G_OPENWITHDIALOGID, nullptr, createItems,
        openPanel, itemAction, nullptr };
    return RunPanelDialogProc(proc, cbparam);
}

// Call with the main dialog current: the selection is read first, and only then is the panel made
// current for its controls.
void UpdateOpenWithPanel(std::int16_t selectionType)
{
    if (!G_OPENWITHDIALOGID || !SettingsBit(kFirstPanelBit + kOpenWithPanel))
        return;
    QString text;
    bool open = true;
    bool addDefault = false;
    // Type 2 is exactly one selected row and type 1 several; anything else is treated as none.
    // Only a single picture can offer its application for adding.
    if (selectionType == 2) {
        const std::int32_t row = GetListFirstSelectionExtended();
        addDefault = Records().facts(row).applicationFound;
        // An unknown application disables AddDefault but not Open, since the picture can still be
        // opened in the chosen application.
        text = addDefault ? Records().attributeText(row, kApplicationAttribute).toQString()
                          : QStringLiteral("<Unknown Application>");
    } else if (selectionType == 1) {
        text = QStringLiteral("<Multiple selection>");
    } else {
        text = QStringLiteral("<No selection>");
        open = false;
    }
    const CurrentDialog panel(G_OPENWITHDIALOGID);
    SetStaticControlText(item::DefaultApplication, text);
    setItemEnabled(item::Open, open);
    setItemEnabled(item::AddDefault, addDefault);
}

// Gathers the launches on the calling thread and hands them over as one batch. Expects the main
// dialog to be current.
void HandleOpenWithOpenAction()
{
    const bool chosenApplication = Setting(PrefItem::openWithChoice) == 1;
    FSSpec application;
    if (chosenApplication) {
        const OpenWithEntries entries = storedEntries();
        const std::optional<std::size_t> chosen = ChosenApplicationRow(entries);
        // Reached when the choice is Chosen but the list is empty or no row is marked, for
        // instance after the chosen application was pruned. Nothing is launched.
        if (!chosen) {
            beep();
            DisplayHelpAlert(LocalString::fromQString(QStringLiteral("No application.")),
                LocalString::fromQString(
                    QStringLiteral("Select an application from the list first.")));
            return;
        }
        application = entries[*chosen].application;
    }
    std::vector<DocumentLaunch> launches;
    const DialogRecords& records = Records();
    // Both selection calls give a negative row when there is no further one, which ends the loop.
    for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
         row = GetListNextSelectionExtended(row)) {
        const DisplayRowFacts facts = records.facts(row);
        // Pictures without a reachable file are left out silently; if none remain, LaunchDocuments
        // returns at once on the empty batch.
        if (facts.linkStatus == XT_CARBON_MISSING || !facts.fileReached)
            continue;
        launches.push_back({ chosenApplication ? application : facts.application, facts.file });
    }
    LaunchDocuments(std::move(launches));
}

void HandleClickOnOpenWithRadio(std::int16_t radio)
{
    // Any item other than EachDefault counts as the chosen application.
    if (radio != item::EachDefault) {
        SetSetting(PrefItem::openWithChoice, 1);
        return;
    }
    SetSetting(PrefItem::openWithChoice, 0);
    // The mark is dropped along with the choice. Going back to Chosen by the radio alone therefore
    // leaves no application marked, and Open asks for one.
    OpenWithEntries entries = storedEntries();
    ClearChosenApplication(entries);
    WriteOpenWithEntries(DialogSettings(), entries);
    LoadOpenWithApplicationList();
}

void HandleClickOnOpenWithRemoveButton()
{
    const std::int32_t row = selectedApplicationRow();
    OpenWithEntries entries = storedEntries();
    // The sign is tested before the conversion, where -1 would become a huge index. A row past the
    // end is refused by RemoveApplicationRow.
    if (row < 0 || !RemoveApplicationRow(entries, std::size_t(row))) {
        beep();
        return;
    }
    WriteOpenWithEntries(DialogSettings(), entries);
    LoadOpenWithApplicationList();
}

void AddPostApplicationToList(const FSSpec& application)
{
    // Its stored name would not find it again.
    if (!application.storedNameIsWhole()) {
        beep();
        return;
    }
    // The new entry becomes the chosen one in the record; the caller has to reload the list for it
    // to show.
    OpenWithEntries entries = storedEntries();
    AddApplication(entries, application);
    WriteOpenWithEntries(DialogSettings(), entries);
}

void LoadOpenWithApplicationList()
{
    // Held until the selection is set below, so that listClicked ignores the changes made here and
    // does not overwrite the stored choice.
    gFillingList = true;
    EmptyList(item::Applications);
    OpenWithEntries entries = storedEntries();
    PruneGoneApplications(entries, applicationExists);
    // Writing the pruned entries back keeps row numbers equal to stored indexes. If 1 of 4 entries
    // were only hidden, a click on a row after it would choose the wrong application.
    WriteOpenWithEntries(DialogSettings(), entries);
    gRows.clear();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        Host<XTOp::xdInsertRow>(item::Applications, std::int32_t(row));
        // The reference holds only until the next emplace_back, so the row is filled completely
        // within this pass.
        OpenWithRowApplication& application = gRows.emplace_back();
        GetFileNameFromFileFSSpec(entries[row].application, application.name);
        application.path = PathOfFSSpec(entries[row].application).value_or(QString());
        // The cell carries just its kind and row number; the name and path are found through
        // OpenWithRow, so gRows must stay in step with the list.
        const auto cell = PackCellData({ cellKind::OpenWithRow, std::int32_t(row), 0 });
        SetOneListCellOwnerDrawnMetalist(item::Applications, std::int32_t(row), 0, kMetaListOwner,
            cell.data(), std::int32_t(cell.size()), application.name);
    }
    selectChosenRow(entries);
    gFillingList = false;
}

// Null for a row outside the loaded ones. The pointer ends with the next load, which clears gRows.
const OpenWithRowApplication* OpenWithRow(std::int32_t row)
{
    return row >= 0 && std::size_t(row) < gRows.size() ? &gRows[std::size_t(row)] : nullptr;
}

void RepositionOpenPanelControls()
{
    RepositionPanelCloseItem(G_OPENWITHDIALOGID, kOpenWithPanel, item::Close);
}

// Lets the user pick an application and gives its file specification. `information` may be null,
// `application` may not.
OSErr NavPickApplication(FInfo* information, FSSpec* application, const QString& message)
{
    LocalString stored;
    // The stored string is fetched only when the caller brings no message of its own.
    if (message.isEmpty())
        GETSTRING(stored, kChooserMessage);
    appkit::PanelRequest request;
    request.kind = appkit::PanelRequest::Kind::OpenFile;
    request.message = message.isEmpty() ? stored.toQString() : message;
    request.chooser = QStringLiteral("open-with application");
    // Launcher files are picked as plain files, while application folders ending in app need the
    // bundle extension below to be picked as one item.
    request.nameFilters = { QStringLiteral("Applications (*.desktop *.app)") };
    request.bundleExtensions = { QStringLiteral("app") };
    const QStringList chosen = appkit::alertService().runPanel(request);
    if (chosen.isEmpty())
        return userCanceledErr;
    // The filter goes by file name only, so the pick is checked to be an application before it is
    // accepted.
    if (!launchservices::Application::atPath(chosen.first())) {
        beep();
        return kLSApplicationNotFoundErr;
    }
    // Built locally and copied out last, so an error on the way leaves the caller's `application`
    // as it was.
    FSSpec spec;
    if (const OSErr error = FSSpecForPath(chosen.first(), &spec); error != noErr)
        return error;
    if (information) {
        if (const OSErr error = FSpGetFInfo(&spec, information); error != noErr)
            return error;
    }
    *application = spec;
    return noErr;
}

OSErr GetStandardApplicationFileSpec(int which, FSSpec* application)
{
    if (which < 0 || which > 1)
        return paramErr;
    // Looks in the last of the application folders only. constLast requires that list not to be
    // empty.
    const QString path = QDir(workspace::applicationFolders().constLast())
                             .filePath(QString::fromLatin1(kStandardApplications[which]));
    if (!QFileInfo::exists(path))
        return fnfErr;
    return FSSpecForPath(path, application);
}

} // namespace carbon
