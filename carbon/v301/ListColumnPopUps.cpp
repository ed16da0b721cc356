/*
 * Fills a pop-up item for a click in the main list, then moves it to the click and gives it the
 * focus. Fonts and colours come from the clicked row's record: its attribute cell has to be valid
 * and above zero before the host is asked for the names. The print pop-up works on the whole
 * selection instead, and opens only when the clicked row is part of it.
 */
#include "carbon/v301/ListColumnPopUps.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/DialogRecords.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/InfoPanelRules.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/PictureLists.h"
#include "carbon/v5/InfoPanelLists.h"
#include "carbon/v5/PictureRecord.h"

namespace carbon::v301 {

namespace {

using namespace v5;
using xtkit::XTOp;

constexpr std::int16_t kPrintString = 91;
constexpr std::int16_t kSuppressString = 92;

// The pop-up keeps its size, its top left at the click moved by the list's top left plus
// the offsets, and opens.
void showAt(std::int16_t popup, Point where, std::int16_t down, std::int16_t right)
{
    xtrect list {};
    xtrect rect {};
    if (Host<XTOp::xdItemRect>(mainItem::List, &list) != XT_NOERR
        || Host<XTOp::xdItemRect>(popup, &rect) != XT_NOERR)
        return;
    // Height and width are taken before the corners change. With the list's top at 100, a click at
    // v 30, down 1 and a pop-up 20 high, the top becomes 131 and the bottom 151.
    const auto height = std::int16_t(rect.bottom - rect.top);
    const auto width = std::int16_t(rect.right - rect.left);
    rect.top = std::int16_t(list.top + where.v + down);
    rect.left = std::int16_t(list.left + where.h + right);
    rect.bottom = std::int16_t(rect.top + height);
    rect.right = std::int16_t(rect.left + width);
    Host<XTOp::xdSetItemRect>(popup, &rect, std::uint8_t(1));
    Host<XTOp::xdSetFocus>(popup);
}

void showEPSList(
    std::int16_t popup, std::int32_t row, Point where, std::int16_t attribute, EPSList list)
{
    if (row < 0 || row >= PicLists<picinfo>().display.count())
        return;
    const picinfo& picture = PicLists<picinfo>().display[row];
    if (picture[attribute].state != kCellValid || picture[attribute].value[0] <= 0)
        return;
    FillPanelPopUp(popup, HostEPSNames(picture.header.boxID, list));
    showAt(popup, where, 1, 1);
}

} // namespace

void HandleClickOnFontsColumn(std::int16_t popup, std::int32_t row, Point where)
{
    showEPSList(popup, row, where, kHostEPSFonts, EPSList::fonts);
}

void HandleClickOnColorsColumn(std::int16_t popup, std::int32_t row, Point where)
{
    showEPSList(popup, row, where, kEPSColors, EPSList::colours);
}

void HandleClickOnPrintColumn(std::int16_t popup, std::int32_t row, Point where)
{
    bool selected = false;
    // The walk ends at the clicked row; a click outside the selection leaves the pop-up unfilled
    // and where it was.
    for (std::int32_t at = GetListFirstSelectionExtended(); at >= 0 && !selected;
         at = GetListNextSelectionExtended(at))
        selected = at == row;
    if (selected && FillPrintStatusPopUp(popup))
        showAt(popup, where, 1, 5);
}

bool FillPrintStatusPopUp(std::int16_t popup)
{
    std::int32_t printing = 0;
    std::int32_t suppressed = 0;
    {
        // The main dialog is current only inside this block, for reading its selection; the fill
        // below goes to the pop-up of the caller's dialog.
        const CurrentDialog main(g_orvelladlgid);
        for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
             row = GetListNextSelectionExtended(row))
            ++(Records().facts(row).printSuppressed ? suppressed : printing);
    }
    if (printing + suppressed == 0)
        return false;
    FillPanelPopUp(popup, { GetStringText(kPrintString), GetStringText(kSuppressString) });
    Host<XTOp::xdSetItemValue>(popup, CheckedPrintStatusRow(printing, suppressed));
    return true;
}

} // namespace carbon::v301
