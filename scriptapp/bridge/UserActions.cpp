/*
 * Routes each action code to its handler. HandleFindAction is offered the code first, and what it
 * declines goes through one switch, where a case that breaks ends in refresh() and a case that
 * returns skips it. Update, link and move actions run inside RunLinkAction, and those that need a
 * folder ask for it there before their handler is called. The reveal actions work on the first
 * selected display record and do nothing without one.
 */
#include "scriptapp/bridge/UserActions.h"

#include "carbon/common/files/FinderReveal.h"
#include "platform/appkit/AlertService.h"
#include "platform/filemanager/FSSpecs.h"
#include "scriptapp/bridge/LinkActions.h"
#include "scriptapp/bridge/MoveActions.h"
#include "scriptapp/bridge/OpenWithActions.h"
#include "scriptapp/bridge/PanelActions.h"
#include "scriptapp/bridge/PictureRename.h"
#include "scriptapp/bridge/SelectPopUp.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/search/FindActions.h"
#include "scriptapp/search/FindButtons.h"
#include "scriptapp/window/ButtonStatus.h"
#include "scriptapp/window/InformationPanel.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/PictureTable.h"

#include <QDir>
#include <QStringList>

namespace scriptapp {
namespace {

void refresh()
{
    UpdateButtonStatus();
    UpdateFindButtons();
    SetPictureCountAndSelectedTextField();
}

std::optional<picinfo> firstSelectedRecord()
{
    SInt32 row = -1;
    GetListFirstSelectionExtended(row);
    // Row 0 is a valid selection; only a negative row means there is none.
    if (row < 0)
        return std::nullopt;
    return G_DISPLAYPICLIST.record(row);
}

bool reveal(const QString& path)
{
    FSSpec spec;
    return FSSpecForPath(path, &spec) == noErr && MyRevealFolder(spec);
}

// 519, item 1: the first selected picture's file, unless it has none that can be reached.
void revealFirstSelectedPicture()
{
    const std::optional<picinfo> record = firstSelectedRecord();
    if (!record)
        return;
    const SInt32 status = SInt32(record->cells[kCellStatus].value);
    // The tests run left to right, so the file is looked up only when the record does not already
    // rule it out. A reveal that fails beeps as well.
    if (status == kStatusMissing || status == kStatusEmbedded || status == kStatusNoDiskFile
        || record->cells[kCellSize].state == kAttributeError || !reveal(record->posixPath))
        EngineBeep();
}

void revealPathPopUpItem(SInt32 p1, SInt32 p2)
{
    const std::optional<picinfo> record = firstSelectedRecord();
    if (!record)
        return;
    const std::optional<QString> path = PathPopUpItemPath(record->posixPath, p1, p2);
    if (!path || !reveal(*path))
        EngineBeep();
}

// The folder of a link (524, 3) or move (525) item; nothing when the user cancels or the item
// takes none.
std::optional<QString> chooseFolder(SInt32 code, SInt32 p1)
{
    // An item gets a folder panel only through an entry here. For a pair of code and p1 that is
    // not listed, chooseFolder returns nothing without asking, and the action then does nothing.
    static const struct {
        SInt32 code;
        SInt32 p1;
        const char* message;
    } kMessages[] = {
        { kActionLinkPopDown, 3, "Choose a folder to link the selected pictures:" },
        { kActionMovePopDown, kMoveFiles,
            "Choose a folder to move the selected pictures and relink:" },
        { kActionMovePopDown, kCopyFiles,
            "Choose a folder to copy the selected pictures and relink:" },
        { kActionMovePopDown, kCollectFiles,
            "Choose a folder to collect the selected pictures without relinking:" },
    };
    for (const auto& item : kMessages) {
        if (item.code != code || item.p1 != p1)
            continue;
        appkit::PanelRequest request;
        request.kind = appkit::PanelRequest::Kind::OpenFolder;
        request.chooser = QStringLiteral("picture folder");
        request.message = QString::fromUtf8(item.message);
        const QStringList chosen = RunEnginePanel(request);
        // An empty list means the panel was cancelled; the callers then leave their handler
        // uncalled.
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen.first();
    }
    return std::nullopt;
}

void runLinkPopDownItem(SInt32 p1)
{
    switch (p1) {
    case 0: {
        SInt32 row = -1;
        GetListFirstSelectionExtended(row);
        if (row >= 0) {
            const picinfo record = G_DISPLAYPICLIST.record(row);
            HandleReplacePicture(row, record);
        }
        break;
    }
    case 2:
        HandleEmbedSelectedPictures();
        break;
    case 3:
        if (const std::optional<QString> folder = chooseFolder(kActionLinkPopDown, p1))
            HandleLinkSelectedPicturesToFolder(*folder);
        break;
    default:
        break;
    }
}

} // namespace

std::optional<QString> PathPopUpItemPath(const char* posixPath, SInt32 p1, SInt32 p2)
{
    // The components come from the POSIX path: the HFS path may be cut at 255 bytes.
    QString path = QString::fromUtf8(posixPath);
    // An empty path, or one that is not absolute, names no item either. Valid positions run from
    // 0, the file itself, to p2 - 1.
    if (p1 < 0 || p1 >= p2 || !path.startsWith(u'/'))
        return std::nullopt;
    // Each pass takes off one component by text alone, without touching the disk. For
    // "/Volumes/Work/a.tif", p1 = 1 gives "/Volumes/Work" and p1 = 2 gives "/Volumes". For
    // "/a.tif", p1 = 1 gives "/", and p1 = 2 gives nothing because no component is left.
    for (SInt32 level = 0; level < p1; ++level) {
        if (path == QLatin1String("/"))
            return std::nullopt;
        path = QDir::cleanPath(path + QLatin1String("/.."));
    }
    return path;
}

void HandleUserActionInCheckButton(SInt32 code, SInt32 value)
{
    const UInt8 bit = code == kActionShowMasterPages ? kShowMasterPagesBit
        : code == kActionShowDuplicates              ? kShowDuplicatesBit
                                                     : 0;
    // Any code other than the two check boxes' has no bit, and returns before the selection or the
    // table is touched.
    if (!bit)
        return;
    UInt8 flags = G_CURDLGSETTINGS.flags();
    // Only the one bit changes. With flags 5 and bit 4, value 1 keeps 5 and any other value gives
    // 1.
    flags = value == 1 ? UInt8(flags | bit) : UInt8(flags & ~bit);
    G_CURDLGSETTINGS.setFlags(flags);
    // The records' flags go with the table's: a record left selected (InDesign's selection at
    // the load among them) would count and act as selected on a row not shown selected.
    DeselectAllListRows();
    // The display list is built again from the new flags before the table is redrawn from it, and
    // the count comes last so that it describes the new rows.
    BuildSortedDisplayPictureList();
    ForceRebuildOfWapList();
    SetPictureCountAndSelectedTextField();
}

void HandleUserAction(SInt32 code, SInt32 p1, SInt32 p2)
{
    // The search's: 512, 514 to 517.
    if (HandleFindAction(code, p1)) {
        refresh();
        return;
    }
    switch (code) {
    case 1:
        return;
    case kActionDoubleClickOption:
        // Only a preference changes, so there is nothing in the window to refresh.
        G_USERPREFS.setDoubleClickOption(p1);
        return;
    case kActionCustomColumn:
        KeepingTheSelection([p1] { HandleCustomColumnPopUpSelection(p1); });
        break;
    case kActionShowMasterPages:
    case kActionShowDuplicates:
        HandleUserActionInCheckButton(code, p1);
        break;
    case kActionSelectPopDown:
        HandleSelectPopUpMenuSelection(p1);
        break;
    case kActionRevealPopDown:
        if (p1 == 1)
            revealFirstSelectedPicture();
        break;
    case kActionOpenWithPopDown:
        HandleEditWithPopUpSelection(p1);
        break;
    case kActionAllowRenaming:
        G_USERPREFS.setAllowsRenaming(p1 == 1);
        // Shown again after the preference is stored, so the panel is drawn under the new setting.
        DisplaySelectedRowInLeftPlacard();
        return;
    case kActionUpdatePopDown:
        // Only 2 updates all modified pictures; any other number updates the selected ones.
        RunLinkAction(p1 == 2 ? HandleUpdateAllModified : HandleUpdateSelectedPictures);
        break;
    case kActionLinkPopDown:
        RunLinkAction([p1] { runLinkPopDownItem(p1); });
        break;
    case kActionMovePopDown:
        RunLinkAction([p1] {
            // p1 serves twice: it picks the panel's message and then tells the handler which kind
            // of move to make.
            if (const std::optional<QString> folder = chooseFolder(kActionMovePopDown, p1))
                HandleMoveSelectedPictures(p1, *folder);
        });
        break;
    case kActionPathPopUp:
        revealPathPopUpItem(p1, p2);
        return;
    case kActionNameField:
        KeepingTheSelection(HandlePicNameEditFieldLostFocus);
        return;
    case kActionPrintStatus:
        KeepingTheSelection([p1] { HandlePrintStatusPopUpSelection(p1); });
        return;
    case kActionDimensionsUnit:
        // Stored before the panel and the table are drawn again, since both redraws are there to
        // show the new unit.
        G_USERPREFS.setDimensionsUnit(p1);
        DisplaySelectedRowInLeftPlacard();
        KeepingTheSelection([] { ForceRebuildOfWapList(); });
        return;
    default:
        break;
    }
    // Unknown codes also end here: they run no handler, but the buttons and the count are still
    // brought up to date.
    refresh();
}

} // namespace scriptapp
