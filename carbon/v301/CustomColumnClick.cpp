/*
 * Answers a press in the list's custom column with a pop-up that suits what the column shows at
 * the moment. HandleClickOnCustomColumn checks the row and the position, then fills and opens the
 * print status, fonts or colours pop-up. The user's choice comes back separately through
 * HandleCustomColumnPopUpChoice, which acts on the print status alone.
 */
#include "carbon/v301/CustomColumnClick.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/InfoPanelRules.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/v301/MainDialogItems.h"
#include "carbon/v301/PopUpLists.h"
#include "carbon/v5/InfoPanel.h"
#include "carbon/v5/InfoPanelLists.h"

namespace carbon::v301 {

namespace {

using xtkit::XTOp;

// The custom column's rows that click.
constexpr std::int64_t kPrintColumn = 2;
constexpr std::int64_t kFontsColumn = 4;
constexpr std::int64_t kColorsColumn = 5;
constexpr std::int16_t kPrintString = 91;
constexpr std::int16_t kSuppressString = 92;
constexpr int kFontsKind = 1;
constexpr int kColorsKind = 2;

// Adds up the widths of the columns before this one to find its left edge. The right edge is
// outside: after a column 20 wide, one of 100 covers x 20 to 119. If a width can't be had, the
// press counts as outside.
bool inColumn(std::int32_t x, std::int16_t column)
{
    std::int32_t left = 0;
    for (std::int16_t before = 0; before <= column; ++before) {
        std::int16_t width = 0;
        if (Host<XTOp::xdColumnWidth>(item::List, before, &width) != XT_NOERR)
            return false;
        if (before == column)
            return x >= left && x < left + width;
        left += width;
    }
    return false;
}

void showPrintStatus()
{
    std::int32_t printing = 0;
    std::int32_t suppressed = 0;
    // Counts the whole selection, not just the clicked row, since a choice applies to all selected
    // pictures; the two counts decide which row is checked.
    for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
         row = GetListNextSelectionExtended(row))
        ++(Records().facts(row).printSuppressed ? suppressed : printing);
    FillPopUpList(
        item::PrintPopUp, { GetStringText(kPrintString), GetStringText(kSuppressString) });
    ShowPopUpListAtMouse(item::PrintPopUp, CheckedPrintStatusRow(printing, suppressed));
}

// The one selected picture's fonts or colours, when it has any.
void showNames(std::int16_t popup, std::int32_t row, int kind)
{
    // Type 2 is a single selected picture. The caller has already found the clicked row selected,
    // so it is that picture.
    if (GetListSelectionType() != 2)
        return;
    const QStringList names = v5::HostEPSNames(
        Records().facts(row).box, kind == 1 ? v5::EPSList::fonts : v5::EPSList::colours);
    if (names.isEmpty())
        return;
    FillPopUpList(popup, names);
    ShowPopUpListAtMouse(popup);
}

// Walks the selection from its first row and stops once past the wanted one, which relies on the
// rows coming in ascending order.
bool isSelected(std::int32_t row)
{
    for (std::int32_t r = GetListFirstSelectionExtended(); r >= 0 && r <= row;
         r = GetListNextSelectionExtended(r))
        if (r == row)
            return true;
    return false;
}

} // namespace

void HandleClickOnCustomColumn(std::int32_t row, std::int32_t x)
{
    if (row < 0 || !isSelected(row) || !inColumn(x, item::kCustomListColumn))
        return;
    switch (Setting(PrefItem::customColumn)) {
    case kPrintColumn:
        showPrintStatus();
        break;
    case kFontsColumn:
        showNames(item::FontsPopUp, row, kFontsKind);
        break;
    case kColorsColumn:
        showNames(item::ColorsPopUp, row, kColorsKind);
        break;
    default:
        break;
    }
}

void HandleCustomColumnPopUpChoice(std::int16_t popup, std::int16_t row)
{
    if (popup == item::PrintPopUp)
        v5::HandlePrintStatusPopUpSelection(row);
}

} // namespace carbon::v301
