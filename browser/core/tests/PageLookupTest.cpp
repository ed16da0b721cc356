#include "browser/core/PageLookup.h"

#include <gtest/gtest.h>

namespace {

TEST(PageLookup, PagesBeforePasteboardsBeforeMastersAndTheFirstEntryWins)
{
    PageTable<PageInfoRec> pages;
    pages.append({ 1, 10, "1", "" });
    pages.append({ 4, 11, "iii", "B-" });
    pages.append({ 5, 11, "iv", "B-" }); // a later entry for the same graphic
    PageTable<SpreadInfoRec> spreads;
    spreads.append({ 2, 10, 2 }); // also on page 1: the page wins
    spreads.append({ 3, 20, 6 });
    spreads.append({ 4, 20, 8 });
    PageTable<MasterSpreadInfoRec> masters;
    masters.append({ 1, 20, "A-Master" }); // also on a pasteboard: the pasteboard wins
    masters.append({ 2, 30, "B-Master" });
    masters.append({ 1, 30, "A-Master" });

    const PageLookup lookup(pages, spreads, masters);
    const struct {
        qint64 graphicID;
        PageKey expected;
    } cases[] = {
        { 10, { 1, "1", false, false } },
        { 11, { 4, "B-iii", false, false } },
        { 20, { 6, "PB (6)", true, false } },
        { 30, { -998, "B-Master", false, true } },
        { 99, {} },
        { 0, {} },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookup.pageKeyForGraphic(c.graphicID), c.expected) << c.graphicID;
        // The lookup of one graphic alone keys it the same way and no other.
        const PageLookup one(pages, spreads, masters, c.graphicID);
        EXPECT_EQ(one.pageKeyForGraphic(c.graphicID), c.expected) << c.graphicID;
        EXPECT_EQ(one.pageKeyForGraphic(c.graphicID == 10 ? 11 : 10), PageKey {}) << c.graphicID;
    }
}

} // namespace
