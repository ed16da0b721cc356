#include "carbon/v5/SearchPanelControls.h"

#include "browser/core/ListRoutines.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/FindInfo.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/MainDialogState.h"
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

// The volumes read by index: all volumes, a separator and the names; a stored choice of the
// separator or past the names is all volumes.
void loadIndexedVolumesPopUp(const std::vector<VolumeEntry>& volumes)
{
    MenuRef loaded = nullptr;
    if (Host<XTOp::xrmLoadMenu>(G_ResSpecRef, kScopeMenu, &loaded) != XT_NOERR || !loaded)
        return;
    QMenu& menu = *QMenuOfMenuRef(loaded);
    LocalString all;
    GETSTRING(all, kAllVolumesString);
    if (!menu.actions().isEmpty())
        menu.actions().first()->setText(all.toQString());
    for (const VolumeEntry& volume : volumes)
        menu.addAction(volume.name);
    Host<XTOp::xdSetPopupMenu>(searchItem::Scope, loaded);
    ReleaseMenu(loaded);
    std::int32_t row = std::int32_t(Setting(PrefItem::selectedVolumeRow));
    if (row == 1 || row >= std::int32_t(volumes.size()) + 2)
        row = 0;
    SetSetting(PrefItem::selectedVolumeRow, row);
    Host<XTOp::xdSetItemValue>(searchItem::Scope, row);
}

} // namespace

std::int32_t rootFolderRow(std::int32_t volumes)
{
    return volumes + 3;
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
    Host<XTOp::xdDrawItemImage>(searchItem::Arrows, XTImageRef(nullptr), nullptr);
    Enable1Control(searchItem::Arrows);
    Host<XTOp::xdDrawChasingArrows>(searchItem::Arrows, G_CHASINGARROWINDEX++);
    Host<XTOp::xdDrawItem>(searchItem::Arrows);
    Host<XTOp::xdDrawPending>();
}

void DeleteChasingArrows()
{
    if (!G_SEARCHDIALOGID)
        return;
    Host<XTOp::xdDrawItemImage>(searchItem::Arrows, XTImageRef(nullptr), nullptr);
    Hide1Control(searchItem::Arrows);
}

void LoadVolumesPopUp()
{
    const std::vector<VolumeEntry> volumes = SearchVolumeEntries();
    if (SearchesVolumesByIndex()) {
        loadIndexedVolumesPopUp(volumes);
        return;
    }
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
    Host<XTOp::xdSetPopupMenu>(searchItem::Scope, loaded);
    ReleaseMenu(loaded);
    std::int32_t row = std::int32_t(Setting(PrefItem::selectedVolumeRow));
    if (row != rootFolderRow(n) && row >= n + 2)
        row = 0;
    if (row == rootFolderRow(n) && !IsSearchRootFolderChosen())
        row = 0;
    SetSetting(PrefItem::selectedVolumeRow, row);
    Host<XTOp::xdSetItemValue>(searchItem::Scope, row);
}

} // namespace carbon::v5
