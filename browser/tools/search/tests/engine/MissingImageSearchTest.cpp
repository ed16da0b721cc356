// The search's walk over its roots against small trees made by each test: what is found, in
// which order, what is passed over, the progress it tells and where a cancel stops it.
#include "browser/tools/search/MissingImageSearch.h"

#include "browser/core/RunCancel.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "platform/filemanager/tests/OtherFileSystem.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::FixtureTree;

// Everything the search told, in order.
struct Recorder final : SearchProgress {
    // Root and progress calls share one list so that their order can be compared. Matches go to
    // results, so the expected texts hold no line for them.
    void searchingRoot(const SearchRoot& root) override { told << "root " + root.displayName; }
    void checkingFile(qint64 itemsMet, qint64 matchesSoFar) override
    {
        told << QStringLiteral("checking %1 %2").arg(itemsMet).arg(matchesSoFar);
    }
    void foundMatch(const SearchResultEntry& result) override
    {
        // The match is kept before onMatch runs, so a callback that cancels the run still leaves
        // this match in results.
        results.push_back(result);
        if (onMatch)
            onMatch();
    }

    // Cuts the tree's root and the slash after it off each path. Nothing checks the prefix, so it
    // suits only results below that tree.
    QStringList found(const FixtureTree& tree) const
    {
        QStringList paths;
        for (const SearchResultEntry& result : results)
            paths << result.filePath.mid(tree.path().size() + 1);
        return paths;
    }

    QStringList told;
    std::vector<SearchResultEntry> results;
    std::function<void()> onMatch;
};

MissingImageEntry missing(const char* name, qint64 id, const char* path = "/old/Links/x")
{
    return { QString::fromUtf8(name), QString::fromUtf8(path), id };
}

SearchRequest requestFor(std::vector<MissingImageEntry> sought, std::vector<SearchRoot> roots)
{
    SearchRequest request;
    request.sought = std::move(sought);
    request.roots = std::move(roots);
    return request;
}

SearchOutcome search(const SearchRequest& request, Recorder& recorder)
{
    RunCancel cancel;
    return RunMissingImageSearch(request, cancel, recorder);
}

// A relative target is resolved from the link's own folder, not the working directory. A failed
// ASSERT leaves only this helper; the calling test goes on.
void symlink(const char* target, const QString& at)
{
    ASSERT_EQ(::symlink(target, QFile::encodeName(at).constData()), 0);
}

TEST(MissingImageSearch, FindsTheFirstFileMetOfEachName)
{
    // S sorts before l by byte value, so A/Sub/logo.eps is met before A/logo.eps. The name
    // logo.eps is sought once and is used up there, while boats.jpg is sought twice and so takes
    // the files in both B and C.
    FixtureTree tree { { "A/Sub/logo.eps", "" }, { "A/logo.eps", "" }, { "B/logo.eps", "" },
        { "B/boats.jpg", "" }, { "C/boats.jpg", "" } };
    Recorder recorder;
    const SearchOutcome outcome
        = search(requestFor({ missing("logo.eps", 255), missing("boats.jpg", 260, "/old/boats.jpg"),
                                missing("boats.jpg", 407) },
                     { { tree.path(), "Disk" } }),
            recorder);

    // A folder's contents come right after it, each folder's items in byte order.
    EXPECT_EQ(
        recorder.found(tree), (QStringList { "A/Sub/logo.eps", "B/boats.jpg", "C/boats.jpg" }));
    // Entries of one name are used up in the order they were asked for: B/boats.jpg goes to 260
    // and carries that entry's old path, and C/boats.jpg is left for 407.
    EXPECT_EQ(recorder.results[1],
        (SearchResultEntry {
            tree.path("B/boats.jpg"), "/old/boats.jpg", 260, RelinkStatus::notRelinked }));
    EXPECT_EQ(outcome.totalMatches, 3);
    EXPECT_TRUE(outcome.stillSought.empty());
    EXPECT_FALSE(outcome.cancelled);
}

TEST(MissingImageSearch, TwoMissingPicturesAndOneFile)
{
    FixtureTree tree { { "Links/boats.jpg", "" } };
    Recorder recorder;
    const SearchOutcome outcome
        = search(requestFor({ missing("boats.jpg", 255), missing("boats.jpg", 407) },
                     { { tree.path(), "Disk" } }),
            recorder);
    EXPECT_EQ(outcome.totalMatches, 1);
    ASSERT_EQ(outcome.stillSought.size(), 1u);
    EXPECT_EQ(outcome.stillSought[0].pictureID, 407);
}

TEST(MissingImageSearch, PassesOverHiddenItemsAndPackageContents)
{
    // Zoo sorts after every other folder and logo.eps is sought once, so a copy taken from a
    // hidden or packaged place would use up the entry and show instead of Zoo's. Ids 2 and 3 seek
    // the hidden name and the package's own Info.plist, which must not turn up either.
    FixtureTree tree {
        { "Viewer.app/Contents/Resources/logo.eps", "" },
        { "Plug.bundle/logo.eps", "" },
        { "Assets/Contents/Info.plist", "" }, // a package known by its Info.plist
        { "Assets/Contents/logo.eps", "" },
        { ".thumbnails/logo.eps", "" },
        { "Links/.logo.eps", "" },
        { "Links/.hidden", "logo.eps\n" }, // the desktop's list of hidden names
        { "Links/logo.eps", "" },
        { "Zoo/logo.eps", "" },
    };
    Recorder recorder;
    search(requestFor({ missing("logo.eps", 1), missing(".logo.eps", 2), missing("Info.plist", 3) },
               { { tree.path(), "Disk" } }),
        recorder);
    EXPECT_EQ(recorder.found(tree), (QStringList { "Zoo/logo.eps" }));
}

TEST(MissingImageSearch, SubfoldersOffMeetsOnlyEachRootsOwnItems)
{
    // Each root holds the other name in its Deep folder. Were subfolders entered, One's Deep/b.tif
    // would be met before a.tif, as D sorts before a, and would come first in results.
    FixtureTree one { { "a.tif", "" }, { "Deep/b.tif", "" } };
    FixtureTree two { { "b.tif", "" }, { "Deep/a.tif", "" } };
    SearchRequest request = requestFor({ missing("a.tif", 1), missing("b.tif", 2) },
        { { one.path(), "One" }, { two.path(), "Two" } });
    request.subfolders = false;
    Recorder recorder;
    const SearchOutcome outcome = search(request, recorder);
    EXPECT_EQ(outcome.totalMatches, 2);
    ASSERT_EQ(recorder.results.size(), 2u);
    EXPECT_EQ(recorder.results[0].filePath, one.path("a.tif"));
    EXPECT_EQ(recorder.results[1].filePath, two.path("b.tif"));
}

TEST(MissingImageSearch, TellsProgressEveryHundredItems)
{
    FixtureTree tree;
    for (int folder = 0; folder < 3; ++folder) {
        tree.addFolder(QStringLiteral("F%1").arg(folder)); // folders count too
        // Three digits with leading zeros make byte order the same as number order, so exactly
        // fifty files, img-000 to img-049, come before img-050.
        for (int file = 0; file < 80; ++file)
            tree.add(QStringLiteral("F%1/img-%2.jpg").arg(folder).arg(file, 3, 10, QChar('0')));
    }
    Recorder recorder;
    // absent.jpg exists nowhere and keeps the walk going to the last item; with img-050.jpg alone
    // it would end at item 52, before the first progress call.
    search(requestFor({ missing("img-050.jpg", 1), missing("absent.jpg", 2) },
               { { tree.path(), "Disk" } }),
        recorder);
    // 243 items: F0 (item 1) and its 80 files, img-050 the 52nd item, then F1 and F2.
    EXPECT_EQ(recorder.told, (QStringList { "root Disk", "checking 100 1", "checking 200 1" }));
    ASSERT_EQ(recorder.results.size(), 1u);
    EXPECT_EQ(recorder.results[0].filePath, tree.path("F0/img-050.jpg"));
}

TEST(MissingImageSearch, ACancelStopsTheWalkAndCountsBeforeALaterRoot)
{
    FixtureTree one { { "a.tif", "" }, { "b.tif", "" } };
    FixtureTree two { { "b.tif", "" } };
    const std::vector<SearchRoot> roots { { one.path(), "One" }, { two.path(), "Two" } };
    {
        Recorder recorder;
        RunCancel cancel;
        // The cancel comes from inside foundMatch, while root One is still being walked, so b.tif
        // beside a.tif must not be taken although it is still sought.
        recorder.onMatch = [&cancel] { cancel.cancel(); };
        const SearchOutcome outcome = RunMissingImageSearch(
            requestFor({ missing("a.tif", 1), missing("b.tif", 2) }, roots), cancel, recorder);
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_EQ(outcome.totalMatches, 1);
        EXPECT_EQ(recorder.told, (QStringList { "root One" })); // the second root is not walked
    }
    {
        // Cancelled during the last root's walk: not counted as cancelled.
        Recorder recorder;
        RunCancel cancel;
        recorder.onMatch = [&cancel] { cancel.cancel(); };
        const SearchOutcome outcome = RunMissingImageSearch(
            requestFor({ missing("b.tif", 2) }, { roots[1] }), cancel, recorder);
        // cancel() has run in this case too, but no root is left that it could keep from being
        // walked. The match told before it stays in the total.
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_EQ(outcome.totalMatches, 1);
    }
}

TEST(MissingImageSearch, TypedNameFindsEveryMatchOnEveryRoot)
{
    // The escaped bytes are É in UTF-8, so CAFÉ_1.tif matches cafe with case and accent set aside.
    // caffe.jpg does not match, because cafe is not a part of it; menu-cafe.psd shows that the
    // match may start within the name.
    FixtureTree one { { "CAF\xC3\x89_1.tif", "" }, { "caffe.jpg", "" } };
    FixtureTree two { { "menu-cafe.psd", "" } };
    SearchRequest request = requestFor(
        { { "cafe", "", std::nullopt } }, { { one.path(), "One" }, { two.path(), "Two" } });
    request.match.mode = SearchMode::typedName;
    Recorder recorder;
    const SearchOutcome outcome = search(request, recorder);
    // A single typed entry gives two matches: in this mode a match does not use up what is sought,
    // so the walk goes on to the second root.
    EXPECT_EQ(outcome.totalMatches, 2);
    ASSERT_EQ(recorder.results.size(), 2u);
    EXPECT_EQ(recorder.results[1].filePath, two.path("menu-cafe.psd"));
    EXPECT_FALSE(recorder.results[1].pictureID);
    EXPECT_EQ(recorder.results[1].originalFilePath, "");
}

TEST(MissingImageSearch, SurvivesLoopsLinksUnreadableAndMissingFolders)
{
    FixtureTree tree { { "Elsewhere/logo.eps", "" }, { "Locked/boats.jpg", "" },
        { "Open/Sub/", "" }, { "Z/boats.jpg", "" } };
    symlink("..", tree.path("Open/Sub/loop"));
    symlink("../Elsewhere", tree.path("Open/link")); // a link to a folder is not followed
    // The refusal is injected at open, so it works even when the tests run as root, whom
    // permission bits would not stop.
    testsupport::FaultInjectingFileCalls faults(testsupport::FaultInjectingFileCalls::failPath(
        testsupport::CallKind::open, "Locked", EACCES));
    // The copy in Locked cannot be reached, so boats.jpg is found in Z, later in the order.
    // logo.eps is found in its real folder under the last root, not as Open/link/logo.eps under
    // the first.
    Recorder recorder;
    const SearchOutcome outcome
        = search(requestFor({ missing("boats.jpg", 1), missing("logo.eps", 2), missing("loop", 3) },
                     { { tree.path("Open"), "Open" }, { tree.path("Gone"), "Gone" },
                         { tree.path(), "Disk" } }),
            recorder);
    EXPECT_GT(faults.failuresInjected(), 0);
    // The link named "loop" is met as an item (and found), never entered.
    EXPECT_EQ(recorder.found(tree),
        (QStringList { "Open/Sub/loop", "Elsewhere/logo.eps", "Z/boats.jpg" }));
    EXPECT_EQ(outcome.totalMatches, 3);
    // The folder it could not enter is counted and named; a root that is not there is not.
    EXPECT_EQ(outcome.unsearchedFolders, 1);
    EXPECT_EQ(outcome.firstUnsearchedFolder, tree.path("Locked"));
}

// Files whose names are not UTF-8 could never be linked: they are left out and counted, and
// the files of the same names met later are found.
TEST(MissingImageSearch, LeavesOutNamesThatAreNotUTF8)
{
    FixtureTree tree { { "B/boats.jpg", "" }, { "C/cafe.jpg", "" } };
    for (const QByteArray& bytes : { QByteArray("A\xFF/boats.jpg"), QByteArray("cafe\xE9.jpg") }) {
        const QByteArray path = QFile::encodeName(tree.path()) + '/' + bytes;
        ASSERT_EQ(
            ::mkdir(path.left(path.lastIndexOf('/')).constData(), 0755) == 0 || errno == EEXIST,
            true);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << path.constData();
        ::close(fd);
    }
    Recorder recorder;
    SearchOutcome outcome
        = search(requestFor({ missing("boats.jpg", 1) }, { { tree.path(), "Disk" } }), recorder);
    // The folder whose name starts with A sorts before B, so it is met and counted first, and the
    // search then ends at B/boats.jpg. The bad file name starts with a small c, which sorts after
    // B, and is not reached.
    EXPECT_EQ(recorder.found(tree), QStringList { "B/boats.jpg" });
    EXPECT_EQ(outcome.namesNotUTF8, 1); // the walk ends once every picture is found

    SearchRequest typed = requestFor({ { "cafe", "", std::nullopt } }, { { tree.path(), "Disk" } });
    typed.match.mode = SearchMode::typedName;
    Recorder typedRecorder;
    outcome = search(typed, typedRecorder);
    EXPECT_EQ(typedRecorder.found(tree), QStringList { "C/cafe.jpg" });
    // The typed search walks to the end and so meets both bad names. The folder counts once;
    // boats.jpg inside it adds nothing.
    EXPECT_EQ(outcome.namesNotUTF8, 2);
    for (const SearchResultEntry& result : typedRecorder.results)
        EXPECT_TRUE(QFileInfo::exists(result.filePath)) << result.filePath.toStdString();
}

TEST(MissingImageSearch, StaysOnTheVolumeItWalks)
{
    FixtureTree tree { { "Disk/Mounted/", "" }, { "Disk/Links/logo.eps", "" } };
    testsupport::OtherFileSystem other(tree.path("Disk/Mounted"), tree.path("Disk"));
    if (other.path() != tree.path("Disk/Mounted"))
        GTEST_SKIP() << "this test may not mount a file system";
    QFile file(other.path() + "/boats.jpg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Recorder recorder;
    const SearchOutcome outcome
        = search(requestFor({ missing("boats.jpg", 1), missing("logo.eps", 2) },
                     { { tree.path("Disk"), "Disk" } }),
            recorder);
    // Links sorts before Mounted, and boats.jpg is still sought after logo.eps is found, so the
    // walk does go on to the mount point and must turn back there.
    EXPECT_EQ(recorder.found(tree), (QStringList { "Disk/Links/logo.eps" }));
    EXPECT_EQ(outcome.totalMatches, 1);
}

TEST(MissingImageSearch, SeeksTheMissingPicturesOfTheFullList)
{
    const auto record = [](qint64 id, qint64 status, const char* path) {
        picinfo r;
        r.pictureID = id;
        r.status = status;
        r.posixPath = QString::fromUtf8(path);
        r.name = r.posixPath.mid(r.posixPath.lastIndexOf('/') + 1);
        return r;
    };
    const std::vector<picinfo> full { record(241, 0, "/p/harbour.jpg"),
        record(255, 1, "/p/boats.jpg"), record(290, 3, "/p/stamp.png"),
        record(407, 1, "/q/boats.jpg") };
    // Under this profile the records of status 1 are taken and those of 0 and 3 left out. The two
    // boats.jpg entries stay apart, in list order, so each picture can get its own file.
    EXPECT_EQ(MissingImageEntries(full, kApplicationStatusProfile),
        (std::vector<MissingImageEntry> {
            { "boats.jpg", "/p/boats.jpg", 255 }, { "boats.jpg", "/q/boats.jpg", 407 } }));
}

} // namespace
