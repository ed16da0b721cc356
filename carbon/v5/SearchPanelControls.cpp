/*
 * Keeps the search panel's identity and supplies its shared controls: the scope pop-up, the arrows
 * and the switch of the host's current dialog. The item calls name no dialog, so callers make the
 * panel current first, usually with SearchDialogScope. The scope is stored as a menu row, which
 * ties the order of the menu's rows to rootFolderRow and to the code that reads the setting.
 */
#include "carbon/v5/SearchPanelControls.h"

#include "browser/core/ListRoutines.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/FindInfo.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MissingPictureSearch.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/SearchVolumes.h"
#include "carbon/common/XDItemStates.h"
#include "platform/carbon/MenuManager.h"

#include <QMenu>

namespace carbon::v5 {

std::int32_t G_SEARCHDIALOGID = 0;
XTWindowRef G_SEARCHWINDOWPTR = nullptr;

namespace {

using xtkit::XTOp;

constexpr std::int16_t kScopeMenu = 25212;
constexpr std::int16_t kAllVolumesString = 66;

} // namespace

void LoadIndexedVolumesPopUp(std::int16_t item, std::int16_t allVolumesString)
{
    const std::vector<VolumeEntry> volumes = SearchVolumeEntries();
    MenuRef loaded = nullptr;
    // Without the menu, the pop-up and the stored row stay as they were.
    if (Host<XTOp::xrmLoadMenu>(G_ResSpecRef, kScopeMenu, &loaded) != XT_NOERR || !loaded)
        return;
    QMenu& menu = *QMenuOfMenuRef(loaded);
    LocalString all;
    GETSTRING(all, allVolumesString);
    if (!menu.actions().isEmpty())
        menu.actions().first()->setText(all.toQString());
    for (const VolumeEntry& volume : volumes)
        menu.addAction(volume.name);
    // The host gets the menu before this function's reference is released.
    Host<XTOp::xdSetPopupMenu>(item, loaded);
    ReleaseMenu(loaded);
    const std::int32_t row
        = OpeningVolumeRow(Setting(PrefItem::selectedVolumeRow), std::int32_t(volumes.size()));
    // The corrected row is stored as well as shown, so a find uses the scope the user sees.
    SetSetting(PrefItem::selectedVolumeRow, row);
    Host<XTOp::xdSetItemValue>(item, row);
}

// With 2 volumes, rows 0 and 1 come from the loaded menu, 2 and 3 are the volumes, 4 is the
// separator, 5 the folder and 6 the command to choose one. Separators count as rows.
std::int32_t rootFolderRow(std::int32_t volumes)
{
    return volumes + 3;
}

// The previous dialog is noted even when there is no panel, so the destructor can restore it in
// either case. Nested scopes unwind in order.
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

void DrawChasingArrowsFrame(std::int16_t item)
{
    Host<XTOp::xdDrawItemImage>(item, XTImageRef(nullptr), nullptr);
    Enable1Control(item);
    // The index moves on with each frame; a find sets it back to 0 before it starts.
    Host<XTOp::xdDrawChasingArrows>(item, G_CHASINGARROWINDEX++);
    Host<XTOp::xdDrawItem>(item);
    Host<XTOp::xdDrawPending>();
}

void EraseChasingArrows(std::int16_t item)
{
    Host<XTOp::xdDrawItemImage>(item, XTImageRef(nullptr), nullptr);
    Hide1Control(item);
}

void AnimateChasingArrows()
{
    if (G_SEARCHDIALOGID)
        DrawChasingArrowsFrame(searchItem::Arrows);
}

void DeleteChasingArrows()
{
    if (G_SEARCHDIALOGID)
        EraseChasingArrows(searchItem::Arrows);
}

void LoadVolumesPopUp()
{
    if (SearchesVolumesByIndex()) {
        LoadIndexedVolumesPopUp(searchItem::Scope, kAllVolumesString);
        return;
    }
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
        // A root folder that is gone, is no folder or lies in the Trash is dropped, and the scope
        // returns to row 0 before the menu is built from these settings.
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
    Host<XTOp::xdSetPopupMenu>(searchItem::Scope, loaded);
    ReleaseMenu(loaded);
    std::int32_t row = std::int32_t(Setting(PrefItem::selectedVolumeRow));
    // Rows that are no scope fall back to 0. With 2 volumes, 4 (the separator), 6 (the command)
    // and above are refused, while 5 passes here and is kept only if a folder is chosen.
    if (row != rootFolderRow(n) && row >= n + 2)
        row = 0;
    if (row == rootFolderRow(n) && !IsSearchRootFolderChosen())
        row = 0;
    SetSetting(PrefItem::selectedVolumeRow, row);
    Host<XTOp::xdSetItemValue>(searchItem::Scope, row);
}

} // namespace carbon::v5
