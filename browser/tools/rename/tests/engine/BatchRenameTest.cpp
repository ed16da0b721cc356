/*
 * Runs the batch rename, and the rename of a single file, on real files in a fixture tree against
 * a host that keeps its links in memory. A test fills the job while placing the same paths in the
 * host, sets up faults or hooks, runs, and then compares the files on disk, the host's links and
 * the reported outcomes. The rule behind most tests is that a file and its links end up agreeing:
 * both new, or both as before. The host's counters also pin how many requests a run may make, so a
 * change in grouping shows up here.
 */
#include "browser/tools/rename/BatchRename.h"

#include "browser/core/RunCancel.h"
#include "browser/tools/rename/tests/engine/FakeRenameHost.h"
#include "browser/tools/rename/tests/engine/RenameTestSettings.h"
#include "platform/filemanager/tests/FaultInjectingFileCalls.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>

// GoogleTest finds PrintTo through the argument's own namespace, so this stands outside the
// unnamed namespace below. Without it a failed comparison would not show the row, status and error
// in readable form.
inline void PrintTo(const RenameFileOutcome& outcome, std::ostream* os)
{
    *os << "{ row " << outcome.row << ", ";
    PrintTo(outcome.status, os);
    *os << ", \"" << outcome.error.toStdString() << "\" }";
}

namespace {

using enum RenameStatus;

// The fake host compares each request's document with this one and sets askedOtherDocument on a
// mismatch.
const RenameDocument kDocument { QStringLiteral("/Applications/Host.app"),
    QStringLiteral("/Documents/Brochure.indd") };

// Records what the batch reports.
class RecordingProgress : public BatchRenameProgress {
public:
    // The hook runs inside the callback, while the batch waits for it to return, so a test can act
    // at an exact file, as the cancel test does at number 2.
    void renaming(qsizetype number, qsizetype total) override
    {
        counts.push_back({ number, total });
        if (onRenaming)
            onRenaming(number);
    }
    void canceling() override { ++cancelings; }
    // A span does not own its elements, so the outcomes are copied. They are joined into one list
    // over all calls, and reports keeps the number of calls, which is how the tests see the
    // grouping.
    void renamed(std::span<const RenameFileOutcome> made) override
    {
        outcomes.insert(outcomes.end(), made.begin(), made.end());
        ++reports;
    }
    void saving() override { ++savings; }

    std::function<void(qsizetype number)> onRenaming;
    std::vector<std::pair<qsizetype, qsizetype>> counts;
    std::vector<RenameFileOutcome> outcomes;
    int reports = 0;
    int cancelings = 0;
    int savings = 0;
};

class BatchRenameTest : public ::testing::Test {
protected:
    // A picture file in the folder, placed under each id.
    RenameFileJob file(const QString& name, const QString& newName, std::vector<qint64> ids)
    {
        // The file's content is its own name, so a size check can tell it from another file under
        // the same path.
        const QString path = tree.add(name, name.toUtf8());
        for (qint64 id : ids)
            host.place(id, path);
        // The row is the job's current length, which is the position the file takes when add()
        // appends it. Called alone, file() creates and places the file but leaves the job
        // unchanged.
        return { qsizetype(job.files.size()), path, newName, std::move(ids) };
    }
    void add(const QString& name, const QString& newName, std::vector<qint64> ids)
    {
        job.files.push_back(file(name, newName, std::move(ids)));
    }
    QString path(const QString& name) const { return tree.path(name); }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

    BatchRenameResult run()
    {
        RunCancel cancel;
        return run(cancel);
    }
    BatchRenameResult run(RunCancel& cancel) { return RunBatchRename(job, host, cancel, progress); }

    testsupport::FixtureTree tree;
    FakeRenameHost host { kDocument };
    // With 50 files to a group, a test that leaves the size alone has a single group, unless the
    // host runs on the main thread.
    BatchRenameJob job { kDocument, {}, 50 };
    RecordingProgress progress;
};

TEST_F(BatchRenameTest, RenamesEachFileAndRelinksEveryOccurrenceInOneRequestPerGroup)
{
    add("a.jpg", "Brochure_001.jpeg", { 241, 245, 310 });
    add("b.tif", "Brochure_002.tiff", { 260 });

    EXPECT_EQ(run(), (BatchRenameResult { BatchRenameEnd::Finished, true }));

    EXPECT_EQ(progress.outcomes,
        (std::vector<RenameFileOutcome> {
            { 0, RenamedSuccessfully, {}, true }, { 1, RenamedSuccessfully, {}, true } }));
    EXPECT_FALSE(exists("a.jpg"));
    EXPECT_TRUE(exists("Brochure_001.jpeg"));
    EXPECT_TRUE(exists("Brochure_002.tiff"));
    for (qint64 id : { 241, 245, 310 })
        EXPECT_EQ(host.linkOf(id), path("Brochure_001.jpeg"));
    EXPECT_EQ(host.linkOf(260), path("Brochure_002.tiff"));
    EXPECT_EQ(host.relinkRequests, 1);
    // Three occurrences of the first file and one of the second, all carried by the one request.
    EXPECT_EQ(host.relinksSent, 4);
    // The batch's relinks never let the host show its errors.
    EXPECT_EQ(host.showErrors, std::vector<bool>(4, false));
    EXPECT_EQ(host.readRequests, 1);
    EXPECT_EQ(host.saves, 1);
    EXPECT_FALSE(host.askedOtherDocument);
    EXPECT_EQ(
        progress.counts, (std::vector<std::pair<qsizetype, qsizetype>> { { 1, 2 }, { 2, 2 } }));
    EXPECT_EQ(progress.savings, 1);
}

TEST_F(BatchRenameTest, HostRequestsGrowWithTheGroupsNotTheFiles)
{
    // Ten files in groups of 4 make groups of 4, 4 and 2, so three requests of each kind.
    job.groupSize = 4;
    for (int i = 0; i < 10; ++i)
        add(QStringLiteral("p%1.jpg").arg(i), QStringLiteral("n%1.jpg").arg(i), { 100 + i });
    EXPECT_TRUE(run().saved);
    EXPECT_EQ(host.relinkRequests, 3);
    EXPECT_EQ(host.readRequests, 3);
    EXPECT_EQ(host.openChecks, 4); // before each group and before the save
    EXPECT_EQ(progress.reports, 3);
}

TEST_F(BatchRenameTest, AHostAskedOnTheMainThreadHasEachFileRelinkedAndReadBeforeTheNext)
{
    // The group size is still 50, yet each file must be handled as a group of its own: three
    // files, three relink and three read requests.
    host.onMainThread = true;
    add("a.jpg", "a-new.jpg", { 1, 2 });
    add("b.jpg", "b-new.jpg", { 3 });
    add("c.jpg", "c-new.jpg", { 4 });
    // When the relinks of a file go out, the next file is not renamed yet.
    QStringList untouched;
    // The first picture ID tells whose relinks these are: 1 belongs to a.jpg, 3 to b.jpg. At that
    // moment the following file must still have its old name. Were the whole group renamed first,
    // the list would stay empty.
    host.beforeRelinks = [&](std::span<const RenameRelink> relinks) {
        if (relinks.front().pictureID == 1 && exists("b.jpg"))
            untouched << "b.jpg";
        if (relinks.front().pictureID == 3 && exists("c.jpg"))
            untouched << "c.jpg";
    };
    EXPECT_TRUE(run().saved);
    EXPECT_EQ(untouched, (QStringList { "b.jpg", "c.jpg" }));
    EXPECT_EQ(host.relinkRequests, 3);
    EXPECT_EQ(host.readRequests, 3);
    EXPECT_EQ(progress.reports, 3);
}

TEST_F(BatchRenameTest, EachFileThatCannotBeRenamedOrRelinkedEndsAsItWas)
{
    add("ok.jpg", "ok-new.jpg", { 1 });
    add("taken.jpg", "there.jpg", { 2 }); // a file took the name after the preview
    tree.add("there.jpg", "someone else's");
    add("refused.jpg", "refused-new.jpg", { 3, 4 });
    // An error comes back as no ID, while a silent refusal returns the ID as if done and leaves
    // the link alone. Only reading the links back reveals the second kind, and both must end with
    // the same outcome.
    host.refuseRelinksTo(path("refused-new.jpg"), FakeRenameHost::Refusal::error);
    add("silent.jpg", "silent-new.jpg", { 5 });
    host.refuseRelinksTo(path("silent-new.jpg"), FakeRenameHost::Refusal::silently);
    add("bad.jpg", "sub/bad.jpg", { 6 }); // no name the preview would let through
    add("hidden.jpg", ".hidden.jpg", { 7 });
    add("empty.jpg", "", { 8 });

    EXPECT_TRUE(run().saved);

    const QString notRelinked
        = "The document did not take the new link; the file has its old name again (-2)";
    // In these rows the flag is true where the file was renamed on disk, even if it then went
    // back, and false where no rename took place. Each file fails for itself: the batch goes on to
    // the next and still saves.
    EXPECT_EQ(progress.outcomes,
        (std::vector<RenameFileOutcome> {
            { 0, RenamedSuccessfully, {}, true },
            { 1, ErrorRenaming, "File exists (17)", false, EEXIST },
            { 2, ErrorRenaming, notRelinked, true, kRenameErrorNotRelinked },
            { 3, ErrorRenaming, notRelinked, true, kRenameErrorNotRelinked },
            { 4, IllegalCharacter, {}, false },
            { 5, NameStartsWithDot, {}, false },
            { 6, ErrorRenaming, "No new name (-1)", false, kRenameErrorNoNewName },
        }));
    // The rename must not replace a file that took the name: "someone else's" is 14 bytes, and
    // taken.jpg would have brought 9.
    EXPECT_EQ(QFile(path("there.jpg")).size(), qint64(QByteArray("someone else's").size()));
    for (const char* name :
        { "taken.jpg", "refused.jpg", "silent.jpg", "bad.jpg", "hidden.jpg", "empty.jpg" })
        EXPECT_TRUE(exists(name)) << name;
    for (qint64 id : { 2, 3, 4, 5, 6, 7, 8 })
        EXPECT_FALSE(host.linkOf(id).contains("new")) << id;
    EXPECT_FALSE(exists("refused-new.jpg"));
}

TEST_F(BatchRenameTest, AnOccurrenceThatTookTheNewPathFollowsTheFileBack)
{
    add("a.jpg", "b.jpg", { 1, 2 });
    host.giveNewIDs(); // the first comes back under a new id
    // The second is deleted in the document before the relinks reach it: the file goes back.
    host.beforeRelinks = [&](std::span<const RenameRelink>) { host.remove(2); };

    EXPECT_TRUE(run().saved);

    ASSERT_EQ(progress.outcomes.size(), 1u);
    EXPECT_EQ(progress.outcomes[0].status, ErrorRenaming);
    EXPECT_TRUE(exists("a.jpg"));
    EXPECT_FALSE(exists("b.jpg"));
    // The first picture took b.jpg under a new ID, so the way back has to use the ID the host
    // returned, not 1. The fake refuses a relink to a path where no file exists, so the file must
    // have its old name again before this link can follow.
    EXPECT_EQ(host.allLinks(), std::vector { path("a.jpg") });
    EXPECT_EQ(host.relinkRequests, 2); // the batch's, then the one back
    // The links read again after going back too, for a form that shows what it reads.
    EXPECT_EQ(host.readRequests, 2);
}

TEST_F(BatchRenameTest, AFileThatCannotGetItsOldNameBackSaysSo)
{
    add("a.jpg", "b.jpg", { 1 });
    host.refuseRelinksTo(path("b.jpg"), FakeRenameHost::Refusal::error);
    // The hook runs after the file has become b.jpg and before the host refuses it, so the
    // newcomer holds the old name by the time the batch wants it back.
    host.beforeRelinks = [&](std::span<const RenameRelink>) { tree.add("a.jpg", "newcomer"); };
    EXPECT_TRUE(run().saved);
    ASSERT_EQ(progress.outcomes.size(), 1u);
    EXPECT_EQ(progress.outcomes[0].status, ErrorRenaming);
    EXPECT_EQ(progress.outcomes[0].error,
        "The document did not take the new link, and the file could not get its old name back: "
        "File exists (17)");
    EXPECT_TRUE(exists("b.jpg"));
    // The newcomer's 8 bytes are intact: going back must not overwrite it, even though the renamed
    // file then stays at b.jpg.
    EXPECT_EQ(QFile(path("a.jpg")).size(), 8);
}

TEST_F(BatchRenameTest, ACancelKeepsWhatWasDoneConsistent)
{
    for (int i = 0; i < 5; ++i)
        add(QStringLiteral("p%1.jpg").arg(i), QStringLiteral("n%1.jpg").arg(i), { 10 + i, 20 + i });
    RunCancel cancel;
    // The press comes while the second file is being renamed.
    progress.onRenaming = [&](qsizetype number) {
        // A cancel takes effect between files. The second file, already announced, is finished and
        // relinked with the first, the other three keep their old names, and the document is saved
        // because two links changed.
        if (number == 2)
            cancel.cancel();
    };
    EXPECT_EQ(run(cancel), (BatchRenameResult { BatchRenameEnd::Canceled, true }));

    EXPECT_EQ(progress.cancelings, 1);
    ASSERT_EQ(progress.outcomes.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const bool renamed = i < 2;
        EXPECT_EQ(
            progress.outcomes[std::size_t(i)].status, renamed ? RenamedSuccessfully : Canceled);
        const QString name = QStringLiteral("%1%2.jpg").arg(renamed ? "n" : "p").arg(i);
        EXPECT_TRUE(exists(name)) << name.toStdString();
        EXPECT_EQ(host.linkOf(10 + i), path(name));
        EXPECT_EQ(host.linkOf(20 + i), path(name));
    }
    EXPECT_EQ(host.saves, 1);
}

TEST_F(BatchRenameTest, ADocumentClosedDuringTheBatchStopsItAndNothingIsSaved)
{
    // Five files make groups of 2, 2 and 1. The three answered requests cover the first group, so
    // the check before the second group fails and p2.jpg is not touched.
    job.groupSize = 2;
    for (int i = 0; i < 5; ++i)
        add(QStringLiteral("p%1.jpg").arg(i), QStringLiteral("n%1.jpg").arg(i), { 10 + i });
    // Open for the first group (its check, relinks and read-back), then gone.
    host.closeAfterRequests(3);

    EXPECT_EQ(run(), (BatchRenameResult { BatchRenameEnd::DocumentClosed, false }));

    ASSERT_EQ(progress.outcomes.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(progress.outcomes[std::size_t(i)].status, i < 2 ? RenamedSuccessfully : Canceled);
    EXPECT_TRUE(exists("n1.jpg"));
    EXPECT_TRUE(exists("p2.jpg"));
    EXPECT_EQ(progress.savings, 0);
}

TEST_F(BatchRenameTest, ADocumentThatClosesWhileItsGroupIsRelinkedGetsItsFilesBack)
{
    add("a.jpg", "b.jpg", { 1 });
    host.closeAfterRequests(1); // the check passes, the relinks find no document
    EXPECT_EQ(run(), (BatchRenameResult { BatchRenameEnd::DocumentClosed, false }));
    ASSERT_EQ(progress.outcomes.size(), 1u);
    // The file had already been renamed when the document went away, so it is reported as an error
    // after going back, not as canceled like files whose turn never came.
    EXPECT_EQ(progress.outcomes[0].status, ErrorRenaming);
    EXPECT_TRUE(exists("a.jpg"));
}

TEST_F(BatchRenameTest, WithNothingToRenameTheDocumentIsStillSaved)
{
    EXPECT_EQ(run(), (BatchRenameResult { BatchRenameEnd::Finished, true }));
    EXPECT_EQ(host.relinkRequests, 0);
    EXPECT_TRUE(progress.outcomes.empty());
}

TEST_F(BatchRenameTest, ASingleFileIsRenamedAndRelinkedAtOnce)
{
    const RenameFileJob one = file("a.jpg", "b.jpg", { 1, 2 });
    EXPECT_EQ(RenameFileAndRelink(kDocument, one, host),
        (RenameFileOutcome { 0, RenamedSuccessfully, {}, true }));
    EXPECT_EQ(host.linkOf(2), path("b.jpg"));
    EXPECT_EQ(host.saves, 0);
    // The rename in place lets the host show its own errors.
    EXPECT_EQ(host.showErrors, (std::vector { true, true }));

    // Makes the rename call itself fail with EACCES. The relink count below stays at 1, from the
    // first rename, because a file that was not renamed must not have its links changed.
    testsupport::FaultInjectingFileCalls calls(
        testsupport::FaultInjectingFileCalls::failCall(testsupport::CallKind::rename, EACCES));
    const RenameFileJob denied { 0, path("b.jpg"), "c.jpg", { 1, 2 } };
    EXPECT_EQ(RenameFileAndRelink(kDocument, denied, host),
        (RenameFileOutcome { 0, ErrorRenaming, "Permission denied (13)", false, EACCES }));
    EXPECT_EQ(host.relinkRequests, 1);
}

TEST_F(BatchRenameTest, ARenameInPlaceMayKeepAHiddenNameButNoOtherUnsafeOne)
{
    // The last argument of RenameFileAndRelink lets a leading dot through, but "." and ".." stay
    // refused because they name directories. The last name is 256 characters long, one more than a
    // file name may have.
    const struct {
        QString newName;
        RenameStatus status;
    } cases[] = {
        { ".b.jpg", RenamedSuccessfully },
        { "..c.jpg", RenamedSuccessfully },
        { ".", NameStartsWithDot },
        { "..", NameStartsWithDot },
        { ".d:e.jpg", IllegalColon },
        { "./f.jpg", IllegalCharacter },
        { "." + QString(255, u'g'), NameTooLong },
    };
    // Follows the file through the successful renames, from a.jpg to .b.jpg to ..c.jpg. The
    // refused names leave it there, so the later cases all start from ..c.jpg.
    QString current = file("a.jpg", {}, { 1 }).oldPath;
    for (const auto& c : cases) {
        const RenameFileJob job { 0, current, c.newName, { 1 } };
        EXPECT_EQ(RenameFileAndRelink(kDocument, job, host, true).status, c.status)
            << qPrintable(c.newName);
        if (c.status == RenamedSuccessfully)
            current = path(c.newName);
    }
    EXPECT_EQ(host.linkOf(1), path("..c.jpg"));
    const RenameFileJob hidden { 0, current, ".h.jpg", { 1 } };
    // Without the extra argument the same kind of hidden name is refused, as in a batch.
    EXPECT_EQ(RenameFileAndRelink(kDocument, hidden, host).status, NameStartsWithDot);
}

} // namespace
