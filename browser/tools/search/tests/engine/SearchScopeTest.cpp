// The scope pop-up's items and what a stored row searches once the volumes have changed.
#include "browser/tools/search/SearchScope.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScopeItem::Kind;

const SearchRoot kRoot { "/", "Macintosh HD" };
const SearchRoot kArchive { "/media/Archive", "Archive" };
const SearchRoot kScans { "/media/Scans", "Scans" };
const SearchRoot kJobs { "/home/ann/Jobs", "Jobs" };

// The choice carries the path and not the name, so a volume is recognised again by where it is
// mounted.
ScopeChoice volume(const SearchRoot& root)
{
    return { ScopeChoice::Kind::volume, root.path };
}
// A default choice means all volumes, the one that unresolvable rows fall back to.
const ScopeChoice kAll {};
// The folder choice has no path; the recent folder itself is handed over separately when a row is
// resolved.
const ScopeChoice kFolder { ScopeChoice::Kind::folder, {} };

TEST(SearchScope, OffersTheReadableLocalVolumesButAutofs)
{
    const std::vector<filemanager::Volume> mounted { { "/", "Macintosh HD", "ext4" },
        { "/net", "net", "autofs" }, { "/media/Archive", "Archive", "vfat" },
        { "/media/Broken", "Broken", "ext4" } };
    // Readability is asked through a callback, so the test needs none of these mount points to
    // exist. /net goes for its autofs type and /media/Broken for the callback's answer; the others
    // keep their order.
    const std::vector<SearchRoot> offered = SearchVolumesOf(
        mounted, [](const QString& mountPoint) { return mountPoint != "/media/Broken"; });
    EXPECT_EQ(offered, (std::vector<SearchRoot> { kRoot, kArchive }));

    // Five volumes more than the limit, each acceptable by itself, so only the limit can shorten
    // the list.
    std::vector<filemanager::Volume> many(kMaximumSearchVolumes + 5, { "/v", "v", "ext4" });
    EXPECT_EQ(
        SearchVolumesOf(many, [](const QString&) { return true; }).size(), kMaximumSearchVolumes);
}

TEST(SearchScope, PopUpItems)
{
    // Volumes start at row 2, after "All Volumes" and a separator. Two volumes take rows 2 and 3,
    // a separator row 4 and the folder row 5; the tests of stored rows below count on this layout.
    const std::vector<ScopeItem> withoutFolder = ScopePopUpItems({ kRoot, kArchive }, std::nullopt);
    EXPECT_EQ(withoutFolder,
        (std::vector<ScopeItem> { { Kind::allVolumes, "All Volumes", {} },
            { Kind::separator, {}, {} }, { Kind::volume, "Macintosh HD", "/" },
            { Kind::volume, "Archive", "/media/Archive" }, { Kind::separator, {}, {} },
            { Kind::folder, "[No Recent Folder]", {}, false },
            { Kind::chooseFolder, "Choose Folder...", {} } }));
    // With no volume both separators stay, so five items remain. ScopeFolderRow gives the folder's
    // row for a number of volumes.
    const std::vector<ScopeItem> withFolder = ScopePopUpItems({}, kJobs);
    ASSERT_EQ(withFolder.size(), 5u);
    EXPECT_EQ(withFolder[std::size_t(ScopeFolderRow(0))],
        (ScopeItem { Kind::folder, "Jobs", "/home/ann/Jobs" }));
}

// A stored row is only a position, so it is checked against the choice made at the time. If the
// row now holds something else, all volumes are searched and fellBack says so.
TEST(SearchScope, AStoredRowSearchesOnlyWhatTheUserChose)
{
    const std::vector<SearchRoot> two { kRoot, kArchive };
    const std::vector<SearchRoot> three { kRoot, kScans, kArchive };
    const std::vector<SearchRoot> one { kRoot };
    const struct {
        const char* what;
        qint64 row;
        std::vector<SearchRoot> volumes;
        std::optional<SearchRoot> folder;
        ScopeChoice chosen;
        std::vector<SearchRoot> roots;
        bool fellBack;
    } cases[] = {
        { "all volumes", 0, two, std::nullopt, kAll, two, false },
        { "all of no volume", 0, {}, std::nullopt, kAll, {}, false },
        { "the chosen volume", 3, two, std::nullopt, volume(kArchive), { kArchive }, false },
        { "the chosen folder", 5, two, kJobs, kFolder, { kJobs }, false },
        { "a volume mounted before it", 3, three, std::nullopt, volume(kArchive), three, true },
        { "the volume unmounted", 3, one, std::nullopt, volume(kArchive), one, true },
        { "a row past the volume table", 900, two, std::nullopt, volume(kArchive), two, true },
        { "the folder item moved", 5, three, kJobs, kFolder, three, true },
        { "the folder gone", 5, two, std::nullopt, kFolder, two, true },
        { "a separator", 1, two, std::nullopt, kAll, two, false },
    };
    for (const auto& c : cases) {
        // Row 3 of { root, Archive } is Archive. With Scans mounted before it, row 3 is Scans,
        // which was not chosen, so all three volumes are searched instead.
        const ResolvedScope scope = ResolveSearchScope(c.row, c.volumes, c.folder, c.chosen);
        EXPECT_EQ(scope.roots, c.roots) << c.what;
        EXPECT_EQ(scope.fellBack, c.fellBack) << c.what;
        // Row 0 is also expected when all volumes were chosen, which covers the separator: row 1
        // becomes 0 without counting as a fallback.
        EXPECT_EQ(scope.row, c.fellBack || c.chosen == kAll ? 0 : c.row) << c.what;
    }
}

// The arguments are the row, the number of volumes when it was stored, the volumes there now, and
// whether there is a folder.
TEST(SearchScope, WhatAStoredRowNamed)
{
    const std::vector<SearchRoot> two { kRoot, kArchive };
    // Read with as many volumes as when it was stored, the row names the volume there now.
    EXPECT_EQ(StoredScopeChoice(3, 2, two, false), volume(kArchive));
    // The folder's row follows from the stored number of volumes: 2 rows before the volumes, 2
    // volumes and 1 separator make 5.
    EXPECT_EQ(StoredScopeChoice(5, 2, two, true), kFolder);
    EXPECT_EQ(StoredScopeChoice(0, 2, two, true), kAll);
    // With another number of volumes only the kind of item is known.
    EXPECT_EQ(StoredScopeChoice(3, 3, two, false), (ScopeChoice { ScopeChoice::Kind::volume, {} }));
    // Counted with the three volumes of that time the folder stood at row 6, although two volumes
    // are mounted now. Without a folder the same row means all volumes, as the next line checks.
    EXPECT_EQ(StoredScopeChoice(6, 3, two, true), kFolder);
    EXPECT_EQ(StoredScopeChoice(6, 3, two, false), kAll);
    // The default row, before the volumes were ever read: the first volume.
    EXPECT_EQ(StoredScopeChoice(2, 0, two, false), volume(kRoot));
}

} // namespace
