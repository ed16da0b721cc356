// Relinking from results: which picture each result relinks, what is refused before the
// relink, how a batch marks, counts and removes its entries.
#include "browser/tools/search/ResultRelinks.h"

#include "browser/core/RunCancel.h"
#include "browser/core/tests/PictureListFixture.h"
#include "browser/tools/search/SearchTexts.h"
#include "tests/support/FixtureTree.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

using testsupport::makeRecord;

// The link tool's relink as a test answers it: a result per new path, every call noted.
struct FakeRelink {
    // The function holds this object's address, so the FakeRelink must outlive it. Each call is
    // noted before it is answered, so relinks that fail show in calls too.
    RelinkFoundPicture function()
    {
        return [this](picinfo& record, qint64 displayRow, const QString& newPath) {
            calls << QStringLiteral("%1 row %2 %3")
                         .arg(record.pictureID)
                         .arg(displayRow)
                         .arg(newPath.mid(newPath.lastIndexOf('/') + 1));
            // A path without an answer gives 0, which counts as relinked; the -1 that a test sets
            // counts as failed.
            return answers.contains(newPath) ? answers.at(newPath) : 0;
        };
    }
    QStringList calls;
    std::map<QString, qint64> answers;
};

class ResultRelinks : public testsupport::PictureListTest {
protected:
    void SetUp() override
    {
        PictureListTest::SetUp();
        // 255 and 260 missing; 260 is filtered out of the display list.
        fillLists(
            { makeRecord(241, 0, false, "/p/harbour.jpg"), makeRecord(255, 1, false, "/p/a.jpg"),
                makeRecord(260, 1, false, "/p/b.jpg"), makeRecord(270, 1, false, "/p/c.jpg") });
        // Slot 2 held 260 and now holds 270, and the count leaves out the old last slot. The rows
        // shown are 241, 255 and 270, at 0, 1 and 2; picture 260 is in the document but has no
        // row.
        G_DISPLAYPICLIST[2] = G_DISPLAYPICLIST[3];
        G_DISPLAYPICCOUNT = 3;
    }

    // Makes the file as well as the entry, since a relink is refused when the file is not there.
    // Tests of that refusal remove it afterwards.
    SearchResultEntry result(const char* file, qint64 pictureID, const char* original = "/p/x.jpg")
    {
        return { tree.add(file), QString::fromUtf8(original), pictureID,
            RelinkStatus::notRelinked };
    }

    testsupport::FixtureTree tree;
    FakeRelink relink;
};

TEST_F(ResultRelinks, ThePictureIsTakenByItsIDWhateverTheDisplayShows)
{
    // 260 has no display row, so the relink gets -1 as its row and still the right record.
    const ResultRelink done = RelinkOneResult(result("b.jpg", 260), relink.function());
    EXPECT_EQ(done.status, RelinkStatus::relinked);
    EXPECT_EQ(relink.calls, (QStringList { "260 row -1 b.jpg" }));
}

TEST_F(ResultRelinks, RefusesWhatCannotBeRelinked)
{
    // One entry for each refusal: a file removed, a folder with a picture's name, an id no record
    // has, and a typed result with no id.
    SearchResultEntry gone = result("gone.jpg", 255);
    QFile::remove(gone.filePath);
    SearchResultEntry folder { tree.addFolder("folder.jpg"), "/p/a.jpg", 255 };
    SearchResultEntry deleted = result("d.jpg", 999, "/p/d.jpg");
    SearchResultEntry typed { tree.add("typed.jpg"), "", std::nullopt };
    for (const SearchResultEntry& entry : { gone, folder, deleted, typed }) {
        const ResultRelink done = RelinkOneResult(entry, relink.function());
        EXPECT_EQ(done.status, RelinkStatus::failed) << entry.filePath.toStdString();
        EXPECT_FALSE(done.refusal.isEmpty()) << entry.filePath.toStdString();
    }
    // Each refusal comes before the relink function is called, so no record is handed to it.
    EXPECT_TRUE(relink.calls.isEmpty());
    EXPECT_EQ(RelinkOneResult(deleted, relink.function()).refusal,
        "Can't relink \"d.jpg\": the picture is no longer in the document.");
    EXPECT_EQ(RelinkOneResult(gone, relink.function()).refusal,
        "Can't relink to \"gone.jpg\": it is no longer there or is not a file.");
}

TEST_F(ResultRelinks, ABatchKeepsWhatFailedAndRemovesWhatWasRelinked)
{
    std::vector<SearchResultEntry> results { result("a.jpg", 255), result("b.jpg", 260),
        result("c.jpg", 270) };
    relink.answers[results[1].filePath] = -1; // the host refused it
    QStringList announced;
    RunCancel cancel;
    // With true the batch takes every entry, so the list of selected rows may be empty.
    const BatchRelinkOutcome outcome = RelinkSearchResults(results, {}, true, relink.function(),
        cancel, [&](const SearchResultEntry& entry, qint64 number, qint64 total) {
            announced << RelinkingBatchText(
                entry.filePath.mid(entry.filePath.lastIndexOf('/') + 1), number, total);
        });
    EXPECT_EQ(announced,
        (QStringList { "Relinking \"a.jpg\"\r(1 of 3)", "Relinking \"b.jpg\"\r(2 of 3)",
            "Relinking \"c.jpg\"\r(3 of 3)" }));
    EXPECT_EQ(outcome.relinked, 2);
    EXPECT_EQ(outcome.failed, 1);
    // Relinked entries are erased from the caller's own vector; the failed one stays, marked as
    // failed.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].pictureID, 260);
    EXPECT_EQ(results[0].relinkStatus, RelinkStatus::failed);
    EXPECT_EQ(BatchRelinkCountText(outcome.relinked, outcome.failed),
        "2 images were relinked; 1 failed.");

    // A later batch counts the earlier failure again.
    relink.answers.clear();
    results.push_back(result("c2.jpg", 270));
    results.push_back(result("gone.jpg", 241));
    QFile::remove(results.back().filePath);
    // The list is now b.jpg, c2.jpg and gone.jpg, and only the middle one is selected.
    const BatchRelinkOutcome second = RelinkSearchResults(
        results, { false, true, false }, false, relink.function(), cancel, {});
    EXPECT_EQ(second.relinked, 1);
    // The failure is b.jpg, still marked from the first batch though not tried again. gone.jpg was
    // not selected, so it is neither refused nor counted.
    EXPECT_EQ(second.failed, 1);
    EXPECT_TRUE(second.refusals.isEmpty());
    EXPECT_EQ(relink.calls.last(), "270 row 2 c2.jpg");
}

TEST_F(ResultRelinks, SelectedRowsOnlyAndAStopBeforeTheFirst)
{
    std::vector<SearchResultEntry> results { result("a.jpg", 255), result("b.jpg", 260),
        result("c.jpg", 270) };
    QStringList announced;
    RunCancel cancel;
    const auto announce = [&](const SearchResultEntry& entry, qint64 number, qint64 total) {
        announced << QStringLiteral("%1 %2/%3").arg(*entry.pictureID).arg(number).arg(total);
    };
    RelinkSearchResults(results, { true, false, true }, false, relink.function(), cancel, announce);
    // The numbers run over the selected entries, not the rows: c.jpg is third in the list but is 2
    // of 2.
    EXPECT_EQ(announced, (QStringList { "255 1/2", "270 2/2" }));
    ASSERT_EQ(results.size(), 1u);

    cancel.cancel();
    // The cancel is already set, so b.jpg is not tried and stays in the list. It bears no failed
    // mark from before, hence 0 failed.
    const BatchRelinkOutcome stopped
        = RelinkSearchResults(results, {}, true, relink.function(), cancel, announce);
    EXPECT_EQ(stopped.relinked, 0);
    EXPECT_EQ(stopped.failed, 0);
    EXPECT_EQ(BatchRelinkCountText(stopped.relinked, stopped.failed), "0 images were relinked.");
    EXPECT_EQ(results.size(), 1u);
}

TEST(SearchTexts, BatchCountsAndCells)
{
    const struct {
        qint64 relinked;
        qint64 failed;
        const char* text;
    } counts[] = {
        { 1, 0, "1 image was relinked." },
        { 1, 2, "1 image was relinked; 2 failed." },
        { 0, 1, "0 images were relinked; 1 failed." },
        { 3, 0, "3 images were relinked." },
    };
    // Only 1 takes the singular, 0 does not, and the failed part is left out when it is 0.
    for (const auto& c : counts)
        EXPECT_EQ(BatchRelinkCountText(c.relinked, c.failed), c.text);
    EXPECT_EQ(ResultFolderLine("/Volumes/Archive/Logos/mark.eps", "EPS image"),
        "In \"Logos\" | EPS image");
    EXPECT_EQ(ResultFileNameLine(""), "*Error*");
    EXPECT_EQ(SearchCountText(SearchMode::missingPictures, 1, 2), "Found 1 of 2 missing images");
    // A typed search has no fixed number to find, so the second number, 1, does not appear.
    EXPECT_EQ(SearchCountText(SearchMode::typedName, 4, 1), "Matches: 4");
    EXPECT_EQ(CheckingFileText(100, 3), "Checking file 100; found: 3");
    // A name holding a place marker stays as it is.
    EXPECT_EQ(RelinkingBatchText("100%2 off.tif", 1, 2), "Relinking \"100%2 off.tif\"\r(1 of 2)");
}

} // namespace
