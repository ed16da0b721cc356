// The search panel's plain geometry: a picture fitted into the preview, and the panel's items
// for a width.
#include "carbon/v5/SearchPanelLayout.h"

#include "carbon/v5/SearchPanelControls.h"
#include "carbon/v5/SearchPanelViews.h"

#include <gtest/gtest.h>

// The kit's rectangle is a C struct of the global namespace.
static bool operator==(const xtrect& a, const xtrect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

static void PrintTo(const xtrect& r, std::ostream* os)
{
    *os << "{" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << "}";
}

namespace carbon::v5 {
namespace {

TEST(Orvella5SearchPanelGeometry, APictureFillsThePreviewByItsLongerSideCentred)
{
    struct Case {
        xtrect area, bounds, fitted;
    };
    const xtrect area { 10, 20, 58, 68 }; // 48 square
    for (const Case& c : {
             Case { area, { 0, 0, 100, 200 }, { 22, 20, 46, 68 } }, // wide: centred vertically
             Case { area, { 0, 0, 300, 100 }, { 10, 36, 58, 52 } }, // tall: centred across
             Case { area, { 5, 5, 29, 29 }, area }, // small: enlarged to fill
             Case { area, { 0, 0, 7, 3 }, { 10, 33, 58, 54 } }, // 20.57 wide, rounded up
             Case { area, { 0, 0, 0, 0 }, area }, // an empty box's bounds
             Case { { 0, 0, 40, 80 }, { 0, 0, 10, 10 }, { 0, 20, 40, 60 } }, // a wide area
         })
        EXPECT_EQ(FittedPreviewRect(c.area, c.bounds), c.fitted)
            << c.bounds.bottom << "x" << c.bounds.right;
}

TEST(Orvella5SearchPanelGeometry, TheRightHandGroupFollowsTheRightEdgeAndTheListWidens)
{
    SearchPanelPlaces present;
    present.items = {
        { searchItem::Relink, { 146, 584, 170, 694 } },
        { searchItem::Preview, { 42, 490, 94, 542 } },
        { searchItem::Find, { 12, 262, 34, 352 } },
        { searchItem::Found, { 72, 12, 200, 472 } },
        { searchItem::Scope, { 42, 12, 64, 352 } },
        { searchItem::Name, { 12, 12, 34, 252 } },
        { searchItem::Close, { 4, 776, 20, 792 } },
        { searchItem::Reveal, { 234, 308, 258, 384 } },
    };
    present.columns = { 100, 100, 258 };

    const SearchPanelPlaces same = RepositionedSearchItems(present, 794);
    EXPECT_EQ(same.items, present.items) << "the resource's places are those of its width";
    EXPECT_EQ(same.columns, present.columns);

    const SearchPanelPlaces wider = RepositionedSearchItems(present, 914); // d = 120
    EXPECT_EQ(wider.items.at(searchItem::Relink), (xtrect { 146, 704, 170, 814 }));
    EXPECT_EQ(wider.items.at(searchItem::Preview), (xtrect { 42, 610, 94, 662 }));
    EXPECT_EQ(wider.items.at(searchItem::Find), (xtrect { 12, 382, 34, 472 }));
    EXPECT_EQ(wider.items.at(searchItem::Found), (xtrect { 72, 12, 200, 592 }));
    EXPECT_EQ(wider.items.at(searchItem::Scope), (xtrect { 42, 12, 64, 412 }));
    EXPECT_EQ(wider.items.at(searchItem::Name), (xtrect { 12, 72, 34, 372 }));
    EXPECT_EQ(wider.items.at(searchItem::Close), (xtrect { 4, 896, 20, 912 }));
    EXPECT_EQ(wider.items.at(searchItem::Reveal), present.items.at(searchItem::Reveal));
    EXPECT_EQ(wider.columns, (std::array<std::int16_t, 3> { 120, 120, 338 }));

    // Narrower by an amount that does not divide by 6: the columns still take all of it.
    const SearchPanelPlaces narrower = RepositionedSearchItems(present, 787); // d = -7
    const int columns = narrower.columns[0] + narrower.columns[1] + narrower.columns[2];
    EXPECT_EQ(columns, 458 - 7);
    EXPECT_EQ(narrower.items.at(searchItem::Found).right, 465);

    // Laid out again at the same width, nothing moves further.
    EXPECT_EQ(RepositionedSearchItems(wider, 914).items, wider.items);
}

} // namespace
} // namespace carbon::v5
