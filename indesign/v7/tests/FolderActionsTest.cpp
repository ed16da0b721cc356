// Move, copy and collect into the link panel's destination folder against the simulated
// InDesign: each file once, every relink checked in InDesign, a move whose relink does not
// take undone, nothing ever replaced.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/tools/links/MoveCopyCollect.h"
#include "browser/tools/links/RelinkResultsView.h"
#include "indesign/v7/tests/LinkToolFixture.h"
#include "platform/filemanager/FileErrors.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "platform/filemanager/tests/OtherFileSystem.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace e2e {
namespace {

using sim::indesign::LinkFault;
using sim::indesign::LinkRequest;
using testsupport::CallKind;
using testsupport::FaultInjectingFileCalls;

// These texts are compared whole with the second line of a results cell, so rewording a message in
// the results view means changing it here too.
const QString kExists = QStringLiteral("Error: file already exists in destination folder");
// The check mark is followed by an invisible variation selector. Retyped without it, the text
// looks the same but no longer compares equal.
const QString kRelinked = QStringLiteral("✔︎ Successfully relinked");

// a.tif placed twice, b.tif whose name the folder holds already, a missing picture, one
// without a disk file and an embedded one.
GeneratedLayout mixedLayout()
{
    // Six pictures, of which only 10 and 11 can be processed, so the summaries read 2 done and 4
    // failed. They count pictures, not files: a.tif is one file but counts twice.
    return { .pictures
        = { { 10, "pictures/a.tif" }, { 11, "pictures/a.tif" }, { 12, "pictures/b.tif" },
            { 13, "pictures/c.tif", LinkState::missing }, { 14, {}, LinkState::noDiskFile },
            { 15, "pictures/e.tif", LinkState::embedded } } };
}

// What one picture's row must show. The rows are the same for the three actions apart from the
// success text, so they are kept out of ActionCase.
struct Expected {
    qint64 id;
    bool succeeded;
    QString detail; // the results cell's second line
    QString path; // the entry's file, relative to the tree
};

// What differs between the actions: where the links end up, whether the source file survives, the
// summary and the exact requests made to InDesign, in order.
struct ActionCase {
    const char* what;
    RelinkAction action;
    QString aLinkedAt; // where 10 and 11 link afterwards
    bool sourceStays;
    QString summary;
    std::vector<HostRequest> requests;
};

class FolderAction : public ::testing::TestWithParam<ActionCase> { };
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.what;
}

// Runs one action on the mixed layout, then checks it from four sides: the results rows, the
// panel, the links that InDesign and the picture list hold, and the files on disk.
TEST_P(FolderAction, TakesEachFileOnceAndItsOccurrencesFollow)
{
    const ActionCase& c = GetParam();
    LinkToolFixture f(mixedLayout());
    // Has to be there before the run, since it is what makes picture 12 fail. Its contents differ
    // from the picture's, so an overwrite would show.
    const QString kept = f.tree.add("dest/b.tif", "kept");
    f.start();
    f.openLinkPanel();
    f.chooseAction(c.action);
    f.chooseFolder(f.tree.path("dest"));
    // The title counts all six pictures, including the four that will fail.
    EXPECT_EQ(f.panel().relinkButton()->text(), RelinkButtonTitle(c.action, 6));
    f.links().relinkButtonAction();

    const QString done = c.action == RelinkAction::collect
        ? QStringLiteral("✔︎ Successfully collected")
        : kRelinked;
    // A picture that succeeds reports the new file, also for collect, where its link stays on the
    // source. One that fails keeps its old path. The embedded picture 15 fails like 14, which has
    // no file, but still reports its path.
    const std::vector<Expected> expected { { 10, true, done, "dest/a.tif" },
        { 11, true, done, "dest/a.tif" }, { 12, false, kExists, "pictures/b.tif" },
        { 13, false, "Error: missing image", "pictures/c.tif" },
        { 14, false, "Error: no disk file", {} },
        { 15, false, "Error: no disk file", "pictures/e.tif" } };
    const std::map<qint64, RelinkResultEntry> entries = f.resultsByID();
    ASSERT_EQ(entries.size(), expected.size());
    for (int row = 0; row < f.links().results().rowCount(); ++row) {
        const RelinkResultEntry& entry = f.links().results().entries()[std::size_t(row)];
        // Rows are matched by picture id, so the test doesn't depend on the order in which the
        // table lists them.
        const auto want = std::find_if(expected.begin(), expected.end(),
            [&](const Expected& e) { return e.id == entry.pictureID; });
        ASSERT_NE(want, expected.end()) << entry.pictureID;
        SCOPED_TRACE(want->id);
        EXPECT_EQ(entry.successfullyRelinked, want->succeeded);
        EXPECT_EQ(f.links().results().cell(row).detail, want->detail);
        // Picture 14 has no path. Passing the empty path through the tree would give a path inside
        // the tree instead of the empty string the entry holds.
        EXPECT_EQ(entry.filePath, want->path.isEmpty() ? QString() : f.tree.path(want->path));
    }
    EXPECT_EQ(f.panel().infoTextField()->text(), c.summary);
    EXPECT_FALSE(f.panel().relinkButton()->isEnabled());

    // One relink for each occurrence of a.tif and none for the four failures: a picture whose file
    // was not taken must not reach InDesign.
    EXPECT_EQ(f.requests, c.requests);
    for (qint64 id : { 10, 11 }) {
        EXPECT_EQ(f.hostLink(id).path, f.tree.path(c.aLinkedAt));
        EXPECT_EQ(f.record(id).posixPath, f.tree.path(c.aLinkedAt));
        EXPECT_EQ(f.record(id).status, gPictureStatusProfile.ok);
    }
    // The expected bytes are asked for by the picture's relative name, so they are available even
    // when a move has taken the source away.
    EXPECT_EQ(f.contents(f.tree.path("dest/a.tif")), pictureBytes("pictures/a.tif"));
    EXPECT_EQ(QFileInfo::exists(f.tree.path("pictures/a.tif")), c.sourceStays);
    // Nothing replaced, nothing else touched.
    EXPECT_EQ(f.contents(kept), "kept");
    // dest holds a file called b.tif, but it isn't this picture. Its link must not be switched to
    // that file just because the names match.
    EXPECT_EQ(f.hostLink(12).path, f.tree.path("pictures/b.tif"));
    EXPECT_EQ(f.contents(f.tree.path("pictures/b.tif")), pictureBytes("pictures/b.tif"));
}

// Collect differs from copy only after the file is written: the links stay on pictures/a.tif and
// InDesign gets no request, hence the empty list.
INSTANTIATE_TEST_SUITE_P(Actions, FolderAction,
    ::testing::Values(ActionCase { "move", RelinkAction::move, "dest/a.tif", false,
                          "2 picture(s) successfully moved and relinked; 4 failed.",
                          { { LinkRequest::relink, 10 }, { LinkRequest::relink, 11 } } },
        ActionCase { "copy", RelinkAction::copy, "dest/a.tif", true,
            "2 picture(s) successfully copied and relinked; 4 failed.",
            { { LinkRequest::relink, 10 }, { LinkRequest::relink, 11 } } },
        ActionCase { "collect", RelinkAction::collect, "pictures/a.tif", true,
            "2 picture(s) successfully collected; 4 failed.", {} }),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return info.param.what; });

// The relink of a's second occurrence does not take. A move is undone: the file goes back and
// the occurrence that had followed it is relinked back. A copy leaves that occurrence on the
// original.
struct UndoCase {
    const char* what;
    RelinkAction action;
    LinkFault fault;
    // With 1, a second try for 11 goes through. 100 is more than the run will ask for, so every
    // try fails.
    int faultyRelinks; // how many relinks of 11 fail
    bool moveBackBlocked; // the file cannot be moved back
    QString error10; // empty: 10 succeeded
    QString error11;
    QString linked10;
    QString linked11;
    // Left empty for a copy, where the file must be in both places.
    QString fileAt; // where a.tif is afterwards
};

class RelinkNotTaken : public ::testing::TestWithParam<UndoCase> { };
void PrintTo(const UndoCase& c, std::ostream* os)
{
    *os << c.what;
}

TEST_P(RelinkNotTaken, LeavesNoPictureLinkingAFileThatIsNotThere)
{
    const UndoCase& c = GetParam();
    LinkToolFixture f({ .pictures = { { 10, "pictures/a.tif" }, { 11, "pictures/a.tif" } } });
    f.start();
    int faulty = c.faultyRelinks;
    f.faults = [&](LinkRequest, qint64 id, const QString&) {
        // The id is tested first, so requests for 10 don't use up the count. With a count of 1,
        // the first request for 11 fails and later ones pass.
        return id == 11 && faulty-- > 0 ? c.fault : LinkFault::none;
    };
    // The rule names the file at its destination because the move into dest has to succeed in
    // these cases; it is the rename back that must fail.
    FaultInjectingFileCalls calls(c.moveBackBlocked
            ? FaultInjectingFileCalls::failPath(CallKind::rename, "dest/a.tif", EACCES)
            : FaultInjectingFileCalls::Rule());
    f.openLinkPanel();
    f.chooseAction(c.action);
    f.chooseFolder(f.tree.path("dest"));
    f.links().relinkButtonAction();

    const std::map<qint64, RelinkResultEntry> entries = f.resultsByID();
    ASSERT_EQ(entries.size(), 2u);
    // In an undone move 10 fails too, although its own relink took: it was relinked back with the
    // file, so it has not moved.
    EXPECT_EQ(entries.at(10).errorMessage, c.error10);
    EXPECT_EQ(entries.at(10).successfullyRelinked, c.error10.isEmpty());
    EXPECT_EQ(entries.at(11).errorMessage, c.error11);
    EXPECT_EQ(f.hostLink(10).path, f.tree.path(c.linked10));
    EXPECT_EQ(f.hostLink(11).path, f.tree.path(c.linked11));
    EXPECT_EQ(f.record(10).posixPath, f.tree.path(c.linked10));
    EXPECT_EQ(f.record(11).posixPath, f.tree.path(c.linked11));
    // Both places are checked, so a move that leaves a second copy fails as well. A file that is
    // gone reads as empty bytes, which is what the other place must give.
    for (const QString& place : { QStringLiteral("pictures/a.tif"), QStringLiteral("dest/a.tif") })
        EXPECT_EQ(f.contents(f.tree.path(place)),
            place == c.fileAt || (c.action == RelinkAction::copy) ? pictureBytes("pictures/a.tif")
                                                                  : QByteArray())
            << place.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, RelinkNotTaken,
    ::testing::Values(UndoCase { "move_refused", RelinkAction::move, LinkFault::refused, 1, false,
                          kMovedBackError, kMovedBackError, "pictures/a.tif", "pictures/a.tif",
                          "pictures/a.tif" },
        UndoCase { "move_ignored", RelinkAction::move, LinkFault::ignored, 1, false,
            kMovedBackError, kMovedBackError, "pictures/a.tif", "pictures/a.tif",
            "pictures/a.tif" },
        // The file cannot go back, but the relink takes when tried again: the move stands.
        UndoCase { "move_back_blocked_relink_retried", RelinkAction::move, LinkFault::refused, 1,
            true, {}, {}, "dest/a.tif", "dest/a.tif", "dest/a.tif" },
        // Neither works: told as such.
        UndoCase { "move_back_blocked_relink_refused", RelinkAction::move, LinkFault::refused, 100,
            true, kNotMovedBackError, kNotMovedBackError, "dest/a.tif", "pictures/a.tif",
            "dest/a.tif" },
        UndoCase { "copy_refused", RelinkAction::copy, LinkFault::refused, 1, false, {},
            kCopyNotRelinkedError, "dest/a.tif", "pictures/a.tif", {} }),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.what; });

TEST(FolderActions, FileSystemErrorsKeepTheFileAndItsLink)
{
    struct Case {
        const char* what;
        RelinkAction action;
        FaultInjectingFileCalls::Rule rule;
        // The errno that the rule injects. The entry must show this error's own description, not a
        // general failure text.
        int error;
    };
    // The open failure is limited to paths with /dest, so the source can still be read and it is
    // the writing side that fails. A rename refused with EACCES must end the move, not turn it
    // into a copy.
    const std::vector<Case> cases {
        { "move, permission denied", RelinkAction::move,
            FaultInjectingFileCalls::failCall(CallKind::rename, EACCES), EACCES },
        { "copy, permission denied", RelinkAction::copy,
            FaultInjectingFileCalls::failPath(CallKind::open, "/dest", EACCES), EACCES },
        { "copy, disk full", RelinkAction::copy,
            FaultInjectingFileCalls::failCall(CallKind::copyRange, ENOSPC), ENOSPC },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkToolFixture f({ .pictures = { { 10, "pictures/a.tif" } } });
        f.start();
        f.openLinkPanel();
        f.chooseAction(c.action);
        f.chooseFolder(f.tree.path("dest"));
        // Set up only after the fixture has written its files and the folder is chosen, so the
        // failure hits the action and not the preparation.
        FaultInjectingFileCalls calls(c.rule);
        f.links().relinkButtonAction();
        const std::map<qint64, RelinkResultEntry> entries = f.resultsByID();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.at(10).errorMessage, filemanager::fileErrorDescription(c.error));
        // The file comes first and the relink second: when the file step fails, InDesign must not
        // have been asked for anything.
        EXPECT_TRUE(f.requests.empty());
        EXPECT_EQ(f.hostLink(10).path, f.tree.path("pictures/a.tif"));
        EXPECT_EQ(f.contents(f.tree.path("pictures/a.tif")), pictureBytes("pictures/a.tif"));
        EXPECT_FALSE(QFileInfo::exists(f.tree.path("dest/a.tif")));
        // Hidden entries are listed too, so a partly written file left under a temporary dot name
        // would be found.
        EXPECT_EQ(QDir(f.tree.path("dest"))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList {});
    }
}

TEST(FolderActions, AMoveToAnotherFileSystemCopiesThenRemoves)
{
    LinkToolFixture f({ .pictures = { { 10, "pictures/a.tif" }, { 11, "pictures/a.tif" } } });
    testsupport::OtherFileSystem other(f.tree.path("other"), f.tree.path("pictures"));
    if (other.path().isEmpty())
        GTEST_SKIP() << "no second file system";
    f.start();
    // Read before the run, because the move removes the source. A copy would normally get a new
    // modification time, so the later comparison shows that the old one was carried over.
    const QDateTime modified = QFileInfo(f.tree.path("pictures/a.tif")).lastModified();
    f.openLinkPanel();
    f.chooseAction(RelinkAction::move);
    f.chooseFolder(other.path());
    f.links().relinkButtonAction();

    const QString moved = other.path() + "/a.tif";
    // Without failures the summary says "image(s)" and has no failed part; with failures it says
    // "picture(s)".
    EXPECT_EQ(f.panel().infoTextField()->text(), "2 image(s) successfully moved and relinked.");
    EXPECT_EQ(f.contents(moved), pictureBytes("pictures/a.tif"));
    EXPECT_EQ(QFileInfo(moved).lastModified(), modified);
    EXPECT_FALSE(QFileInfo::exists(f.tree.path("pictures/a.tif")));
    EXPECT_EQ(f.hostLink(10).path, moved);
    EXPECT_EQ(f.hostLink(11).path, moved);
}

void pressCancel(QWidget& target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once and doesn't take ownership, so the event can live on the stack
    // and the press has been handled when this returns.
    QCoreApplication::sendEvent(&target, &press);
}

TEST(FolderActions, OnePressEndsOneRun)
{
    LinkToolFixture f({ .pictures
        = { { 10, "pictures/a.tif" }, { 11, "pictures/b.tif" }, { 12, "pictures/c.tif" } } });
    f.start();
    f.openLinkPanel();
    f.chooseAction(RelinkAction::move);
    f.chooseFolder(f.tree.path("dest"));
    // Pressed while the first picture is relinked: the run ends before the next one.
    bool pressed = false;
    f.faults = [&](LinkRequest, qint64, const QString&) {
        // exchange returns the old value, so only the first relink request presses Escape. Later
        // requests, including those of the second run, find it already true.
        if (!std::exchange(pressed, true))
            pressCancel(f.mainWindow);
        return LinkFault::none;
    };
    f.links().relinkButtonAction();
    // The picture being relinked when the key was pressed is still finished and reported. The two
    // that were not reached get no row at all, not a failed one.
    EXPECT_EQ(f.links().results().rowCount(), 1);
    EXPECT_EQ(f.panel().infoTextField()->text(), "1 image(s) successfully moved and relinked.");

    // The press is spent: the next run goes through.
    f.links().reloadRelinkList();
    f.links().relinkButtonAction();
    // The second run takes all three pictures again. b and c move; a already lies in dest from the
    // first run and is the one failure.
    EXPECT_EQ(f.panel().infoTextField()->text(),
        "2 picture(s) successfully moved and relinked; 1 failed.");
    for (const char* name : { "a.tif", "b.tif", "c.tif" })
        EXPECT_TRUE(QFileInfo::exists(f.tree.path(QStringLiteral("dest/") + name))) << name;
}

} // namespace
} // namespace e2e
