/*
 * Draws what the search panel shows of a picture and of a found file, by host calls on items of
 * the current dialog. A preview or an icon goes into the item's rectangle, inset, and on failure
 * the item is left empty. The folder pop-up is filled from FoundPathRows, and a choice is resolved
 * by building those rows again, so the row number is the only link between the two. No state is
 * kept here: the match given on selection must be the one the pop-up was loaded with.
 */
#include "carbon/v5/SearchPanelViews.h"

#include "browser/tools/info/XTPathPullDown.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostBoxes.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/common/files/FinderReveal.h"
#include "carbon/v5/SearchPanelControls.h"
#include "platform/appkit/AlertService.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/filemanager/HFSPath.h"

#include <algorithm>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr int kFixedOne = 1 << 16;

// The members are filled in the order top, left, bottom, right. The sums are made as int, so each
// needs its cast back to 16 bits inside the braces.
xtrect insetRect(xtrect r, std::int16_t by)
{
    return { std::int16_t(r.top + by), std::int16_t(r.left + by), std::int16_t(r.bottom - by),
        std::int16_t(r.right - by) };
}

std::optional<xtrect> itemArea(std::int16_t item, std::int16_t inset)
{
    xtrect rect {};
    if (Host<XTOp::xdItemRect>(item, &rect) != XT_NOERR)
        return std::nullopt;
    return insetRect(rect, inset);
}

} // namespace

std::vector<PathPullDownItem> FoundPathRows(const findinfo& match)
{
    const std::optional<QString> hfs = HFSPathFromPOSIXPath(match.path);
    return hfs ? xtension::XTPicturePathItems(*hfs, false) : std::vector<PathPullDownItem> {};
}

bool RevealFoundPathRow(const findinfo& match, std::int32_t chosen)
{
    // The rows are made afresh from the match, so `chosen` means the same row as in the pop-up
    // only while both come from the same path.
    const std::vector<PathPullDownItem> rows = FoundPathRows(match);
    FSSpec folder;
    // The order matters: the range is checked before the row is read, and FSSpecForPath fills
    // `folder` before MyRevealFolder uses it.
    return chosen >= 0 && std::size_t(chosen) < rows.size()
        && !rows[std::size_t(chosen)].path.isEmpty()
        && FSSpecForPath(rows[std::size_t(chosen)].path, &folder) == noErr
        && MyRevealFolder(folder);
}

xtrect FittedPreviewRect(const xtrect& area, const xtrect& bounds)
{
    // The products below need 64 bits: a side of 32767 times 65536 nearly fills 32 bits, and a
    // side times the scale goes past them.
    const std::int64_t w = area.right - area.left;
    const std::int64_t h = area.bottom - area.top;
    const std::int64_t bw = bounds.right - bounds.left;
    const std::int64_t bh = bounds.bottom - bounds.top;
    if (bw <= 0 || bh <= 0 || w <= 0 || h <= 0)
        return area;
    // The side that reaches the area's edge first sets the scale.
    const std::int64_t scale = bw * h >= bh * w ? w * kFixedOne / bw : h * kFixedOne / bh;
    const auto scaled
        = [scale](std::int64_t side) { return (side * scale + kFixedOne / 2) / kFixedOne; };
    // An area 100 wide and 80 high with bounds 400 by 200: 400 * 80 >= 200 * 100, so the width
    // sets the scale, 100 * 65536 / 400 = 16384. The sides become 100 and 50, and the top moves
    // down by (80 - 50) / 2 = 15.
    const std::int64_t fw = std::min(w, scaled(bw));
    const std::int64_t fh = std::min(h, scaled(bh));
    const auto left = std::int16_t(area.left + (w - fw) / 2);
    const auto top = std::int16_t(area.top + (h - fh) / 2);
    return { top, left, std::int16_t(top + fh), std::int16_t(left + fw) };
}

void ErasePictPreviewInRelinkWap()
{
    Host<XTOp::xdDrawItemImage>(searchItem::Preview, XTImageRef(nullptr), nullptr);
}

bool DrawBoxPreviewInItem(std::int16_t item, boxid32 box, std::int16_t inset)
{
    // Cleared before any check, so that a return without drawing does not leave the preview of an
    // earlier box.
    Host<XTOp::xdDrawItemImage>(item, XTImageRef(nullptr), nullptr);
    const std::optional<xtrect> area = itemArea(item, inset);
    const HostBoxRecord record(box);
    XTImageRef image = nullptr;
    // The image is asked for last, so a missing rectangle or box record leaves none to release.
    if (!area || !record || Host<XTOp::pictureCarbonPreview>(box, &image) != XT_NOERR || !image)
        return false;
    const xtrect place = FittedPreviewRect(*area, record->picbounds);
    Host<XTOp::xdDrawItemImage>(item, image, &place);
    Host<XTOp::imageRelease>(image);
    return true;
}

void DrawPictPreviewInRelinkWap(boxid32 box)
{
    DrawBoxPreviewInItem(searchItem::Preview, box, 2);
}

void EraseFoundFileIcon()
{
    Host<XTOp::xdDrawItemImage>(searchItem::Icon, XTImageRef(nullptr), nullptr);
}

bool DrawFileIconInItem(std::int16_t item, const QString& path, std::int16_t inset)
{
    FSRef file;
    const std::optional<xtrect> area = itemArea(item, inset);
    const QByteArray bytes = path.toUtf8();
    if (area
        && FSPathMakeRef(reinterpret_cast<const UInt8*>(bytes.constData()), &file, nullptr) == noErr
        && Host<XTOp::xdDrawItemFileIcon>(item, &file, &*area) == XT_NOERR)
        return true;
    // Reached when the rectangle, the file reference or the drawing failed: the icon of an earlier
    // match must not stay beside the new name.
    Host<XTOp::xdDrawItemImage>(item, XTImageRef(nullptr), nullptr);
    return false;
}

void DisplayFoundFileInfoInRelingWap(const findinfo& match)
{
    SetStaticControlText(searchItem::MatchName, match.file.itemName());
    DrawFileIconInItem(searchItem::Icon, match.path, 2);
}

void LoadFoundPathPopUp(const findinfo& match)
{
    // Emptied before the rows are tested, so a match without a usable path shows an empty pop-up
    // and not the folders of the last one.
    MyEmptyPopUp(searchItem::Path);
    const std::vector<PathPullDownItem> rows = FoundPathRows(match);
    if (rows.empty())
        return;
    // Drawing is off while the rows go in and must come on again below; the early return stands
    // before this line for that reason.
    Host<XTOp::xdSetDrawing>(searchItem::Path, std::uint8_t(0));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        Host<XTOp::xdInsertRow>(searchItem::Path, std::int32_t(row));
        xd_clst_setrowcoltext(
            searchItem::Path, std::int32_t(row), 0, LocalString::fromQString(rows[row].title));
    }
    Host<XTOp::xdSetDrawing>(searchItem::Path, std::uint8_t(1));
    Host<XTOp::xdSetItemValue>(searchItem::Path, std::int32_t(rows.size()) - 1);
}

void HandleFoundPathPopUpSelection(const findinfo& match)
{
    // Stays -1 if the host gives no value; RevealFoundPathRow refuses it and the beep follows.
    std::int32_t chosen = -1;
    Host<XTOp::xdItemValue>(searchItem::Path, &chosen);
    if (!RevealFoundPathRow(match, chosen))
        appkit::alertService().beep();
}

} // namespace carbon::v5
