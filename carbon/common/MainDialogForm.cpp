/*
 * Chooses the form that tells how the active version's main dialog differs, and works out row
 * heights from it. A version that names no form gets the version 5 table built here. The height
 * functions ask MainForm() on each call and use the stored settings where the form fixes no
 * height.
 */
#include "carbon/common/MainDialogForm.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CarbonVersion.h"
#include "carbon/common/MainDialogState.h"

namespace carbon {

namespace {

constexpr PanelButton kPanelButtons[] = {
    { mainItem::OpenWithButton, 25610, 25609 },
    { mainItem::SearchButton, 25613, 25612 },
    { mainItem::LinkButton, 25616, 25615 },
    { mainItem::RenameButton, 25622, 25621 },
    { mainItem::OptionsButton, 25619, 25618 },
};

// In the same page order as kPanelButtons, so a reordering must change both. The table holds
// addresses, so a procedure code assigned later is still seen.
std::int32_t* const kPanelProcedures[] = { &gXtopenwithwapcbcode, &gXtsearchwapcbcode,
    &gXtlinkwapcbcode, &gXtrenamewapcbcode, &gXtoptionswapcbcode };

constexpr std::int16_t kDecorations[] = { 208, 209, 210, 211 };
constexpr std::int16_t kListCellInset = 4;

const MainDialogForm kVersion5 {
    kVersion5WindowLimits,
    kPanelButtons,
    kPanelProcedures,
    kOptionsPanel,
    nullptr,
    nullptr,
    [](std::int32_t, std::int32_t windowWidth, std::int32_t displayCount, std::int32_t spacing) {
        // The grid is laid out from the window's width, and the width of item 17 is ignored. The
        // height setting is read on each call.
        return LoadGridGeometry(
            windowWidth, std::int32_t(Setting(PrefItem::gridRowHeight)), displayCount, spacing);
    },
    &GridColumnAt,
    kVersion5SelectRows,
    {},
    kListCellInset,
    0,
    true,
    true,
    kDecorations,
    nullptr,
    nullptr,
    nullptr,
};

} // namespace

std::int16_t CurrentListRowHeight()
{
    const std::span<const std::int16_t> heights = MainForm().listRowHeights;
    if (heights.empty())
        return std::int16_t(Setting(PrefItem::listRowHeight));
    // Another choice keeps the list's height: none to tell.
    const std::int64_t choice = Setting(PrefItem::listRowHeightChoice);
    // Valid choices run from 0 to the size less one. With three heights, a choice of 3 or -1 gives
    // 0, which SetListViewRowHeight skips.
    return choice >= 0 && std::size_t(choice) < heights.size() ? heights[std::size_t(choice)]
                                                               : std::int16_t(0);
}

void SetListViewRowHeight()
{
    // The inset is set even when no row height is.
    Host<xtkit::XTOp::xdSetCellInset>(mainItem::List, MainForm().listCellInset);
    if (const std::int16_t height = CurrentListRowHeight(); height > 0)
        Host<xtkit::XTOp::xdSetRowHeight>(mainItem::List, height);
}

std::int16_t CurrentGridRowHeight()
{
    const std::int16_t fixed = MainForm().gridRowHeight;
    return fixed ? fixed : std::int16_t(Setting(PrefItem::gridRowHeight));
}

const MainDialogForm& MainForm()
{
    const MainDialogForm* own = Version().mainDialog;
    return own ? *own : kVersion5;
}

} // namespace carbon
