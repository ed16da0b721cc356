// A layout's lookups against a plain reading of its spreads and boxes, through every change a
// layout takes: boxes added, removed, spreads laid out anew, the layout copied.
#include "sim/quarkxpress/model/Project.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sim::quarkxpress {
namespace {

// The spread of a page found by counting the pages of each spread in turn.
int plainSpreadOfPage(const Layout& layout, int position)
{
    int first = 0;
    for (int s = 0; s < layout.spreads().size(); ++s) {
        const int count = int(layout.spreads()[s].pages.size());
        if (position >= first && position < first + count)
            return s;
        first += count;
    }
    return -1;
}

// The boxes of a spread as a walk over every box of the layout finds them.
QList<BoxId> plainWalk(const Layout& layout, bool masters, int spread, bool visibleOnly)
{
    QList<BoxId> ids;
    for (const Box& box : layout.boxes()) {
        const bool onMaster = box.placement.kind == PlacementKind::masterSpread;
        const int on
            = onMaster ? box.placement.index : plainSpreadOfPage(layout, box.placement.index);
        if (onMaster == masters && on == spread
            && (!visibleOnly || layout.layers[box.layer].visible))
            ids << box.id;
    }
    return ids;
}

QList<BoxId> indexedWalk(const Layout& layout, bool masters, int spread, bool visibleOnly)
{
    QList<BoxId> ids;
    for (BoxId box = layout.firstBoxOfSpread(masters, spread, visibleOnly); box != 0;
         box = layout.nextBoxOfSpread(box, visibleOnly))
        ids << box;
    return ids;
}

void expectIndexMatches(const Layout& layout)
{
    for (const bool masters : { false, true }) {
        const int count = int(masters ? layout.masterSpreads.size() : layout.spreads().size());
        for (int spread = -1; spread <= count; ++spread) {
            for (const bool visibleOnly : { false, true }) {
                EXPECT_EQ(indexedWalk(layout, masters, spread, visibleOnly),
                    plainWalk(layout, masters, spread, visibleOnly))
                    << masters << " " << spread << " " << visibleOnly;
            }
        }
    }
    for (const Box& box : layout.boxes())
        EXPECT_EQ(layout.findBox(box.id), &box) << box.id;
    EXPECT_EQ(layout.findBox(0), nullptr);
    for (int page = -1; page <= layout.pageCount(); ++page) {
        const int spread = plainSpreadOfPage(layout, page);
        EXPECT_EQ(layout.spreadOfPage(page), spread) << page;
        const Page* found = layout.pageAt(page);
        EXPECT_EQ(found != nullptr, spread >= 0) << page;
        if (found) {
            EXPECT_EQ(found->label, QString::number(page + 1));
        }
    }
}

QList<Spread> spreadsOf(std::initializer_list<int> pageCounts)
{
    QList<Spread> spreads;
    int label = 0;
    for (const int count : pageCounts) {
        Spread spread;
        for (int p = 0; p < count; ++p)
            spread.pages << Page { QString::number(++label) };
        spreads << spread;
    }
    return spreads;
}

// Boxes strewn over six pages, their pasteboards and two master spreads, on two layers, the
// second hidden, in an order unlike that of their spreads.
Layout strewnLayout()
{
    Layout layout;
    layout.layers = { Layer { "Shown", true }, Layer { "Hidden", false } };
    layout.masterSpreads = { MasterSpread { "A" }, MasterSpread { "B", 2 } };
    layout.setSpreads(spreadsOf({ 1, 2, 3 }));
    for (BoxId id = 1; id <= 60; ++id) {
        Box box;
        box.id = id * 7;
        const int kind = int(id % 5);
        box.placement = kind == 4
            ? Placement { PlacementKind::masterSpread, int(id % 2) }
            : Placement { kind == 3 ? PlacementKind::pasteboard : PlacementKind::page,
                  int(id * 5 % 6) };
        box.layer = id % 3 == 0 ? 1 : 0;
        EXPECT_TRUE(layout.addBox(box));
    }
    return layout;
}

TEST(Layout, FindsBoxesPagesAndSpreadsAsAPlainWalkDoes)
{
    Layout layout = strewnLayout();
    expectIndexMatches(layout);

    // An id taken: nothing added.
    Box twin = layout.boxes()[3];
    twin.placement = { PlacementKind::page, 0 };
    EXPECT_FALSE(layout.addBox(twin));
    EXPECT_EQ(layout.boxes().size(), 60);

    EXPECT_EQ(layout.removeBoxesIf([](const Box& box) { return box.id % 2 == 0; }), 30);
    expectIndexMatches(layout);

    // The same six pages in other spreads: boxes move with their pages.
    layout.setSpreads(spreadsOf({ 4, 2 }));
    expectIndexMatches(layout);
    Box front;
    front.id = 1000;
    front.placement = { PlacementKind::page, 1 };
    ASSERT_TRUE(layout.addBox(front));
    EXPECT_EQ(indexedWalk(layout, false, 0, true).last(), 1000u);
    expectIndexMatches(layout);

    // A copy finds its own boxes; an edited box keeps its place.
    Layout copy = layout;
    copy.findBox(1000)->suppressPrint = true;
    EXPECT_FALSE(layout.findBox(1000)->suppressPrint);
    expectIndexMatches(copy);
    EXPECT_NE(copy, layout);
    copy.findBox(1000)->suppressPrint = false;
    EXPECT_EQ(copy, layout);

    // From a box on the hidden layer the walk of shown boxes goes on to the next shown one.
    const QList<BoxId> all = plainWalk(layout, false, 0, false);
    const auto hidden = std::find_if(
        all.begin(), all.end(), [&](BoxId id) { return layout.findBox(id)->layer == 1; });
    ASSERT_NE(hidden, all.end());
    const auto shown
        = std::find_if(hidden, all.end(), [&](BoxId id) { return layout.findBox(id)->layer == 0; });
    EXPECT_EQ(layout.nextBoxOfSpread(*hidden, true), shown == all.end() ? 0 : *shown);
    EXPECT_EQ(layout.nextBoxOfSpread(4242, false), 0u);
}

} // namespace
} // namespace sim::quarkxpress
