#include "carbon/v5/SearchPanel.h"

#include "browser/core/ListRoutines.h"
#include "browser/files/FileManagerRoutines.h"
#include "carbon/common/Alerts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MissingPictureSearch.h"
#include "carbon/common/PanelArea.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SearchVolumes.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v5/AttributeTexts.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/RelinkPicture.h"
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

std::int32_t G_SEARCHDIALOGID = 0;
XTWindowRef G_SEARCHWINDOWPTR = nullptr;

namespace {

using xtkit::XTOp;

constexpr std::int16_t kSearchDialog = 25211;
constexpr std::int16_t kStopAfterMenu = 25203;
constexpr std::int16_t kLookUpMenu = 25211;
constexpr std::int16_t kScopeMenu = 25212;
constexpr std::int32_t kClosePicture = 25214;
constexpr int kSearchPanelPage = 1;
constexpr std::int16_t kFoundTextIndex = 47;

namespace item {
enum : std::int16_t {
    Name = 2,
    Find = 3,
    Scope = 5,
    Found = 6,
    Arrows = 11,
    Relink = 13,
    Reveal = 14,
    Open = 15,
    StopAfterLabel = 16,
    StopAfter = 17,
    Status = 19,
    PictureName = 23,
    MatchName = 26,
    Retain = 27,
    EveryOccurrence = 28,
    Close = 30,
    LookUp = 39,
    Subfolders = 40,
};
} // namespace item

constexpr std::int32_t kReturnKey = 36;
constexpr std::int32_t kEnterKey = 76;

void beep()
{
    appkit::alertService().beep();
}

std::int32_t itemValue(std::int16_t id)
{
    std::int32_t value = -1;
    Host<XTOp::xdItemValue>(id, &value);
    return value;
}

// The root-folder row of a table of n volumes, and the row that asks for one.
std::int32_t rootFolderRow(std::int32_t volumes)
{
    return volumes + 3;
}

QString kindOf(const findinfo& found)
{
    QString kind;
    if (const auto item = MDItemCreate(found.path))
        kind = MDItemCopyAttribute(item, kMDItemKind).toString();
    if (kind.isEmpty())
        kind = LSCopyKindStringForPath(found.path);
    if (kind.isEmpty()) {
        const OSType type = found.finderInfo.fdType;
        const char bytes[4] = { char(type >> 24), char(type >> 16), char(type >> 8), char(type) };
        const bool same = bytes[0] == bytes[1] && bytes[1] == bytes[2] && bytes[2] == bytes[3];
        kind = same ? QStringLiteral("Unknown") : QString::fromLatin1(bytes, 4);
    }
    return kind;
}

void SetOneFindListRow(std::int32_t row)
{
    const findinfo& found = G_FINDINFO[std::size_t(row)];
    Host<XTOp::xdInsertRow>(item::Found, row);
    const QString texts[3] = { found.volume.name, found.file.itemName(), kindOf(found) };
    for (std::int32_t column = 0; column < 3; ++column)
        xd_clst_setrowcoltext(item::Found, row, column, LocalString::fromQString(texts[column]));
}

void SetVolumeColumnTitle()
{
    const bool folder = Setting(PrefItem::selectedVolumeRow)
        == rootFolderRow(std::int32_t(Setting(PrefItem::volumeCount)));
    xd_clst_setrowcoltext(item::Found, -1, 0,
        LocalString::fromQString(folder ? QStringLiteral("Folder") : QStringLiteral("Volume")));
}

void HandleVolumePopUpSelection()
{
    const std::int32_t previous = std::int32_t(Setting(PrefItem::selectedVolumeRow));
    const std::int32_t row = itemValue(item::Scope);
    const std::int32_t volumes = std::int32_t(Setting(PrefItem::volumeCount));
    SetSetting(PrefItem::selectedVolumeRow, row);
    if (row == rootFolderRow(volumes) + 1) {
        const QString folder = QFileDialog::getExistingDirectory(
            nullptr, QStringLiteral("Choose a folder to start the search:"));
        FSSpec spec;
        if (folder.isEmpty() || FSSpecForPath(folder, &spec) != noErr
            || !StorePrefFileSpec(DialogSettings(), PrefItem::searchRootFolder, spec)) {
            SetSetting(PrefItem::selectedVolumeRow, previous);
            Host<XTOp::xdSetItemValue>(item::Scope, previous);
            return;
        }
        SetSetting(PrefItem::searchRootChosen, 1);
        SetSetting(PrefItem::selectedVolumeRow, rootFolderRow(volumes));
        LoadVolumesPopUp();
    }
    UpdateFindButtons();
    SetVolumeColumnTitle();
}

void relinkWithChosenMatch()
{
    const std::int32_t row = itemValue(item::Found);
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
    HandleRelinkPicture(reference, Setting(PrefItem::searchRetainAttributes) != 0,
        Setting(PrefItem::searchApplyToAll) != 0);
}

const findinfo* chosenMatch()
{
    const std::int32_t row = itemValue(item::Found);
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

void itemAction(const xdwapparamrec& record)
{
    switch (record.item) {
    case item::Name:
        if (record.data == kReturnKey || record.data == kEnterKey)
            HandleClickOnFindButton();
        break;
    case item::Find:
        HandleClickOnFindButton();
        UpdateFindButtons();
        break;
    case item::Scope:
        HandleVolumePopUpSelection();
        UpdateFindButtons();
        break;
    case item::Found:
        UpdateFindButtons();
        break;
    case item::Relink:
        relinkWithChosenMatch();
        break;
    case item::Reveal:
        revealChosenMatch();
        break;
    case item::Open:
        if (const findinfo* match = chosenMatch(); !match || FinderLaunch(1, &match->file) != noErr)
            beep();
        break;
    case item::StopAfter: {
        const std::int32_t row = itemValue(item::StopAfter);
        SetSearchSetting(PrefItem::stopAfterRow, row);
        SetSearchSetting(PrefItem::stopAfterLimit, MatchLimitOfStopAfterRow(row));
        break;
    }
    case item::Retain:
        SetSetting(PrefItem::searchRetainAttributes, MyIsBtnChecked(item::Retain));
        break;
    case item::EveryOccurrence:
        SetSetting(PrefItem::searchApplyToAll, MyIsBtnChecked(item::EveryOccurrence));
        break;
    case item::LookUp:
        SetSearchSetting(PrefItem::otherMissingSearch, itemValue(item::LookUp));
        break;
    case item::Close: {
        const CurrentDialog main(g_orvelladlgid);
        HandleClickOnPanelButton(kSearchPanelPage);
        break;
    }
    case item::Subfolders:
        SetSearchSetting(PrefItem::otherMissingSubfolders, MyIsBtnChecked(item::Subfolders));
        break;
    default:
        break;
    }
}

void createItems()
{
    for (const std::int16_t id : { item::Name })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_EDITTEXT), 0, 0, 0);
    for (const std::int16_t id : { item::Find, item::Relink, item::Reveal, item::Open })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_BUTTON), 0, 0, 0);
    for (const std::int16_t id : { item::Scope, item::StopAfter, item::LookUp })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_POPUP), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::Found, std::int32_t(XD_LIST), 3, 0, 0);
    Host<XTOp::xdCreateItem>(item::Arrows, std::int32_t(XD_USERITEM), 0, 0, 0);
    Host<XTOp::xdCreateItem>(item::Close, std::int32_t(XD_PICTUREBUTTON), kClosePicture, 0, 0);
    for (const std::int16_t id :
        { item::Status, item::StopAfterLabel, item::PictureName, item::MatchName })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_STATICTEXT), 0, 0, 0);
    for (const std::int16_t id : { item::Retain, item::EveryOccurrence, item::Subfolders })
        Host<XTOp::xdCreateItem>(id, std::int32_t(XD_CHECKBOX), 0, 0, 0);
}

void setColumnTitles()
{
    xd_clst_setrowcoltext(item::Found, -1, 1, LocalString::fromQString(QStringLiteral("Name")));
    xd_clst_setrowcoltext(item::Found, -1, 2, LocalString::fromQString(QStringLiteral("Kind")));
}

void openPanel()
{
    setColumnTitles();
    LoadMenuFromNib(item::StopAfter, kStopAfterMenu, G_ResSpecRef);
    Host<XTOp::xdSetItemValue>(
        item::StopAfter, std::int32_t(SearchSetting(PrefItem::stopAfterRow)));
    LoadMenuFromNib(item::LookUp, kLookUpMenu, G_ResSpecRef);
    Host<XTOp::xdSetItemValue>(
        item::LookUp, std::int32_t(SearchSetting(PrefItem::otherMissingSearch)));
    Host<XTOp::xdSetItemValue>(
        item::Subfolders, SearchSetting(PrefItem::otherMissingSubfolders) ? 1 : 0);
    Hide1Control(item::Arrows);
    GetMountedVolumes();
    LoadVolumesPopUp();
    UpdateFindButtons();
    Host<XTOp::xdSetItemValue>(item::EveryOccurrence, Setting(PrefItem::searchApplyToAll) ? 1 : 0);
    Host<XTOp::xdSetItemValue>(item::Retain, Setting(PrefItem::searchRetainAttributes) ? 1 : 0);
    SetVolumeColumnTitle();
}

} // namespace

OSErr FinderLaunch(std::int32_t count, const FSSpec* files)
{
    if (count <= 0 || !files)
        return paramErr;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::optional<QString> path = PathOfFSSpec(files[i]);
        if (!path || !QFileInfo::exists(*path))
            return fnfErr;
        if (!launchservices::openFileWithDefaultApplication(*path))
            return errAEEventNotHandled;
    }
    return noErr;
}

SearchDialogScope::SearchDialogScope()
{
    Host<XTOp::xdCurrentDialog>(&previous_);
    if (G_SEARCHDIALOGID)
        Host<XTOp::xdSetCurrentDialog>(G_SEARCHDIALOGID);
}

SearchDialogScope::~SearchDialogScope()
{
    Host<XTOp::xdSetCurrentDialog>(previous_);
}

void AnimateChasingArrows()
{
    if (!G_SEARCHDIALOGID)
        return;
    Enable1Control(item::Arrows);
    Host<XTOp::xdSetItemValue>(item::Arrows, G_CHASINGARROWINDEX++);
    Host<XTOp::xdDrawItem>(item::Arrows);
    Host<XTOp::xdDrawPending>();
}

void DeleteChasingArrows()
{
    if (G_SEARCHDIALOGID)
        Hide1Control(item::Arrows);
}

void LoadVolumesPopUp()
{
    const std::vector<VolumeEntry> volumes = SearchVolumeEntries();
    const std::int32_t n = std::int32_t(volumes.size());
    if (IsSearchRootFolderChosen()) {
        const FSSpec root = DialogSettings().fileSpec(PrefItem::searchRootFolder);
        const std::optional<QString> path = PathOfFSSpec(root);
        Boolean isFolder = false;
        FSRef ref;
        const QByteArray bytes = path.value_or(QString()).toUtf8();
        const bool exists = path
            && FSPathMakeRef(reinterpret_cast<const UInt8*>(bytes.constData()), &ref, &isFolder)
                == noErr
            && isFolder;
        if (!exists || IsFileOnTrash(root.vRefNum, root.parID)) {
            SetSetting(PrefItem::searchRootChosen, 0);
            SetSetting(PrefItem::selectedVolumeRow, 0);
        }
    }
    // The host's menu of the first two rows, completed here.
    MenuRef loaded = nullptr;
    if (Host<XTOp::xrmLoadMenu>(G_ResSpecRef, kScopeMenu, &loaded) != XT_NOERR || !loaded)
        return;
    QMenu& menu = *QMenuOfMenuRef(loaded);
    for (const VolumeEntry& volume : volumes)
        menu.addAction(volume.name);
    menu.addSeparator();
    QAction* root = menu.addAction(IsSearchRootFolderChosen()
            ? DialogSettings().fileSpec(PrefItem::searchRootFolder).itemName()
            : QStringLiteral("[No folder]"));
    root->setEnabled(IsSearchRootFolderChosen());
    menu.addAction(QStringLiteral("Select Root Folder..."));
    Host<XTOp::xdSetPopupMenu>(item::Scope, loaded);
    ReleaseMenu(loaded);
    std::int32_t row = std::int32_t(Setting(PrefItem::selectedVolumeRow));
    if (row != rootFolderRow(n) && row >= n + 2)
        row = 0;
    if (row == rootFolderRow(n) && !IsSearchRootFolderChosen())
        row = 0;
    SetSetting(PrefItem::selectedVolumeRow, row);
    Host<XTOp::xdSetItemValue>(item::Scope, row);
}

void UpdateFindButtons()
{
    if (!G_SEARCHDIALOGID)
        return;
    std::int16_t selection = 0;
    std::int32_t pictureRow = -1;
    {
        const CurrentDialog main(g_orvelladlgid);
        selection = GetListSelectionType();
        pictureRow = GetListFirstSelectionExtended();
    }
    const SearchDialogScope search;
    const bool one = selection == 2 && pictureRow >= 0;
    if (one) {
        const picinfo& picture = PicLists<picinfo>().display[pictureRow];
        LocalString name;
        GetPictureAttributeString(kName, picture, name);
        SetStaticControlText(item::PictureName, name.toQString());
        Enable1Control(item::Retain);
        if (picture[kDiskFile].value[0] == kNoDiskFile)
            Disable1Control(item::EveryOccurrence);
        else
            Enable1Control(item::EveryOccurrence);
    } else {
        Disable1Control(item::Retain);
        Disable1Control(item::EveryOccurrence);
        SetStaticControlText(item::PictureName,
            selection == 0 ? QStringLiteral("No Selection") : QStringLiteral("Multiple Selection"));
    }
    const std::int32_t match = itemValue(item::Found);
    if (match < 0 || match >= G_SEARCHTOTALMATCHES) {
        for (const std::int16_t id : { item::Relink, item::Reveal, item::Open })
            Disable1Control(id);
        SetStaticControlText(item::MatchName, QStringLiteral("No Selection"));
        return;
    }
    if (one)
        Enable1Control(item::Relink);
    else
        Disable1Control(item::Relink);
    Enable1Control(item::Reveal);
    Enable1Control(item::Open);
    SetStaticControlText(item::MatchName, G_FINDINFO[std::size_t(match)].file.itemName());
}

void HandleClickOnFindButton()
{
    const SearchDialogScope search;
    G_SEARCHTOTALMATCHES = 0;
    LocalString typed;
    xd_edt_get(item::Name, &typed, 0, 0);
    const QString name = typed.toQString();
    if (name.isEmpty()) {
        beep();
        return;
    }
    EmptyList(item::Found);
    Disable1Control(item::Find);
    G_CHASINGARROWINDEX = 0;
    SetStaticControlText(item::Status, QStringLiteral("Searching..."));
    Host<XTOp::xdDrawPending>();

    const std::vector<VolumeEntry> volumes = SearchVolumeEntries();
    const std::int32_t n = std::int32_t(volumes.size());
    const std::int32_t row = std::int32_t(Setting(PrefItem::selectedVolumeRow));
    SearchPanelHooks hooks { [] { AnimateChasingArrows(); }, &SetOneFindListRow };
    MissingPictureSearch find(name, std::int32_t(SearchSetting(PrefItem::stopAfterLimit)), hooks);
    if (row == rootFolderRow(n) && IsSearchRootFolderChosen()) {
        const QByteArray path = GetRootFolderPath().toUtf8();
        FSRef folder;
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
        std::vector<VolumeSearchKind> kinds;
        for (const VolumeEntry& volume : searched)
            kinds.push_back(GetVolumeSearchType(volume.vRefNum) == kCatalogSearch
                    ? VolumeSearchKind::catalog
                    : VolumeSearchKind::walk);
        find.searchVolumes(searched, kinds);
    }
    if (G_SEARCHTOTALMATCHES == 0)
        beep();
    Enable1Control(item::Find);
    DeleteChasingArrows();
    if (G_SEARCHTOTALMATCHES > 0) {
        Host<XTOp::xdSetItemValue>(item::Found, 0);
        UpdateFindButtons();
    }
    LocalString found;
    GETSTRING(found, kFoundTextIndex);
    QString status = found.toQString() + QString::number(G_SEARCHTOTALMATCHES);
    if (FindInfoTableIsFull())
        status += QStringLiteral(" (stopped at %1)").arg(kFindInfoCapacity);
    SetStaticControlText(item::Status, status);
    Host<XTOp::xdDrawPending>();
}

XTError SearchWap(void* cbparam)
{
    auto* record = static_cast<xdwapparamrec*>(cbparam);
    switch (record->message) {
    case XDM_DEFINE:
        Host<XTOp::xdSetDialogResource>(G_ResSpecRef, kSearchDialog);
        record->result = 1;
        break;
    case XDM_DIALOGID:
        Host<XTOp::xdCurrentDialog>(&G_SEARCHDIALOGID);
        Host<XTOp::xdDialogWindow>(G_SEARCHDIALOGID, &G_SEARCHWINDOWPTR);
        break;
    case XDM_CREATEITEMS:
        createItems();
        record->result = 1;
        break;
    case XDM_OPEN:
        openPanel();
        record->result = 1;
        break;
    case XDM_ITEMACTION:
        itemAction(*record);
        break;
    case XDM_CLOSING:
        G_SEARCHDIALOGID = 0;
        G_SEARCHWINDOWPTR = nullptr;
        break;
    default:
        break;
    }
    return XT_NOERR;
}

} // namespace carbon::v5
