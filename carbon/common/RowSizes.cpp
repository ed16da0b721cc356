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
    const auto width = std::int16_t(Setting(PrefItem::listRowHeight) + kThumbColumnMargin);
    for (std::int16_t column = 0; column < kListColumnCount; ++column) {
        if (Setting(PrefItem::columnOptions, std::size_t(column)) == columnOption::Thumb)
            SetSetting(PrefItem::columnWidths, width, std::size_t(column));
    }
    SetListViewColumnWidths();
    UpdateColumnWidthsFields();
}

void SetListViewRowHeight()
{
    const MainDialogForm& form = MainForm();
    Host<XTOp::xdSetCellInset>(mainItem::List, form.listCellInset);
    if (form.listRowHeights.empty()) {
        Host<XTOp::xdSetRowHeight>(mainItem::List, std::int16_t(Setting(PrefItem::listRowHeight)));
        return;
    }
    // Another choice keeps the list's height.
    const std::int64_t choice = Setting(PrefItem::listRowHeightChoice);
    if (choice >= 0 && std::size_t(choice) < form.listRowHeights.size())
        Host<XTOp::xdSetRowHeight>(mainItem::List, form.listRowHeights[std::size_t(choice)]);
}

void SetGridViewRowHeight()
{
    const std::int16_t fixed = MainForm().gridRowHeight;
    Host<XTOp::xdSetCellInset>(mainItem::Grid, std::int16_t(0));
    Host<XTOp::xdSetRowHeight>(
        mainItem::Grid, fixed ? fixed : std::int16_t(Setting(PrefItem::gridRowHeight)));
}

void SetRowSizeSliderValue()
{
    if (!MainForm().rowSizeSlider) {
        SetListViewRowHeight();
        SetGridViewRowHeight();
        LoadGridViewTableGlobals();
        return;
    }
    if (InListView()) {
        Host<XTOp::xdSetItemMaximum>(mainItem::RowSizeSlider, std::int32_t(kMostListRowHeight));
        Host<XTOp::xdSetItemValue>(
            mainItem::RowSizeSlider, std::int32_t(Setting(PrefItem::listRowHeight)));
        SetListViewRowHeight();
        AdjustThumbnailColumnsForNewRowHeight();
        return;
    }
    LoadGridViewTableGlobals();
    Host<XTOp::xdSetItemMaximum>(mainItem::RowSizeSlider, std::int32_t(kMostGridRowHeight));
    Host<XTOp::xdSetItemValue>(
        mainItem::RowSizeSlider, std::int32_t(Setting(PrefItem::gridRowHeight)));
    SetGridViewRowHeight();
}

void RowSizeSliderAction()
{
    std::int32_t value = 0;
    if (Host<XTOp::xdItemValue>(mainItem::RowSizeSlider, &value) != XT_NOERR)
        return;
    if (InListView()) {
        SetSetting(PrefItem::listRowHeight,
            std::clamp<std::int32_t>(value, kLeastListRowHeight, kMostListRowHeight));
        SetListViewRowHeight();
        AdjustThumbnailColumnsForNewRowHeight();
        return;
    }
    SetSetting(PrefItem::gridRowHeight,
        std::clamp<std::int32_t>(value, kLeastGridRowHeight, kMostGridRowHeight));
    SetGridViewRowHeight();
    ForceRebuildOfWapList();
}

} // namespace carbon
