#include "browser/core/PageLookup.h"

#include <gtest/gtest.h>

#include <functional>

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

// The lookup of one graphic goes by the tables' first entries, which must follow the ids the
// host gives anew, as the lookup of all graphics does.
TEST(PageLookup, OneGraphicFollowsNewIDsAsTheWholeLookupDoes)
{
    PageTable<PageInfoRec> pages;
    pages.append({ 1, 10, "1", "" });
    pages.append({ 2, 11, "2", "" });
    pages.append({ 3, 10, "3", "" });
    pages.append({ 4, 12, "4", "" });
    pages.append({ 5, 11, "5", "" });
    PageTable<SpreadInfoRec> spreads;
    spreads.append({ 1, 13, 1 });
    PageTable<MasterSpreadInfoRec> masters;
    masters.append({ 1, 14, "A-Master" });

    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        { "none", [] {} },
        { "to an id no entry has", [&] { pages.replaceGraphicID(10, 20); } },
        { "to an id a later entry has", [&] { pages.replaceGraphicID(20, 12); } },
        { "to an id an earlier entry has", [&] { pages.replaceGraphicID(11, 12); } },
        { "of an id no entry has", [&] { pages.replaceGraphicID(99, 10); } },
        { "to itself", [&] { pages.replaceGraphicID(12, 12); } },
        { "across tables", [&] { spreads.replaceGraphicID(13, 14); } },
        { "cleared and filled again",
            [&] {
                pages.clear();
                pages.append({ 7, 12, "7", "" });
            } },
    };
    for (const auto& c : changes) {
        c.apply();
        const PageLookup all(pages, spreads, masters);
        for (qint64 id : { 10, 11, 12, 13, 14, 20, 99 }) {
            const PageLookup one(pages, spreads, masters, id);
            EXPECT_EQ(one.pageKeyForGraphic(id), all.pageKeyForGraphic(id))
                << c.change << ", id " << id;
        }
    }
    EXPECT_EQ(PageLookup(pages, spreads, masters, 12).pageKeyForGraphic(12).pageNumber, 7);
}

} // namespace
