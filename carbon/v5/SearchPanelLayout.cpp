/*
 * Fits the search panel to the width of the main dialog's panel area.
 * RepositionSearchPanelControls reads the present places from the host, RepositionedSearchItems
 * works out the new ones without touching the host, and the differences are written back.
 * Everything is measured from where the items are now, so a second run at the same width finds
 * nothing to move.
 */
#include "carbon/v5/SearchPanelLayout.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/v5/SearchPanelControls.h"

#include <span>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kRelinkRightInset = 100;
constexpr std::int16_t kCloseRightInset = 2;
constexpr std::int16_t kFoundCellInset = 3;

// The right-hand group, moved with the relink button; Reveal, Open and the path pop-up lie
// below the found list and stay.
constexpr std::int16_t kRightHandGroup[] = { searchItem::Relink, searchItem::Preview,
    searchItem::PictureName, searchItem::Icon, searchItem::MatchName, searchItem::StopAfterLabel,
    searchItem::StopAfter, 18, searchItem::Retain, searchItem::EveryOccurrence, 31, 32, 33, 34, 35,
    36, searchItem::Find, 37, 38, searchItem::LookUp, searchItem::Subfolders };

// These are read along with the right-hand group, but each has its own rule below. An item in
// neither list is never read and so never moved.
constexpr std::int16_t kStretched[]
    = { searchItem::Found, searchItem::Scope, searchItem::Name, searchItem::Close };

void moveBy(xtrect& r, int dh)
{
    r.left = std::int16_t(r.left + dh);
    r.right = std::int16_t(r.right + dh);
}

} // namespace

SearchPanelPlaces RepositionedSearchItems(const SearchPanelPlaces& present, std::int16_t width)
{
    SearchPanelPlaces placed = present;
    ItemRects& items = placed.items;
    // The relink button is the anchor for the whole shift; without its place the present layout is
    // returned unchanged.
    const auto relink = items.find(searchItem::Relink);
    if (relink == items.end())
        return placed;
    // For a width of 700 and a right edge at 560, d is 700 - 100 - 560 = 40. A narrower panel
    // gives a negative d, and the same steps shrink the layout.
    const int d = width - kRelinkRightInset - relink->second.right;
    for (const std::int16_t id : kRightHandGroup) {
        if (const auto it = items.find(id); it != items.end())
            moveBy(it->second, d);
    }
    if (const auto found = items.find(searchItem::Found); found != items.end()) {
        found->second.right = std::int16_t(found->second.right + d);
        placed.columns[0] = std::int16_t(placed.columns[0] + d / 6);
        placed.columns[1] = std::int16_t(placed.columns[1] + d / 6);
        // The last column takes what the integer division leaves, so the columns grow by exactly
        // d: 40 gives 6, 6 and 28.
        placed.columns[2] = std::int16_t(placed.columns[2] + d - 2 * (d / 6));
    }
    if (const auto scope = items.find(searchItem::Scope); scope != items.end())
        scope->second.right = std::int16_t(scope->second.right + d / 2);
    if (const auto name = items.find(searchItem::Name); name != items.end()) {
        // The left edge moves by the same d / 2 as the scope pop-up's right edge, which keeps the
        // gap between the two fields.
        name->second.left = std::int16_t(name->second.left + d / 2);
        name->second.right = std::int16_t(name->second.right + d);
    }
    if (const auto close = items.find(searchItem::Close); close != items.end())
        moveBy(close->second, width - kCloseRightInset - close->second.right);
    return placed;
}

void SetSearchControlColors()
{
    Host<XTOp::xdSetCellInset>(searchItem::Found, kFoundCellInset);
}

void RepositionSearchPanelControls()
{
    if (!G_SEARCHDIALOGID)
        return;
    xtrect panel {};
    {
        // The panel area is an item of the main dialog, so it is read before the search panel
        // becomes current. If it can't be read, nothing is moved.
        const CurrentDialog main(g_orvelladlgid);
        if (Host<XTOp::xdItemRect>(mainItem::PanelArea, &panel) != XT_NOERR)
            return;
    }
    const SearchDialogScope search;
    SearchPanelPlaces present {};
    for (const std::span<const std::int16_t> group :
        { std::span<const std::int16_t>(kRightHandGroup),
            std::span<const std::int16_t>(kStretched) }) {
        for (const std::int16_t id : group) {
            xtrect rect {};
            // Items the host gives no rectangle for stay out of the map, and the layout skips
            // them.
            if (Host<XTOp::xdItemRect>(id, &rect) == XT_NOERR)
                present.items[id] = rect;
        }
    }
    for (std::int16_t column = 0; column < 3; ++column)
        Host<XTOp::xdColumnWidth>(searchItem::Found, column, &present.columns[std::size_t(column)]);
    const SearchPanelPlaces placed
        = RepositionedSearchItems(present, std::int16_t(panel.right - panel.left));
    for (const auto& [id, rect] : placed.items) {
        // Comparing left and right is enough, as the layout leaves top and bottom alone; unchanged
        // items are not set again.
        if (rect.left != present.items[id].left || rect.right != present.items[id].right)
            Host<XTOp::xdSetItemRect>(id, &rect, std::uint8_t(1));
    }
    for (std::int16_t column = 0; column < 3; ++column) {
        if (placed.columns[std::size_t(column)] != present.columns[std::size_t(column)])
            Host<XTOp::xdSetColumnWidth>(
                searchItem::Found, column, placed.columns[std::size_t(column)]);
    }
}

} // namespace carbon::v5
