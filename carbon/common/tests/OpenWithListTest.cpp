// The open-with list's rules (adding, replacing by name, dropping the oldest, removing,
// pruning) as a table over plain entries, and the stored record read within its table.
#include "carbon/common/OpenWithList.h"

#include "carbon/v5/Orvella5Preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace carbon {
namespace {

// Only fills in the spec and looks for no file. The folder goes into parID, so two entries can
// share a name and still be told apart: the added ones get 9 where the list's own have 2.
FSSpec app(const std::string& name, SInt32 folder = 2)
{
    FSSpec spec;
    spec.vRefNum = -100;
    spec.parID = folder;
    SetFSSpecName(spec, QString::fromStdString(name), 0);
    return spec;
}

// "A*" for the chosen entry; names of the entries, in order.
std::string describe(const OpenWithEntries& entries)
{
    // The separator goes in only once something has been written, so an empty list gives "" and no
    // text starts with a space.
    std::string out;
    for (const OpenWithEntry& entry : entries) {
        out += (out.empty() ? "" : " ") + entry.application.itemName().toStdString();
        if (entry.chosen)
            out += "*";
    }
    return out;
}

// The size is read before the entry is added, so it is that entry's own row; the default of -1
// equals no row and leaves all of them unflagged.
OpenWithEntries entriesOf(const std::vector<std::string>& names, int chosen = -1)
{
    OpenWithEntries entries;
    for (const std::string& name : names)
        entries.push_back({ app(name), int(entries.size()) == chosen });
    return entries;
}

TEST(OpenWithList, AddingAndRemovingFollowTheListsRules)
{
    enum class Op { add, remove, choose };
    struct Case {
        const char* what;
        std::vector<std::string> before;
        int chosen;
        Op op;
        std::string name; // add
        int row; // remove, choose
        std::string after;
        bool done = true;
    };
    // After a removal the chosen entry is the one that moved into the freed row, or the one before
    // it if the last row went: removing row 0 of A B C chooses B, removing row 2 also chooses B.
    // This holds even where nothing was chosen before. Row 2 of a two-row list is out of range and
    // changes nothing.
    const Case cases[] = {
        { "append, chosen", { "A.app", "B.app" }, 0, Op::add, "C.app", 0, "A.app B.app C.app*" },
        { "same name replaces in place", { "A.app", "B.app", "C.app" }, 2, Op::add, "B.app", 0,
            "A.app B.app* C.app" },
        { "first into an empty list", {}, -1, Op::add, "A.app", 0, "A.app*" },
        { "remove the first of three", { "A.app", "B.app", "C.app" }, -1, Op::remove, "", 0,
            "B.app* C.app" },
        { "remove the middle", { "A.app", "B.app", "C.app" }, 0, Op::remove, "", 1,
            "A.app C.app*" },
        { "remove the last of three", { "A.app", "B.app", "C.app" }, -1, Op::remove, "", 2,
            "A.app B.app*" },
        { "remove the only one", { "A.app" }, 0, Op::remove, "", 0, "" },
        { "remove past the table", { "A.app", "B.app" }, 1, Op::remove, "", 2, "A.app B.app*",
            false },
        { "choose a row", { "A.app", "B.app" }, 0, Op::choose, "", 1, "A.app B.app*" },
        { "choose past the table: none", { "A.app", "B.app" }, 0, Op::choose, "", 7,
            "A.app B.app" },
    };
    for (const Case& c : cases) {
        OpenWithEntries entries = entriesOf(c.before, c.chosen);
        // Stays true for adding and choosing; only the removal sets it from a result.
        bool done = true;
        switch (c.op) {
        case Op::add:
            AddApplication(entries, app(c.name, 9));
            break;
        case Op::remove:
            done = RemoveApplicationRow(entries, std::size_t(c.row));
            break;
        case Op::choose:
            ChooseApplicationRow(entries, std::size_t(c.row));
            break;
        }
        EXPECT_EQ(describe(entries), c.after) << c.what;
        EXPECT_EQ(done, c.done) << c.what;
    }

    // The replacing entry is the new one (its folder), not the old one kept.
    OpenWithEntries entries = entriesOf({ "A.app" });
    // The list's own A.app has folder 2, so reading 9 back shows that the whole entry was
    // exchanged and not just its flag.
    AddApplication(entries, app("A.app", 9));
    EXPECT_EQ(entries[0].application.parID, 9);
}

TEST(OpenWithList, TheFiftyFirstDropsTheOldest)
{
    OpenWithEntries entries;
    // Adds App 0 to App 50, one more than the limit of 50. App 0 falls out, App 1 moves to the
    // front, and App 50, chosen because it was added last, sits in row 49.
    for (int n = 0; n < 51; ++n)
        AddApplication(entries, app("App " + std::to_string(n) + ".app"));
    ASSERT_EQ(entries.size(), kMaxOpenWithApplications);
    EXPECT_EQ(entries.front().application.itemName(), "App 1.app");
    EXPECT_EQ(entries.back().application.itemName(), "App 50.app");
    EXPECT_EQ(ChosenApplicationRow(entries), 49u);
}

TEST(OpenWithList, GoneApplicationsArePruned)
{
    // B.app is chosen in row 2. With Gone.app before it removed it moves to row 1, and the flag
    // has to move with it.
    OpenWithEntries entries = entriesOf({ "A.app", "Gone.app", "B.app", "Gone too.app" }, 2);
    EXPECT_TRUE(PruneGoneApplications(
        entries, [](const FSSpec& spec) { return !spec.itemName().startsWith("Gone"); }));
    EXPECT_EQ(describe(entries), "A.app B.app*");
    // The result says whether anything was removed, so a second pass that keeps every entry
    // answers false.
    EXPECT_FALSE(PruneGoneApplications(entries, [](const FSSpec&) { return true; }));
}

TEST(OpenWithList, AStoredRecordIsReadWithinItsTable)
{
    const PrefLayout& layout = v5::Orvella5PreferenceLayout();
    std::vector<std::uint8_t> record(layout.size, 0);
    PrefBytes bytes(layout, record);
    OpenWithEntries full;
    // Fills the table to its last entry and flags row 3, a flag that the later checks build on.
    for (int n = 0; n < 50; ++n)
        full.push_back({ app("App " + std::to_string(n) + ".app"), n == 3 });
    ASSERT_TRUE(WriteOpenWithEntries(bytes, full));

    struct Case {
        std::int64_t count;
        std::size_t read;
    };
    // Only the count changes between cases, while the fifty entries stay as written. 51 and 32767
    // are cut to 50, -3 reads as an empty list, and 2 ends with App 1.app, which is full[1].
    for (const Case c : { Case { 51, 50 }, Case { 32767, 50 }, Case { -3, 0 }, Case { 2, 2 } }) {
        bytes.setInteger(PrefItem::openWithCount, c.count);
        const OpenWithEntries read = ReadOpenWithEntries(bytes);
        ASSERT_EQ(read.size(), c.read) << c.count;
        if (!read.empty()) {
            EXPECT_EQ(read.back().application.itemName(), full[c.read - 1].application.itemName());
        }
    }

    // Several flagged: the first counts; the flags past a shorter list are cleared.
    bytes.setInteger(PrefItem::openWithCount, 50);
    // Row 3 is still flagged from the first write, so rows 1 and 3 now both are, and row 1 wins.
    bytes.setInteger(PrefItem::openWithChosen, 1, 1);
    EXPECT_EQ(ChosenApplicationRow(ReadOpenWithEntries(bytes)), 1u);
    ASSERT_TRUE(WriteOpenWithEntries(bytes, entriesOf({ "A.app" }, 0)));
    EXPECT_EQ(bytes.integer(PrefItem::openWithCount), 1);
    // Starts at 1 because row 0 holds the chosen A.app. The flags of rows 1 and 3 from before
    // would otherwise come back once the list grew over them.
    for (std::size_t at = 1; at < kMaxOpenWithApplications; ++at)
        EXPECT_EQ(bytes.integer(PrefItem::openWithChosen, at), 0) << at;

    // A name the stored bytes could only hold in its short form is not written.
    EXPECT_FALSE(WriteOpenWithEntries(bytes, entriesOf({ std::string(80, 'x') + ".app" })));
}

} // namespace
} // namespace carbon
