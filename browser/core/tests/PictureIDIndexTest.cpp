/*
 * Compares the id index with a plain search from the front while the list is changed underneath
 * it. One index lives through the whole test and is never told of a change, so it has to notice
 * stale positions by itself. The changes build on each other, so their order matters.
 */
#include "browser/core/PictureIDIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

std::vector<picinfo> recordsWithIDs(const std::vector<qint64>& ids)
{
    std::vector<picinfo> records(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        records[i].pictureID = ids[i];
    return records;
}

// The reference answer: the lowest row with the id, or -1 when no row has it.
qint64 searchFromFront(std::span<const picinfo> records, qint64 pictureID)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].pictureID == pictureID)
            return qint64(i);
    }
    return -1;
}

// The lists are changed in place between lookups, as scans, sorts and renumbering do: after
// every change the index answers what a search from the front answers, for every id.
TEST(PictureIDIndex, AnswersAsASearchFromTheFrontAfterEveryChangeOfTheList)
{
    std::vector<picinfo> list = recordsWithIDs({ 10, 20, 30, 40, 50 });
    std::size_t count = list.size();
    PictureIDIndex index;
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        { "none", [] {} },
        { "reversed in place", [&] { std::reverse(list.begin(), list.end()); } },
        { "one renumbered", [&] { list[1].pictureID = 60; } },
        { "two swap ids", [&] { std::swap(list[0].pictureID, list[4].pictureID); } },
        { "renumbered after its lookup",
            [&] {
                // Looks 30 up right before renumbering it, so the index has just confirmed a
                // position that then goes stale. The id must be in the list at this step, since -1
                // would become a huge subscript.
                list[std::size_t(index.indexOf({ list.data(), count }, 30))].pictureID = 65;
            } },
        { "count shrunk", [&] { count = 3; } },
        { "count grown again", [&] { count = 5; } },
        { "reloaded, same size",
            [&] {
                // The count stays at 5, so only the ids in the records reveal the change.
                list = recordsWithIDs({ 70, 10, 80, 20, 90 });
            } },
        { "an id twice",
            [&] {
                // For 5 the answer must be row 0 and not row 2.
                list = recordsWithIDs({ 5, 7, 5, 7, 9 });
            } },
        { "emptied", [&] { list.clear(), count = 0; } },
        { "refilled",
            [&] {
                list = recordsWithIDs({ 30, 10 }), count = 2;
            } },
    };
    for (const auto& c : changes) {
        c.apply();
        // Built anew after each change, because assigning to the list can move its storage.
        const std::span<const picinfo> records(list.data(), count);
        // Twice: a first answer may come from a search, a second from the index.
        for (int pass = 0; pass < 2; ++pass) {
            for (qint64 id : { 0, 5, 7, 9, 10, 20, 30, 40, 50, 60, 65, 70, 80, 90 })
                EXPECT_EQ(index.indexOf(records, id), searchFromFront(records, id))
                    << c.change << ", id " << id << ", pass " << pass;
        }
    }
}

} // namespace
