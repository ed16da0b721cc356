/*
 * Copies the column widths between the settings and the host's list, one function for each
 * direction.
 */
#include "carbon/common/ListColumnWidths.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OptionsRules.h"

#include <algorithm>

namespace carbon {

using xtkit::XTOp;

void SetListViewColumnWidths()
{
    for (std::int16_t column = 0; column < kListColumnCount; ++column)
        Host<XTOp::xdSetColumnWidth>(mainItem::List, column,
            std::int16_t(Setting(PrefItem::columnWidths, std::size_t(column))));
}

// A column whose width the host can't give keeps its stored setting. The others are clamped before
// storing, so a width dragged out of range comes back at the nearest limit.
void ReadColumnWidths()
{
    for (std::int16_t column = 0; column < kListColumnCount; ++column) {
        std::int16_t width = 0;
        if (Host<XTOp::xdColumnWidth>(mainItem::List, column, &width) == XT_NOERR)
            SetSetting(PrefItem::columnWidths,
                std::clamp<std::int16_t>(width, kColumnWidthLeast, kColumnWidthMost),
                std::size_t(column));
    }
}

} // namespace carbon
