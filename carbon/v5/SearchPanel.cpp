/*
 * Finds files by name and relinks the selected picture to one of them. SearchWap hands the item
 * creation, the opening and the item events to the shared dialog procedure. A find fills
 * G_FINDINFO through MissingPictureSearch and gives each match the list row of its table index, so
 * that the later commands can go from the chosen row back to the file; G_SEARCHTOTALMATCHES bounds
 * the rows that count. UpdateFindButtons fits the controls to the main dialog's picture selection
 * and to the chosen match, so it has to run after either changes. The scope and the options are
 * kept in the settings, where the find and the relink read them.
 */
#include "carbon/v5/SearchPanel.h"

#include "browser/core/ListRoutines.h"
#include "browser/files/FileManagerRoutines.h"
#include "browser/tools/search/XTSearchEngine.h"
#include "carbon/common/Alerts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MissingPictureSearch.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/PanelDialogProc.h"
#include "carbon/common/PanelHooks.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SearchVolumes.h"
#include "carbon/common/SettingsBits.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v5/AttributeTexts.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/RelinkPicture.h"
#include "carbon/v5/SearchPanelControls.h"
#include "carbon/v5/SearchPanelLayout.h"
#include "carbon/v5/SearchPanelViews.h"
#include "platform/appkit/AlertService.h"
#include "platform/appleevents/AEErrors.h"
#include "platform/carbon/MenuManager.h"
#include "platform/launchservices/Applications.h"
#include "platform/launchservices/FileKinds.h"
#include "platform/launchservices/Reveal.h"
#include "platform/spotlight/MDItem.h"
#include "platform/spotlight/MDItemAttributes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kSearchDialog = 25211;
constexpr std::int16_t kStopAfterMenu = 25203;
constexpr std::int16_t kLookUpMenu = 25211;
constexpr std::int32_t kClosePicture = 25214;
constexpr int kSearchPanelPage = 1;
constexpr std::int16_t kFoundTextIndex = 47;

constexpr std::int32_t kReturnKey = 36;
constexpr std::int32_t kEnterKey = 76;

void beep()
{
    appkit::alertService().beep();
}

// Spotlight is asked for the kind first, and Launch Services only when that gives no text, as for
// a file without metadata. The Finder type goes to FoundFileKindText along with either answer,
// even an empty one.
QString kindOf(const findinfo& found)
{
    QString kind;
    if (const auto item = MDItemCreate(found.path))
        kind = MDItemCopyAttribute(item, kMDItemKind).toString();
    if (kind.isEmpty())
        kind = LSCopyKindStringForPath(found.path);
    return FoundFileKindText(kind, found.finderInfo.fdType);
}

// The search's row hook. The row is both the index into G_FINDINFO and the place in the list, and
// chosenMatch depends on the two being equal: sorting or inserting in the list alone would make
// the commands act on another file.
void SetOneFindListRow(std::int32_t row)
{
    const findinfo& found = G_FINDINFO[std::size_t(row)];
    Host<XTOp::xdInsertRow>(searchItem::Found, row);
    const QString texts[3] = { found.volume.name, found.file.itemName(), kindOf(found) };
    for (std::int32_t column = 0; column < 3; ++column)
        xd_clst_setrowcoltext(
            searchItem::Found, row, column, LocalString::fromQString(texts[column]));
}

// The first column shows the volume name field of a match, titled Folder when the stored scope is
// the root folder. The title follows the setting, not the pop-up, so the setting must be up to
// date before the call.
void SetVolumeColumnTitle()
{
    const bool folder = Setting(PrefItem::selectedVolumeRow)
        == rootFolderRow(std::int32_t(Setting(PrefItem::volumeCount)));
    xd_clst_setrowcoltext(searchItem::Found, -1, 0,
        LocalString::fromQString(folder ? QStringLiteral("Folder") : QStringLiteral("Volume")));
}

// Stores the scope chosen in the pop-up. The row after the root folder is a command rather than a
// scope: with 2 volumes the folder is row 5 and row 6 asks for one, after which the stored scope
// becomes 5.
void HandleVolumePopUpSelection()
{
    const std::int32_t previous = std::int32_t(Setting(PrefItem::selectedVolumeRow));
    const std::int32_t row = ItemValue(searchItem::Scope);
    const std::int32_t volumes = std::int32_t(Setting(PrefItem::volumeCount));
    SetSetting(PrefItem::selectedVolumeRow, row);
    if (row == rootFolderRow(volumes) + 1) {
        const QString folder = QFileDialog::getExistingDirectory(
            nullptr, QStringLiteral("Choose a folder to start the search:"));
        FSSpec spec;
        // A cancelled dialog, a folder without a file specification and a failed store all end
        // here. The command row is already in the setting by now, so both the setting and the
        // pop-up go back to the previous scope.
        if (folder.isEmpty() || FSSpecForPath(folder, &spec) != noErr
            || !StorePrefFileSpec(DialogSettings(), PrefItem::searchRootFolder, spec)) {
            SetSetting(PrefItem::selectedVolumeRow, previous);
            Host<XTOp::xdSetItemValue>(searchItem::Scope, previous);
            return;
        }
        SetSetting(PrefItem::searchRootChosen, 1);
        // The chosen flag and the row are set before the pop-up is rebuilt, because
        // LoadVolumesPopUp takes the folder's title, its enabled state and the row to show from
        // them.
        SetSetting(PrefItem::selectedVolumeRow, rootFolderRow(volumes));
        LoadVolumesPopUp();
    }
    UpdateFindButtons();
    SetVolumeColumnTitle();
}

// Relinks the selected picture to the chosen file. An empty path stands for no valid row, and
// making the FSRef also fails for a file that has gone since the search; both cases beep and
// change nothing. The two options come from the settings, which the check boxes write at each
// click.
void relinkWithChosenMatch()
{
    const std::int32_t row = ItemValue(searchItem::Found);
    FSRef reference;
    const QByteArray path = row >= 0 && row < G_SEARCHTOTALMATCHES
        ? G_FINDINFO[std::size_t(row)].path.toUtf8()
        : QByteArray();
    if (path.isEmpty()
        || FSPathMakeRef(reinterpret_cast<const UInt8*>(path.constData()), &reference, nullptr)
            != noErr) {
        beep();
        return;
    }
    RelinkChosenFile(reference, Setting(PrefItem::searchRetainAttributes) != 0,
        Setting(PrefItem::searchApplyToAll) != 0);
}

// The table entry of the chosen list row, or null without one. The pointer leads into G_FINDINFO,
// which the next search fills anew, so use it at once and don't keep it.
const findinfo* chosenMatch()
{
    const std::int32_t row = ItemValue(searchItem::Found);
    return row >= 0 && row < G_SEARCHTOTALMATCHES ? &G_FINDINFO[std::size_t(row)] : nullptr;
}

void revealChosenMatch()
{
    const findinfo* match = chosenMatch();
    if (!match
        || launchservices::revealInFileViewer({ match->path }).action
            == launchservices::RevealResult::Action::NothingToReveal)
        beep();
}

// Dispatches the panel's item events. Option items write their setting straight away, so a later
// find or relink needs no look at the controls.
void itemAction(const xdwapparamrec& record)
{
    switch (record.item) {
    case searchItem::Name:
        // Return and Enter in the name field act as a click on Find; other keys need nothing here.
        if (record.data == XDE_KEYDOWN
            && (record.data2 == kReturnKey || record.data2 == kEnterKey)) {
            HandleClickOnFindButton();
            UpdateFindButtons();
        }
        break;
    case searchItem::Find:
        HandleClickOnFindButton();
        // The find updates the controls itself only when it has matches. This call covers the
        // empty result, where the commands for a match must be disabled.
        UpdateFindButtons();
        break;
    case searchItem::Scope:
        HandleVolumePopUpSelection();
        UpdateFindButtons();
        break;
    case searchItem::Found:
        UpdateFindButtons();
        break;
    case searchItem::Relink:
        relinkWithChosenMatch();
        break;
    case searchItem::Reveal:
        revealChosenMatch();
        break;
    case searchItem::Open:
        if (const findinfo* match = chosenMatch(); !match || FinderLaunch(1, &match->file) != noErr)
            beep();
        break;
    case searchItem::StopAfter: {
        const std::int32_t row = ItemValue(searchItem::StopAfter);
        // Both the row and the limit derived from it are stored: openPanel needs the row to show
        // the choice again, while the find reads only the limit.
        SetSearchSetting(PrefItem::stopAfterRow, row);
        SetSearchSetting(
            PrefItem::stopAfterLimit, std::int32_t(xtension::MaxMatchesOfStopAfterItem(row)));
        break;
    }
    case searchItem::Path:
        // Other events of the pop-up are ignored, so only a row really chosen acts on the match's
        // path.
        if (const findinfo* match = chosenMatch(); match && record.data == XDE_ROWCHOSEN)
            HandleFoundPathPopUpSelection(*match);
        break;
    case searchItem::Retain:
        SetSetting(PrefItem::searchRetainAttributes, MyIsBtnChecked(searchItem::Retain));
        break;
    case searchItem::EveryOccurrence:
        SetSetting(PrefItem::searchApplyToAll, MyIsBtnChecked(searchItem::EveryOccurrence));
        break;
    case searchItem::LookUp:
        SetSearchSetting(PrefItem::otherMissingSearch, ItemValue(searchItem::LookUp));
        break;
    case searchItem::Close: {
        // The panel buttons are the main dialog's, so that dialog is current while page 1's button
        // is handled.
        const CurrentDialog main(g_orvelladlgid);
        HandleClickOnPanelButton(kSearchPanelPage);
        break;
    }
    case searchItem::Subfolders:
        SetSearchSetting(PrefItem::otherMissingSubfolders, MyIsBtnChecked(searchItem::Subfolders));
        break;
    default:
        break;
    }
}

void createItems()
{
    for (const std::int16_t id : { searchItem::Name })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_EDITTEXT), 0, 0, 0);
    for (const std::int16_t id :
        { searchItem::Find, searchItem::Relink, searchItem::Reveal, searchItem::Open })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_BUTTON), 0, 0, 0);
    for (const std::int16_t id : { searchItem::Scope, searchItem::StopAfter, searchItem::LookUp })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_POPUP), 0, 0, 0);
    // The 3 agrees with the three texts SetOneFindListRow writes and the three column widths the
    // layout adjusts; change them together.
    Host<XTOp::xdCreateItem>(searchItem::Found, std::int32_t(XD_LIST), 3, 0, 0);
    Host<XTOp::xdCreateItem>(searchItem::Path, std::int32_t(XD_POPUP), 0, 0, 0);
    for (const std::int16_t id : { searchItem::Arrows, searchItem::Preview, searchItem::Icon })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_USERITEM), 0, 0, 0);
    Host<XTOp::xdCreateItem>(
        searchItem::Close, std::int32_t(XD_PICTUREBUTTON), kClosePicture, 0, 0);
    for (const std::int16_t id : { searchItem::Status, searchItem::StopAfterLabel,
             searchItem::PictureName, searchItem::MatchName, searchItem::PathLabel })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    for (const std::int16_t id :
        { searchItem::Retain, searchItem::EveryOccurrence, searchItem::Subfolders })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_CHECKBOX), 0, 0, 0);
}

// Row -1 addresses the titles. Column 0 is left to SetVolumeColumnTitle, since its title changes
// with the scope.
void setColumnTitles()
{
    xd_clst_setrowcoltext(
        searchItem::Found, -1, 1, LocalString::fromQString(QStringLiteral("Name")));
    xd_clst_setrowcoltext(
        searchItem::Found, -1, 2, LocalString::fromQString(QStringLiteral("Kind")));
}

// Brings the new panel in line with the settings. Each menu is loaded before its value is set, as
// the value is a row of that menu.
void openPanel()
{
    SetSearchControlColors();
    setColumnTitles();
    LoadMenuFromNib(searchItem::StopAfter, kStopAfterMenu, G_ResSpecRef);
    Host<XTOp::xdSetItemValue>(
        searchItem::StopAfter, std::int32_t(SearchSetting(PrefItem::stopAfterRow)));
    LoadMenuFromNib(searchItem::LookUp, kLookUpMenu, G_ResSpecRef);
    Host<XTOp::xdSetItemValue>(
        searchItem::LookUp, std::int32_t(SearchSetting(PrefItem::otherMissingSearch)));
    Host<XTOp::xdSetItemValue>(
        searchItem::Subfolders, SearchSetting(PrefItem::otherMissingSubfolders) ? 1 : 0);
    Hide1Control(searchItem::Arrows);
    GetMountedVolumes();
    LoadVolumesPopUp();
    UpdateFindButtons();
    Host<XTOp::xdSetItemValue>(
        searchItem::EveryOccurrence, Setting(PrefItem::searchApplyToAll) ? 1 : 0);
    Host<XTOp::xdSetItemValue>(
        searchItem::Retain, Setting(PrefItem::searchRetainAttributes) ? 1 : 0);
    // Comes after LoadVolumesPopUp, which may have put the stored scope back to row 0 when the
    // root folder is gone; an earlier call could leave the title Folder for a search of volumes.
    SetVolumeColumnTitle();
    // From here on the main dialog can reach the panel's layout and its control update through the
    // hooks of page 1.
    SetPanelHooks(kSearchPanelPage, { &RepositionSearchPanelControls, &UpdateFindButtons });
    RepositionSearchPanelControls();
}

} // namespace

// Works through the files in order, so those before a failing one stay opened.
OSErr FinderLaunch(std::int32_t count, const FSSpec* files)
{
    if (count <= 0 || !files)
        return paramErr;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::optional<QString> path = PathOfFSSpec(files[i]);
        // A specification that gives no path counts as a missing file, the same as a path where
        // nothing exists.
        if (!path || !QFileInfo::exists(*path))
            return fnfErr;
        if (!launchservices::openFileWithDefaultApplication(*path))
            return errAEEventNotHandled;
    }
    return noErr;
}

// Reads the picture selection from the main dialog and the match from the panel, then sets the
// controls by both. Relink needs one picture and one match; Reveal, Open and the path pop-up need
// just the match; the two relink options need just the picture.
void UpdateFindButtons()
{
    if (!G_SEARCHDIALOGID || !SettingsBit(kFirstPanelBit + kSearchPanelPage))
        return;
    std::int16_t selection = 0;
    std::int32_t pictureRow = -1;
    {
        // The block ends the main dialog's turn before SearchDialogScope makes the panel current.
        // The item numbers below mean the panel's items, so they must not be used with the main
        // dialog current.
        const CurrentDialog main(g_orvelladlgid);
        selection = GetListSelectionType();
        pictureRow = GetListFirstSelectionExtended();
    }
    const SearchDialogScope search;
    // Type 2 with a valid row counts as one picture, and the row test also keeps -1 from indexing
    // the display list. Type 0 is shown as no selection and the rest as a multiple one.
    const bool one = selection == 2 && pictureRow >= 0;
    if (one) {
        const picinfo& picture = PicLists<picinfo>().display[pictureRow];
        LocalString name;
        GetPictureAttributeString(kName, picture, name);
        SetStaticControlText(searchItem::PictureName, name.toQString());
        DrawPictPreviewInRelinkWap(picture.header.boxID);
        Enable1Control(searchItem::Retain);
        // A picture marked as having no disk file can still be relinked by itself, but the option
        // for every occurrence is turned off.
        if (picture[kDiskFile].value[0] == kNoDiskFile)
            Disable1Control(searchItem::EveryOccurrence);
        else
            Enable1Control(searchItem::EveryOccurrence);
    } else {
        Disable1Control(searchItem::Retain);
        Disable1Control(searchItem::EveryOccurrence);
        ErasePictPreviewInRelinkWap();
        SetStaticControlText(searchItem::PictureName,
            selection == 0 ? QStringLiteral("No Selection") : QStringLiteral("Multiple Selection"));
    }
    const findinfo* match = chosenMatch();
    if (!match) {
        EraseFoundFileIcon();
        for (const std::int16_t id : { searchItem::Relink, searchItem::Reveal, searchItem::Open,
                 searchItem::Path, searchItem::PathLabel })
            Disable1Control(id);
        SetStaticControlText(searchItem::MatchName, QStringLiteral("No Selection"));
        return;
    }
    if (one)
        Enable1Control(searchItem::Relink);
    else
        Disable1Control(searchItem::Relink);
    for (const std::int16_t id :
        { searchItem::Reveal, searchItem::Open, searchItem::Path, searchItem::PathLabel })
        Enable1Control(id);
    LoadFoundPathPopUp(*match);
    DisplayFoundFileInfoInRelingWap(*match);
}

// Searches by the typed name and returns when the search is over. The count goes to 0 before
// anything else, so chosenMatch refuses the rows of the previous search from that point on.
void HandleClickOnFindButton()
{
    const SearchDialogScope search;
    G_SEARCHTOTALMATCHES = 0;
    LocalString typed;
    xd_edt_get(searchItem::Name, &typed, 0, 0);
    const QString name = typed.toQString();
    if (name.isEmpty()) {
        beep();
        return;
    }
    EmptyList(searchItem::Found);
    Disable1Control(searchItem::Find);
    G_CHASINGARROWINDEX = 0;
    SetStaticControlText(searchItem::Status, QStringLiteral("Searching..."));
    // The search runs within this call, so the status text is drawn now; otherwise it might not
    // show before the work is done.
    Host<XTOp::xdDrawPending>();

    const std::vector<VolumeEntry> volumes = SearchVolumeEntries();
    const std::int32_t n = std::int32_t(volumes.size());
    const std::int32_t row = std::int32_t(Setting(PrefItem::selectedVolumeRow));
    // The first hook moves the arrows and the second adds a row for a match, so the list fills
    // while the search runs.
    SearchPanelHooks hooks { [] { AnimateChasingArrows(); }, &SetOneFindListRow };
    MissingPictureSearch find(name, std::int32_t(SearchSetting(PrefItem::stopAfterLimit)), hooks);
    if (row == rootFolderRow(n) && IsSearchRootFolderChosen()) {
        const QByteArray path = GetRootFolderPath().toUtf8();
        FSRef folder;
        // A stored folder that no longer resolves gives the alert and no search. Control still
        // runs on to the common end below, which enables Find again and writes the status.
        if (path.isEmpty()
            || FSPathMakeRef(reinterpret_cast<const UInt8*>(path.constData()), &folder, nullptr)
                != noErr) {
            const LocalString message
                = LocalString::fromQString(QStringLiteral("Invalid folder (-1204)."));
            DisplayHelpAlert(message, {});
            beep();
        } else {
            find.searchFolder(folder);
            DeleteChasingArrows();
        }
    } else {
        std::vector<VolumeEntry> searched;
        for (const std::int32_t k : VolumesOfScopeRow(row, n))
            searched.push_back(volumes[std::size_t(k)]);
        // One kind for each searched volume, in the same order, as the two vectors are passed side
        // by side. Volumes not reported as kCatalogSearch are walked.
        std::vector<VolumeSearchKind> kinds;
        for (const VolumeEntry& volume : searched)
            kinds.push_back(GetVolumeSearchType(volume.vRefNum) == kCatalogSearch
                    ? VolumeSearchKind::catalog
                    : VolumeSearchKind::walk);
        find.searchVolumes(searched, kinds);
    }
    if (G_SEARCHTOTALMATCHES == 0)
        beep();
    // Undoes the disabling above. A return added between the two would leave the panel without a
    // usable Find button.
    Enable1Control(searchItem::Find);
    DeleteChasingArrows();
    if (G_SEARCHTOTALMATCHES > 0) {
        // The first match is chosen for the user, and the update then enables its commands and
        // shows its icon and path.
        Host<XTOp::xdSetItemValue>(searchItem::Found, 0);
        UpdateFindButtons();
    }
    LocalString found;
    GETSTRING(found, kFoundTextIndex);
    QString status = found.toQString() + QString::number(G_SEARCHTOTALMATCHES);
    // The note is for a full match table, whose capacity is fixed, and not for the limit set in
    // the Stop After pop-up.
    if (FindInfoTableIsFull())
        status += QStringLiteral(" (stopped at %1)").arg(kFindInfoCapacity);
    SetStaticControlText(searchItem::Status, status);
    Host<XTOp::xdDrawPending>();
}

// The procedure record is static, so it is built at the first call and stays valid between the
// host's calls. It carries the addresses of the panel's id and window variables, not their values.
XTError SearchWap(void* cbparam)
{
    static const PanelDialogProc proc { kSearchDialog, &G_SEARCHDIALOGID, &G_SEARCHWINDOWPTR,
        createItems, openPanel, itemAction, nullptr };
    return RunPanelDialogProc(proc, cbparam);
}

} // namespace carbon::v5
