/*
 * Checks the functions that work on the open-with list as plain data: adding, selecting, removing,
 * storing, validating and seeding. Each test builds a list with the helpers below, applies the
 * operation and compares paths, order and selection marks together. Validation runs against real
 * files in a temporary tree and the home Trash, while seeding gets a made-up lookup, so its result
 * does not depend on what the machine has installed.
 */
#include "browser/tools/openexport/OpenWithApplicationList.h"

#include "browser/prefs/Globals.h"
#include "browser/tools/openexport/OpenWithProfile.h"
#include "platform/filemanager/Folders.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The default of -1 equals no index, so no entry is marked. The same helper builds both inputs and
// expected lists.
OpenWithAppList pathsSelecting(const QStringList& paths, qsizetype selected = -1)
{
    OpenWithAppList list;
    for (qsizetype i = 0; i < paths.size(); ++i)
        list.push_back({ paths[i], i == selected });
    return list;
}

// Names count from 0, so after entries are dropped from the front, the number in the first path
// tells how many went.
OpenWithAppList numbered(int count, qsizetype selected = -1)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(QStringLiteral("/Applications/App %1.app").arg(i));
    return pathsSelecting(paths, selected);
}

// Finding the right row marked does not prove the others are clear, so the tests count the marks
// as well.
qsizetype selectedCount(const OpenWithAppList& list)
{
    return std::count_if(
        list.begin(), list.end(), [](const OpenWithEntry& e) { return e.isSelected; });
}

} // namespace

// An add is compared as a whole list, so a lost entry, a changed order or a second mark each fail
// the case.
TEST(OpenWithApplicationList, AddingSelectsOneEntryAndKeepsTheNewestHundred)
{
    const struct {
        const char* what;
        OpenWithAppList before;
        QString added;
        OpenWithAppList after;
    } cases[] = {
        { "first entry", {}, "/A.app", pathsSelecting({ "/A.app" }, 0) },
        { "appended and selected alone", pathsSelecting({ "/A.app", "/B.app" }, 0), "/C.app",
            pathsSelecting({ "/A.app", "/B.app", "/C.app" }, 2) },
        { "a listed one is selected, order and count kept",
            pathsSelecting({ "/A.app", "/B.app", "/C.app" }, 2), "/A.app",
            pathsSelecting({ "/A.app", "/B.app", "/C.app" }, 0) },
        { "paths compare exactly", pathsSelecting({ "/A.app" }), "/a.app",
            pathsSelecting({ "/A.app", "/a.app" }, 1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWithAppList list = c.before;
        AddPostApplicationToList(list, c.added);
        EXPECT_EQ(list, c.after);
    }

    // At 100 entries a new one drops the oldest; one already listed drops nothing.
    OpenWithAppList full = numbered(kMaxOpenWithApps, 50);
    // App 7 is already listed, so the size stays at the limit and the mark moves from row 50 to
    // row 7.
    AddPostApplicationToList(full, QStringLiteral("/Applications/App 7.app"));
    ASSERT_EQ(qsizetype(full.size()), kMaxOpenWithApps);
    EXPECT_TRUE(full[7].isSelected);
    AddPostApplicationToList(full, QStringLiteral("/Newest.app"));
    ASSERT_EQ(qsizetype(full.size()), kMaxOpenWithApps);
    // App 0 was the oldest and made room for the new path, so App 1 is now in front.
    EXPECT_EQ(full.front().path, QStringLiteral("/Applications/App 1.app"));
    EXPECT_EQ(full.back(), (OpenWithEntry { QStringLiteral("/Newest.app"), true }));
    // Shows that the mark App 7 received above was cleared when the new entry took it.
    EXPECT_EQ(selectedCount(full), 1);

    // A stored list longer than the limit (from elsewhere) is cut to it on the next add.
    OpenWithAppList overlong = numbered(int(kMaxOpenWithApps) + 3);
    // 103 entries and the new one make 104, so four go from the front, App 0 to App 3, and App 4
    // becomes the first.
    AddPostApplicationToList(overlong, QStringLiteral("/Newest.app"));
    ASSERT_EQ(qsizetype(overlong.size()), kMaxOpenWithApps);
    EXPECT_EQ(overlong.front().path, QStringLiteral("/Applications/App 4.app"));
}

TEST(OpenWithApplicationList, RowsSelectRemoveAndRoundTrip)
{
    OpenWithAppList list = numbered(5, 1);
    SelectOpenWithRow(list, 3);
    EXPECT_EQ(SelectedOpenWithRow(list), 3);
    EXPECT_EQ(selectedCount(list), 1);
    // Row 9 is past the end of the five entries: the old mark is cleared and no new one is set.
    SelectOpenWithRow(list, 9);
    EXPECT_EQ(SelectedOpenWithRow(list), std::nullopt);

    // Several entries marked (a stored list from elsewhere): opening takes the first, the
    // table shows the last.
    list[1].isSelected = list[3].isSelected = true;
    EXPECT_EQ(SelectedOpenWithRow(list), 1);
    EXPECT_EQ(LastSelectedOpenWithRow(list), 3);

    // Removal goes by path, and a path that is not listed is ignored. With App 1 and App 4 gone,
    // App 3 keeps its mark and moves from row 3 to row 2.
    RemoveOpenWithEntries(list, { list[1].path, list[4].path, "/Applications/Unlisted.app" });
    EXPECT_EQ(list,
        pathsSelecting(
            { "/Applications/App 0.app", "/Applications/App 2.app", "/Applications/App 3.app" },
            2));

    // The stored form must read back to an equal list, marks included, and must already satisfy
    // the conforming step, which leaves it unchanged.
    EXPECT_EQ(OpenWithAppListFromStored(StoredOpenWithAppList(list)), list);
    EXPECT_EQ(StoredOpenWithAppList(list), conformingOpenWithAppList(StoredOpenWithAppList(list)));
}

TEST(OpenWithApplicationList, ValidationRemovesWhatIsNoLongerAnUsableApplication)
{
    testsupport::FixtureTree tree;
    const QString entry
        = tree.add("entries/viewer.desktop", testsupport::desktopEntry("Viewer", "true %f"));
    const QString deletedEntry
        = tree.add("entries/deleted.desktop", testsupport::desktopEntry("Deleted", "true %f"));
    // The file existed and was a valid entry, so only its absence can make the path unusable.
    QFile::remove(deletedEntry);
    // This bundle has an Info.plist naming its program and that program as an executable file.
    // Plain.app below has the suffix but neither of these, and is refused.
    tree.add("Editor.app/Contents/Info.plist",
        testsupport::infoPlist({ { "CFBundleExecutable", "Editor" } }));
    testsupport::makeExecutable(tree.add("Editor.app/Contents/MacOS/Editor", "#!/bin/sh\n"));
    const QString bundle = tree.path("Editor.app");
    const QString plainFolder = tree.addFolder("Plain.app");
    const QString plainFile = tree.add("notes.txt", "text");
    // An application in the home Trash.
    const std::optional<QString> trash
        = FindFolderPath(kUserDomain, kTrashFolderType, kCreateFolder);
    ASSERT_TRUE(trash);
    // The entry is well formed, like the usable one above, so its place in the Trash is the only
    // reason to refuse it.
    const QString trashed = *trash + QStringLiteral("/trashed.desktop");
    testsupport::writeFile(trashed, testsupport::desktopEntry("Trashed", "true %f"));

    const struct {
        QString path;
        bool usable;
    } cases[] = {
        { entry, true },
        { bundle, true },
        { deletedEntry, false },
        { plainFolder, false },
        { plainFile, false },
        { trashed, false },
        { QString(), false },
    };
    QStringList paths;
    QStringList usable;
    for (const auto& c : cases) {
        EXPECT_EQ(IsUsableOpenWithApplication(c.path), c.usable) << c.path.toStdString();
        paths.append(c.path);
        if (c.usable)
            usable.append(c.path);
    }

    // Index 3 is Plain.app, which is removed, so the marked entry goes and no other entry inherits
    // the mark. The second call finds nothing to remove and returns false.
    OpenWithAppList list = pathsSelecting(paths, 3);
    EXPECT_TRUE(ValidateOpenWithAppList(list, IsUsableOpenWithApplication));
    EXPECT_EQ(list, pathsSelecting(usable));
    EXPECT_FALSE(ValidateOpenWithAppList(list, IsUsableOpenWithApplication));
}

TEST(OpenWithApplicationList, SeedingAddsTheInstalledOnesInOrderAndInventsNone)
{
    const auto installed = [](const QStringList& found) {
        // The list is captured by value because the returned lambda outlives this call.
        return [found](const QString& identifier) {
            QStringList paths;
            for (const QString& path : found) {
                // Matches on the last dotted part of the identifier: com.apple.Preview becomes
                // Preview, which finds both Preview.app and Preview.desktop in the first list.
                if (path.contains(identifier.section(u'.', -1)))
                    paths.append(path);
            }
            return paths;
        };
    };
    OpenWithAppList list;
    // Preview comes first although Photoshop is found first, so the seeds set the order. Of the
    // two Preview paths only the first is taken, iPhoto is not among these seeds, and the last one
    // added ends up marked.
    SeedOpenWithAppList(list, kSeedsWithPhotos,
        installed({ "/Applications/Photoshop.app", "/Applications/Preview.app",
            "/other/Preview.desktop", "/Applications/iPhoto.app" }));
    EXPECT_EQ(
        list, pathsSelecting({ "/Applications/Preview.app", "/Applications/Photoshop.app" }, 1));

    OpenWithAppList older;
    // With the other seeds the same kind of lookup yields iPhoto, and Photos is left out although
    // it is installed.
    SeedOpenWithAppList(older, kSeedsWithIPhoto,
        installed({ "/Applications/Photos.app", "/Applications/iPhoto.app",
            "/Applications/Preview.app" }));
    EXPECT_EQ(
        older, pathsSelecting({ "/Applications/Preview.app", "/Applications/iPhoto.app" }, 1));

    OpenWithAppList none;
    // An identifier with no path found adds nothing, so the list stays empty.
    SeedOpenWithAppList(none, kSeedsWithPhotos, installed({}));
    EXPECT_TRUE(none.empty());
}
