/*
 * Carries a row height from the stored setting to the host's list or grid, and from the slider
 * back to the setting. SetRowSizeSliderValue loads the slider from the setting of the view in use.
 * RowSizeSliderAction stores the slider's value before it applies it, since the list's thumbnail
 * columns are sized from the setting.
 */
#include "carbon/common/RowSizes.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/ListColumnWidths.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogForm.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OptionsPanel.h"

#include <algorithm>

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kLeastListRowHeight = 18;
constexpr std::int16_t kMostListRowHeight = 96;
constexpr std::int16_t kLeastGridRowHeight = 120;
constexpr std::int16_t kMostGridRowHeight = 800;
constexpr std::int16_t kThumbColumnMargin = 4;

} // namespace

void AdjustThumbnailColumnsForNewRowHeight()
{
    // A row height of 96 gives columns 100 wide.
    const auto width = std::int16_t(Setting(PrefItem::listRowHeight) + kThumbColumnMargin);
    for (std::int16_t column = 0; column < kListColumnCount; ++column) {
        if (Setting(PrefItem::columnOptions, std::size_t(column)) == columnOption::Thumb)
            SetSetting(PrefItem::columnWidths, width, std::size_t(column));
    }
    SetListViewColumnWidths();
    UpdateColumnWidthsFields();
}

void SetGridViewRowHeight()
{
    Host<XTOp::xdSetCellInset>(mainItem::Grid, std::int16_t(0));
    Host<XTOp::xdSetRowHeight>(mainItem::Grid, CurrentGridRowHeight());
}

void SetRowSizeSliderValue()
{
    // Without a slider both views get their height here, whichever is shown.
    if (!MainForm().rowSizeSlider) {
        SetListViewRowHeight();
        SetGridViewRowHeight();
        LoadGridViewTableGlobals();
        return;
    }
    if (InListView()) {
        // One slider serves both views, so its maximum is switched along with its value: a grid
        // height such as 400 lies beyond the list's 96.
        Host<XTOp::xdSetItemMaximum>(mainItem::RowSizeSlider, std::int32_t(kMostListRowHeight));
        Host<XTOp::xdSetItemValue>(
            mainItem::RowSizeSlider, std::int32_t(Setting(PrefItem::listRowHeight)));
        SetListViewRowHeight();
        AdjustThumbnailColumnsForNewRowHeight();
        RevealFirstSelectedRow();
        return;
    }
    LoadGridViewTableGlobals();
    Host<XTOp::xdSetItemMaximum>(mainItem::RowSizeSlider, std::int32_t(kMostGridRowHeight));
    Host<XTOp::xdSetItemValue>(
        mainItem::RowSizeSlider, std::int32_t(Setting(PrefItem::gridRowHeight)));
    SetGridViewRowHeight();
    RevealFirstSelectedRow();
}

void RowSizeSliderAction()
{
    std::int32_t value = 0;
    // A failed read leaves the stored height and the view as they were.
    if (Host<XTOp::xdItemValue>(mainItem::RowSizeSlider, &value) != XT_NOERR)
        return;
    if (InListView()) {
        // The lower limit is held by this clamp, the slider being given only a maximum here: 5 is
        // stored as 18.
        SetSetting(PrefItem::listRowHeight,
            std::clamp<std::int32_t>(value, kLeastListRowHeight, kMostListRowHeight));
        SetListViewRowHeight();
        AdjustThumbnailColumnsForNewRowHeight();
        RevealFirstSelectedRow();
        return;
    }
    SetSetting(PrefItem::gridRowHeight,
        std::clamp<std::int32_t>(value, kLeastGridRowHeight, kMostGridRowHeight));
    SetGridViewRowHeight();
    ForceRebuildOfWapList();
    RevealFirstSelectedRow();
}

} // namespace carbon
