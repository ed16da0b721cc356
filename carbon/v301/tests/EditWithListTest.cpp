// The edit-with pop-up: at most 30 remembered applications (the same name replaced, the 31st
// dropping the oldest) and its rows by the selection.
#include "carbon/v301/EditWithList.h"

#include <gtest/gtest.h>

namespace carbon::v301 {
namespace {

// The folder number tells apart two applications of the same name, which is how the replacement
// test sees which one was kept.
FSSpec application(const QString& name, SInt32 folder)
{
    FSSpec spec;
    spec.parID = folder;
    SetFSSpecName(spec, name, 0);
    return spec;
}

QStringList names(const OpenWithEntries& entries)
{
    QStringList all;
    for (const OpenWithEntry& entry : entries)
        all << entry.application.itemName();
    return all;
}

TEST(EditWithList301, ThirtyAreRememberedTheSameNameReplacedAndThe31stDropsTheOldest)
{
    OpenWithEntries entries;
    // Application n lands at index n - 1, which puts App 5 at index 4 for the check below.
    for (int n = 1; n <= 30; ++n)
        AddPostApplicationToList(entries, application(QStringLiteral("App %1").arg(n), 1));
    ASSERT_EQ(entries.size(), 30u);
    // Same name, other folder: the entry is replaced where it stands, so the count stays 30 and
    // the order does not change.
    AddPostApplicationToList(entries, application(QStringLiteral("App 5"), 2));
    EXPECT_EQ(entries.size(), 30u);
    EXPECT_EQ(entries[4].application.parID, 2);
    // A new name in a full list pushes out App 1, the first added, which leaves App 2 in front and
    // App 31 at the end.
    AddPostApplicationToList(entries, application(QStringLiteral("App 31"), 1));
    EXPECT_EQ(entries.size(), 30u);
    EXPECT_EQ(names(entries).first(), "App 2");
    EXPECT_EQ(names(entries).last(), "App 31");
}

TEST(EditWithList301, TheMenusRowsFollowTheSelection)
{
    using Rows = std::vector<EditWithMenuRow>;
    const QString unknown = QStringLiteral("Application unknown");
    const QString choose = QStringLiteral("Choose an application...");
    // An empty row in the expected lists is the separator, present just when applications are
    // remembered. With no picture selected all the rows are disabled. With two selected the first
    // row reads as unknown even though an application is given.
    const struct {
        const char* name;
        int count;
        const char* application; // null: not known
        QStringList remembered;
        Rows rows;
    } cases[] = {
        { "none", 0, nullptr, {}, Rows { { "<No selection>", false }, { choose, false } } },
        { "none, remembered", 0, nullptr, { "Viewer" },
            Rows { { "<No selection>", false }, { choose, false }, {}, { "Viewer", false } } },
        { "one known", 1, "Editor", { "Viewer" },
            Rows { { "Editor (default)", true }, { choose, true }, {}, { "Viewer", true } } },
        { "one unknown", 1, nullptr, {}, Rows { { unknown, false }, { choose, true } } },
        { "two", 2, "Editor", { "Viewer", "Painter" },
            Rows { { unknown, false }, { choose, true }, {}, { "Viewer", true },
                { "Painter", true } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The application starts out unset and is filled in only for the cases that name one.
        EditWithSelection selection { c.count, std::nullopt };
        if (c.application)
            selection.application = QString::fromLatin1(c.application);
        EXPECT_EQ(EditWithMenuRows(selection, unknown, choose, c.remembered), c.rows);
    }
}

TEST(EditWithList301, ARowOpensThePicturesThatHaveAFileWithItsApplication)
{
    const FSSpec editor = application(QStringLiteral("Editor"), 1);
    const FSSpec painter = application(QStringLiteral("Painter"), 1);
    const FSSpec viewer = application(QStringLiteral("Viewer"), 1);
    const FSRef a { "/pictures/a.tif" };
    const FSRef b { "/pictures/b.eps" };
    const FSRef c { "/pictures/c.jpg" };
    // The three entries for file c differ in why they might be left out. The missing one and the
    // one without a disk file are never launched. The one with an unknown application is skipped
    // by row 0, which needs each picture's own application, but is opened by rows 1 and 3, which
    // supply one.
    const EditWithPicture selected[] = {
        { a, true, false, editor }, { b, true, false, painter },
        { c, true, true, editor }, // missing
        { c, false, false, editor }, // no disk file
        { c, true, false, std::nullopt }, // its application unknown
    };
    // A single entry, so row 3 is the only remembered row and row 4 already lies past the end.
    const OpenWithEntries remembered { { viewer, false } };
    using P = EditWithPlan;
    // A plan holds the launches and then one application: for rows 0 and 1 it is that of the last
    // launch, painter and editor, and for a remembered row there is none. The separator case
    // passes a chosen application to show that it is ignored outside row 1.
    const struct {
        const char* name;
        std::int32_t row;
        std::optional<FSSpec> chosen;
        EditWithPlan plan;
    } cases[] = {
        { "own applications", 0, std::nullopt, P { { { a, editor }, { b, painter } }, painter } },
        { "chosen", 1, editor, P { { { a, editor }, { b, editor }, { c, editor } }, editor } },
        { "chooser cancelled", 1, std::nullopt, P {} },
        { "separator", 2, editor, P {} },
        { "remembered", 3, std::nullopt,
            P { { { a, viewer }, { b, viewer }, { c, viewer } }, std::nullopt } },
        { "past the list", 4, std::nullopt, P {} },
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(EditWithLaunches(selected, t.row, remembered, t.chosen), t.plan);
    }
}

} // namespace
} // namespace carbon::v301
