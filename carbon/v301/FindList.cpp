/*
 * Runs a file search from the main dialog and lets the user act on its matches. A Find clears the
 * stored count, G_SEARCHTOTALMATCHES and the list, then MissingPictureSearch reports matches
 * through a hook that stores the new count and appends a row. List row n stands for G_FINDINFO[n],
 * so the two have to be emptied and filled in step. Later actions reach a match through matchAt,
 * which checks the row against the matches in use. HandleFindListItemAction dispatches the
 * dialog's events and then refreshes the buttons.
 */
#include "carbon/v301/FindList.h"

#include "browser/files/FileManagerRoutines.h"
#include "carbon/common/AttributeTexts.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/MetaLists.h"
#include "carbon/common/MissingPictureSearch.h"
#include "carbon/common/SearchVolumes.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/common/files/FinderReveal.h"
#include "carbon/v301/FindListRules.h"
#include "carbon/v301/MainDialogItems.h"
#include "carbon/v5/SearchPanel.h"
#include "carbon/v5/SearchPanelControls.h"
#include "carbon/v5/SearchPanelViews.h"
#include "platform/appkit/AlertService.h"
#include "platform/carbon/MenuManager.h"
#include "platform/carbon/WindowManager.h"
#include "platform/spotlight/MDItem.h"
#include "platform/spotlight/MDItemAttributes.h"

#include <QMenu>
#include <QWidget>

#include <array>

namespace carbon::v301 {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kSearchingString = 56;
constexpr std::int16_t kSearchingEndString = 57;
constexpr std::int16_t kFoundString = 58;
constexpr std::int16_t kErrorsString = 59;
constexpr std::int16_t kAllVolumesString = 90;
constexpr std::int16_t kPathMarkIcon = 25300;
constexpr std::int16_t kSearchingIcon = 25356;
constexpr std::int16_t kPlainNumber = 100;
constexpr std::int32_t kPathColumn = 2;
constexpr std::int16_t kFindListColumns = 4;
const std::array<QString, kFindListColumns> kFindListTitles { QStringLiteral("Volume"),
    QStringLiteral("Name"), QStringLiteral("Path"), QStringLiteral("Kind") };
constexpr std::array<std::int16_t, kFindListColumns> kFindListWidths { 180, 330, 50, 260 };

void beep()
{
    appkit::alertService().beep();
}

LocalString listString(std::int16_t index)
{
    LocalString text;
    GETSTRING(text, index);
    return text;
}

LocalString numberText(std::int32_t number)
{
    LocalString text;
    // The host takes the number as 16.16 fixed point, so the integer moves into the upper half: 3
    // becomes 0x30000.
    GetHostValueText(XTFixed(number) << 16, kPlainNumber, text);
    return text;
}

std::int32_t matchesInUse()
{
    return FindMatchesInUse(Setting(PrefItem::matchCount), G_SEARCHTOTALMATCHES);
}

// Null for a row outside the matches in use, which covers the -1 of an empty selection. The
// pointer leads into G_FINDINFO, which the next Find fills again, so it is not to be kept.
const findinfo* matchAt(std::int32_t row)
{
    return row >= 0 && row < matchesInUse() ? &G_FINDINFO[std::size_t(row)] : nullptr;
}

void showSearchingLine()
{
    SetMetalistPieces(item::SearchLine, -1, -1,
        { { listString(kSearchingString) }, { {}, kSearchingIcon },
            { listString(kSearchingEndString) } });
}

void showResultLine(std::int32_t matches)
{
    SetMetalistPieces(item::SearchLine, -1, -1,
        { { listString(kFoundString) }, { numberText(matches) }, { listString(kErrorsString) },
            { numberText(0) } });
}

// A failed host call counts as not selected.
bool rowIsSelected(std::int32_t row)
{
    std::uint8_t selected = 0;
    return Host<XTOp::xdRowSelected>(item::FoundList, row, &selected) == XT_NOERR && selected;
}

// Asks the host for the current widths instead of using kFindListWidths, so the hit test follows
// the columns as they are. A width the host does not give stays 0 and that column cannot be hit.
std::int32_t findListColumnAt(std::int32_t x)
{
    std::array<std::int16_t, kFindListColumns> widths {};
    for (std::int16_t column = 0; column < kFindListColumns; ++column)
        Host<XTOp::xdColumnWidth>(item::FoundList, column, &widths[std::size_t(column)]);
    return ListColumnAt(widths, x);
}

// A press on the result list: on the path column of a row already selected, the path pop-up;
// the press only selects any other row.
void pressInFindList(std::int32_t data)
{
    // The low half of data is the row and the high half the x position. The cast keeps the sign,
    // so 0xFFFF becomes -1 and is turned away below. With the widths set by SetFindListColumns,
    // 0x02080003 is row 3 at x 520, which lies in the path column.
    const std::int32_t row = std::int16_t(data & 0xFFFF);
    if (row < 0 || !rowIsSelected(row) || findListColumnAt(data >> 16) != kPathColumn)
        return;
    std::int32_t dialog = 0;
    WindowRef window = nullptr;
    xtrect list {};
    Host<XTOp::xdCurrentDialog>(&dialog);
    if (Host<XTOp::xdDialogWindow>(dialog, &window) != XT_NOERR
        || Host<XTOp::xdItemRect>(item::FoundList, &list) != XT_NOERR)
        return;
    // The event carries no vertical position, so it comes from the mouse, made relative to the
    // list's top as HandleClickOnFindListPathColumn expects.
    const Point mouse = GetWindowMouseLocation(window);
    HandleClickOnFindListPathColumn(row, { SInt16(mouse.v - list.top), SInt16(data >> 16) });
}

} // namespace

void LoadVolumesPopUp()
{
    v5::LoadIndexedVolumesPopUp(item::Volumes, kAllVolumesString);
}

void SetFindListColumns()
{
    for (std::int16_t column = 0; column < kFindListColumns; ++column) {
        // Row -1 addresses the title line.
        xd_clst_setrowcoltext(item::FoundList, -1, column,
            LocalString::fromQString(kFindListTitles[std::size_t(column)]));
        Host<XTOp::xdSetColumnWidth>(item::FoundList, column, kFindListWidths[std::size_t(column)]);
    }
}

void HandleVolumePopUpSelection()
{
    // A negative item value, as when no row is selected, is stored as row 0, the all-volumes row.
    SetSetting(PrefItem::selectedVolumeRow, std::max(0, ItemValue(item::Volumes)));
}

void GetFileKindFromFinder(const FSSpec& file, LocalString& kind)
{
    // Cleared first, so a file without a path or a metadata item leaves the text empty and not
    // holding an earlier kind.
    kind = {};
    const std::optional<QString> path = PathOfFSSpec(file);
    if (!path)
        return;
    if (const MDItemRef item = MDItemCreate(*path))
        kind = LocalString::fromQString(MDItemCopyAttribute(item, kMDItemKind).toString());
}

void SetOneFindListRow(findinfo found)
{
    std::int32_t row = 0;
    // The count before the insertion is the index of the new last row: with 7 rows shown, the new
    // one is row 7.
    Host<XTOp::xdRowCount>(item::FoundList, &row);
    Host<XTOp::xdInsertRow>(item::FoundList, row);
    xd_clst_setrowcoltext(item::FoundList, row, 0, LocalString::fromQString(found.volume.name));
    xd_clst_setrowcoltext(item::FoundList, row, 1, LocalString::fromQString(found.file.itemName()));
    SetMetalistPieces(item::FoundList, row, kPathColumn,
        { { LocalString::fromQString(QStringLiteral("  ")) }, { {}, kPathMarkIcon } });
    LocalString kind;
    GetFileKindFromFinder(found.file, kind);
    xd_clst_setrowcoltext(item::FoundList, row, 3,
        LocalString::fromQString(FoundFileKindText(kind.toQString(), found.finderInfo.fdType)));
    Host<XTOp::xdDrawPending>();
}

void HandleClickOnFindButton()
{
    LocalString typed;
    xd_edt_get(item::SearchName, &typed, 0, 0);
    const QString name = typed.toQString();
    // An empty name changes nothing: the rows shown keep their matches.
    if (name.isEmpty()) {
        beep();
        return;
    }
    // The stored count and the filled count go to zero before the list is emptied, so matchAt
    // finds no match of the previous Find from here on.
    SetSetting(PrefItem::matchCount, 0);
    G_SEARCHTOTALMATCHES = 0;
    EmptyList(item::FoundList);
    Disable1Control(item::Find);
    G_CHASINGARROWINDEX = 0;
    showSearchingLine();
    // The search runs inside this call, so the emptied list and the searching line are drawn
    // before it starts.
    Host<XTOp::xdDrawPending>();

    const std::vector<VolumeEntry> volumes = SearchVolumeEntries();
    std::vector<VolumeEntry> searched;
    std::vector<VolumeSearchKind> kinds;
    // The scope row gives indexes into the volume table. The two vectors are filled together, so
    // kinds[i] says how searched[i] is searched.
    for (const std::int32_t k : VolumesOfScopeRow(
             std::int32_t(Setting(PrefItem::selectedVolumeRow)), std::int32_t(volumes.size()))) {
        searched.push_back(volumes[std::size_t(k)]);
        kinds.push_back(GetVolumeSearchType(searched.back().vRefNum) == kCatalogSearch
                ? VolumeSearchKind::catalog
                : VolumeSearchKind::walk);
    }
    SearchPanelHooks hooks { [] { v5::DrawChasingArrowsFrame(item::SearchArrows); },
        [](std::int32_t row) {
            // Rows count from 0, so row 4 stores a count of 5. The list row is added at the same
            // moment, which keeps its index equal to the match's.
            SetSetting(PrefItem::matchCount, row + 1);
            SetOneFindListRow(G_FINDINFO[std::size_t(row)]);
        } };
    MissingPictureSearch find(name, std::int32_t(SearchSetting(PrefItem::stopAfterLimit)), hooks);
    find.searchVolumes(searched, kinds);
    const std::int32_t matches = matchesInUse();
    // A cancelled Find that found nothing stays silent; the beep is for a search that ran to its
    // end.
    if (matches == 0 && !find.canceled())
        beep();
    Enable1Control(item::Find);
    v5::EraseChasingArrows(item::SearchArrows);
    showResultLine(matches);
    Host<XTOp::xdDrawPending>();
}

// Takes the row's folders from the match, but the choice is then carried out on the selected
// match, so the row passed in has to be the selected one. pressInFindList checks that before
// calling.
void HandleClickOnFindListPathColumn(std::int32_t row, Point click)
{
    const findinfo* match = matchAt(row);
    std::int32_t dialog = 0;
    WindowRef window = nullptr;
    xtrect list {};
    Host<XTOp::xdCurrentDialog>(&dialog);
    if (!match || Host<XTOp::xdDialogWindow>(dialog, &window) != XT_NOERR
        || Host<XTOp::xdItemRect>(item::FoundList, &list) != XT_NOERR)
        return;
    QMenu popup;
    for (const PathPullDownItem& level : v5::FoundPathRows(*match))
        popup.addAction(level.title);
    const Point place = FoundPathPopUpPlace(click, list);
    const QPoint at = QWidgetOfWindowRef(window)->mapToGlobal(QPoint(place.h, place.v));
    // PopUpMenuSelect takes the top before the left, hence y before x. The low word of its result
    // is the item, counted from 1, and 0 means that nothing was chosen.
    const SInt32 chosen
        = PopUpMenuSelect(MenuRefOfQMenu(&popup), short(at.y()), short(at.x()), 0) & 0xFFFF;
    if (chosen > 0)
        HandleFoundPathPopUpSelection(chosen - 1);
}

void HandleFoundPathPopUpSelection(std::int32_t row)
{
    const findinfo* match = SelectedFoundMatch();
    if (!match || !v5::RevealFoundPathRow(*match, row))
        beep();
}

const findinfo* SelectedFoundMatch()
{
    return matchAt(ItemValue(item::FoundList));
}

// Combines the match selected in the result list with the main list's picture selection, so it has
// to run again when either changes.
void UpdateFindButtons()
{
    const FindButtonStates states
        = FindButtonStatesFor(SelectedFoundMatch() != nullptr, GetListSelectionType());
    for (const auto& [item, enabled] :
        { std::pair { item::Relink, states.relink }, std::pair { item::RevealFound, states.reveal },
            std::pair { item::OpenFound, states.open } })
        enabled ? Enable1Control(item) : Disable1Control(item);
}

bool HandleFindListItemAction(const xdwapparamrec& record)
{
    switch (record.item) {
    case item::SearchName:
        if (record.data == XDE_KEYDOWN) {
            ForceLoseFocusOnAnyEditField();
            HandleClickOnFindButton();
        }
        break;
    case item::Find:
        HandleClickOnFindButton();
        break;
    case item::Volumes:
        HandleVolumePopUpSelection();
        break;
    case item::FoundList:
        if (record.data == XDE_GRIDCLICK)
            pressInFindList(record.data2);
        break;
    case item::RevealFound:
        if (const findinfo* match = SelectedFoundMatch(); !match || !MyRevealFolder(match->file))
            beep();
        break;
    case item::OpenFound:
        if (const findinfo* match = SelectedFoundMatch();
            !match || v5::FinderLaunch(1, &match->file) != noErr)
            beep();
        break;
    default:
        return false;
    }
    // Any handled action may have changed the selection or the matches, so the buttons are set
    // after each of them; items not handled here return before this.
    UpdateFindButtons();
    return true;
}

} // namespace carbon::v301
