/*
 * Checks the model behind the rename window: how picture records become rows and then file jobs,
 * in which order records are taken, what cells and tool tips show, and how the panel corrects rule
 * choices. Records from one helper go through the list builder, and the resulting rows feed the
 * job builder together with the full record list. Rows store a status as the profile's number, so
 * the same profile has to write and read it.
 */
#include "browser/tools/rename/RenameList.h"

#include "browser/core/ColumnOptions.h"
#include "browser/core/Sorting.h"
#include "browser/tools/rename/RenameListCells.h"
#include "browser/tools/rename/RenamePanelRules.h"
#include "browser/tools/rename/tests/engine/RenameTestSettings.h"

#include <gtest/gtest.h>

namespace {

using enum RenameStatus;

// Derives the disk flag from the status so that the two agree: 3 (embedded) and 4 (no disk file)
// give 0, other values give 1. In a path without a slash lastIndexOf returns -1, and mid(0) takes
// the whole path as the name.
picinfo record(qint64 id, const QString& path, qint64 page, qint64 status = 0)
{
    picinfo r;
    r.pictureID = id;
    r.posixPath = path;
    r.name = path.mid(path.lastIndexOf(u'/') + 1);
    r.status = status;
    r.hasDiskFile = status == 3 || status == 4 ? 0 : 1;
    r.pageNumber = page;
    r.pageText = QString::number(page);
    return r;
}

const RenameItemExists nothingExists = [](const QString&) { return false; };

TEST(RenameList, RowsCarryTheProfilesCodesAndTheBatchGetsEveryOccurrence)
{
    // The ids are out of order, so rows sorted by id would fail the check below.
    const std::vector<picinfo> full { record(241, "/P/harbour.jpg", 1),
        record(255, "/P/boats.jpg", 2, 1), record(245, "/P/harbour.jpg", 3),
        record(260, "/P/poster.tif", 3), record(290, "/P/stamp.png", 1, 3) };
    const RenameListRecords list
        = BuildRenameListRecords(full, TestRenameSettings(), nothingExists);
    ASSERT_EQ(list.rows.size(), 5u);
    // Application codes: 0 is OK to rename, 3 missing link, 5 picture occurrence, 2 embedded link.
    // poster.tif gets serial 2 because the missing and repeated records before it took none.
    const qint64 codes[] = { 0, 3, 5, 0, 2 };
    const char* names[] = { "Brochure_001.jpeg", "-", "Brochure_001.jpeg", "Brochure_002.", "-" };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(list.rows[i].pictureID, full[i].pictureID);
        EXPECT_EQ(list.rows[i].details->renameStatus, codes[i]) << i;
        EXPECT_EQ(list.rows[i].details->renameNewName, names[i]) << i;
    }

    // A record the main list filters out still has the file: it is relinked too.
    std::vector<picinfo> fullWithHidden = full;
    fullWithHidden.push_back(record(310, "/P/harbour.jpg", 4));
    // A job starts with the row index of the file's first placement. Picture 310 has no row, yet
    // its id joins the first job because ids are gathered by path from the second argument.
    EXPECT_EQ(RenameFileJobs(list.rows, fullWithHidden, kApplicationRenameProfile),
        (std::vector<RenameFileJob> {
            { 0, "/P/harbour.jpg", "Brochure_001.jpeg", { 241, 245, 310 } },
            { 3, "/P/poster.tif", "Brochure_002.", { 260 } } }));
    // Positions in the record list, not picture ids.
    EXPECT_EQ(
        OccurrencesOfFile(fullWithHidden, "/P/harbour.jpg"), (std::vector<qsizetype> { 0, 2, 5 }));
}

TEST(RenameList, SourceInDocumentOrderOrSortedAsTheMainList)
{
    // The names run c, a, b, so document order, ascending and descending each give a different
    // result.
    const std::vector<picinfo> full { record(1, "/P/c.jpg", 1), record(2, "/P/a.jpg", 2),
        record(3, "/P/b.jpg", 3) };
    const auto ids = [](const std::vector<picinfo>& records) {
        std::vector<qint64> found;
        for (const picinfo& r : records)
            found.push_back(r.pictureID);
        return found;
    };
    EXPECT_EQ(
        ids(RenameSourceRecords(full, kRenameDocumentOrder, columnOption::Name, kSortAscending)),
        (std::vector<qint64> { 1, 2, 3 }));
    EXPECT_EQ(
        ids(RenameSourceRecords(full, kRenameSortedAsMainList, columnOption::Name, kSortAscending)),
        (std::vector<qint64> { 2, 3, 1 }));
    EXPECT_EQ(ids(RenameSourceRecords(
                  full, kRenameSortedAsMainList, columnOption::Name, kSortDescending)),
        (std::vector<qint64> { 1, 3, 2 }));
}

TEST(RenameListCells, TextsDimmingAndToolTips)
{
    picinfo row = record(1, "/P/a.jpg", 7);
    row.details.edit().renameNewName = "b.jpg";
    // A failure without error text gives an empty cell, not a bare "Error renaming". Statuses that
    // keep a picture from being renamed are dimmed; pending, renamed and failed rows are not.
    const struct {
        RenameStatus status;
        QString error;
        QString statusText;
        bool dimmed;
    } cases[] = {
        { OkToRename, {}, "OK to rename", false },
        { RenamedSuccessfully, {}, "Renamed successfully", false },
        { ErrorRenaming, "File exists (17)", "Error renaming: File exists (17)", false },
        { ErrorRenaming, {}, "", false },
        { PictureOccurrence, {}, "Picture occurrence", true },
        { DuplicateFileName, {}, "Duplicate file name", true },
        { IllegalCharacter, {}, "Illegal character", true },
        { NameUnchanged, {}, "Name unchanged", true },
        { Canceled, {}, "Canceled", true },
    };
    const RenameProfile& profile = kApplicationRenameProfile;
    for (const auto& c : cases) {
        row.details.edit().renameStatus = profile.statusCode(c.status);
        row.details.edit().renameError = c.error;
        EXPECT_EQ(RenameListCell(row, RenameColumn::Status, profile),
            (RenameCell { c.statusText, false, c.dimmed }))
            << c.statusText.toStdString();
        // Only a pending rename shows the full target path, made from the folder of posixPath and
        // the new name.
        EXPECT_EQ(RenameListToolTip(row, RenameColumn::NewName, profile),
            c.status == OkToRename ? "/P/b.jpg" : "b.jpg");
    }
    EXPECT_EQ(RenameListCell(row, RenameColumn::Page, profile).text, "7");
    EXPECT_TRUE(RenameListCell(row, RenameColumn::Page, profile).centred);
    EXPECT_EQ(RenameListCell(row, RenameColumn::OldName, profile).text, "a.jpg");
    EXPECT_EQ(RenameListToolTip(row, RenameColumn::OldName, profile), "/P/a.jpg");
    // QString compares null and empty as equal, so either kind of blank tool tip passes.
    EXPECT_EQ(RenameListToolTip(row, RenameColumn::Status, profile), QString());
    EXPECT_EQ(RenameColumnIdentifier(RenameColumn::NewName), "RENAME_COLUMN_NEWNAME");
}

TEST(RenamePanelRules, ChoicesThatCannotStandAreCorrected)
{
    // Valid combinations must come back unchanged. A phrase action falls back to replacing the
    // whole name when there is no phrase to locate.
    const struct {
        RuleChoice chosen;
        RuleChoice corrected;
    } cases[] = {
        { { kRenameSubjectOldName, kConditionContains, kActionReplacePhrase },
            { kRenameSubjectOldName, kConditionContains, kActionReplacePhrase } },
        // The selected pictures: no phrase to find, only "is" and "is not" stay.
        { { kRenameSubjectSelected, kConditionContains, kActionReplacePhrase },
            { kRenameSubjectSelected, kConditionIs, kActionReplaceName } },
        { { kRenameSubjectSelected, kConditionIsNot, kActionNewNameFirst },
            { kRenameSubjectSelected, kConditionIsNot, kActionNewNameFirst } },
        // Neither "does not contain" nor "is not" finds the phrase anywhere.
        { { kRenameSubjectOldName, kConditionDoesNotContain, kActionDeletePhrase },
            { kRenameSubjectOldName, kConditionDoesNotContain, kActionReplaceName } },
        { { kRenameSubjectOldName, kConditionIsNot, kActionInsertAfterPhrase },
            { kRenameSubjectOldName, kConditionIsNot, kActionReplaceName } },
        { { kRenameSubjectOldName, kConditionIsNot, kActionNewNameLast },
            { kRenameSubjectOldName, kConditionIsNot, kActionNewNameLast } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorrectedRuleChoice(c.chosen), c.corrected)
            << c.chosen.subject << " " << c.chosen.condition << " " << c.chosen.action;
}

TEST(RenamePanelRules, ControlsFollowTheRenameTypeAndTheSubject)
{
    const RuleChoice name { kRenameSubjectOldName, kConditionStartsWith, kActionReplaceName };
    const RuleChoice selected { kRenameSubjectSelected, kConditionIs, kActionReplaceName };
    // In these cases the first flag follows the rename type, the second goes off for the selected
    // pictures, and the third needs both conditional renaming and a name as subject.
    EXPECT_EQ(RuleControlsFor(false, name), (RuleControlsState { false, true, false, true }));
    EXPECT_EQ(RuleControlsFor(true, name), (RuleControlsState { true, true, true, true }));
    EXPECT_EQ(RuleControlsFor(true, selected), (RuleControlsState { true, false, false, false }));
    // The last flag drops here while the third stays on, so the two cannot be merged.
    EXPECT_EQ(RuleControlsFor(true, { kRenameSubjectOldName, kConditionIsNot, 1 }),
        (RuleControlsState { true, true, true, false }));

    // The first flag belongs to the custom text and the second to the serial, so a document name
    // needs neither.
    EXPECT_EQ(ComponentFieldsFor(NewNameItem::SerialNumber), (ComponentFields { false, true }));
    EXPECT_EQ(ComponentFieldsFor(NewNameItem::CustomText), (ComponentFields { true, false }));
    EXPECT_EQ(ComponentFieldsFor(NewNameItem::DocumentName), (ComponentFields { false, false }));
}

} // namespace
