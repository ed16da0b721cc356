/*
 * Checks how the display list is built from the full picture list: which records each filter
 * leaves out, what happens to the thumbnail marks, and that building over an existing list takes
 * every change. The build writes into a buffer supplied by the caller and returns how many records
 * it kept, so the positions from that count on are not part of the result. A last test covers the
 * text that counts the pictures shown and selected.
 */
#include "browser/core/DisplayList.h"

#include "browser/core/tests/PictureListFixture.h"

#include <QSet>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::makeRecord;

// The display list built from these records over a list of records left from before.
std::vector<picinfo> displayList(const std::vector<picinfo>& full, const DisplayFilters& filters)
{
    // The buffer is as long as the full list, since without filters every record is kept. It is
    // filled with id 999 so that a position the build counted but did not write shows up in the
    // results.
    std::vector<picinfo> display(full.size(), makeRecord(999));
    display.resize(std::size_t(BuildDisplayList(full, filters, display)));
    return display;
}

std::vector<qint64> displayedIDs(const std::vector<picinfo>& full, const DisplayFilters& filters)
{
    std::vector<qint64> ids;
    for (const picinfo& record : displayList(full, filters))
        ids.push_back(record.pictureID);
    return ids;
}

// Without a path the file is named after the picture. Giving one lets records with different names
// share a file, which is what the duplicate filter looks at.
picinfo named(qint64 id, const QString& name, qint64 status = 0, const QString& path = {})
{
    picinfo record = makeRecord(id, status, false, path.isEmpty() ? "/pics/" + name : path);
    record.name = name;
    return record;
}

TEST(DisplayList, FiltersLeaveOutRecordsInFullListOrder)
{
    picinfo master = named(1, "logo.eps");
    master.onMasterPage = true;
    picinfo pasteboard = named(2, "Sketch.tif");
    pasteboard.onPasteboard = true;
    const std::vector<picinfo> full {
        master,
        pasteboard,
        named(3, "photo.jpg"),
        named(4, "photo copy.jpg", 0, "/pics/photo.jpg"), // same file as 3
        named(5, "missing.jpg", 1, "/pics/photo.jpg"), // missing still has a disk file
        named(6, "Embedded", 3, "/pics/photo.jpg"), // embedded: no disk file, never a duplicate
        named(7, "Embedded", 3, "/pics/photo.jpg"),
        named(8, "holiday PHOTO.png"),
    };
    // Same file and same master mark as the first record, with only the id changed. With master
    // pages hidden both go, and record 10, which uses the same file, must still be shown.
    picinfo masterDuplicate = master;
    masterDuplicate.pictureID = 9;

    const struct {
        const char* what;
        // The members are, in order, show master pages, show pasteboard, show duplicates and the
        // text to find. An empty text finds every name.
        DisplayFilters filters;
        std::vector<picinfo> full;
        std::vector<qint64> shown;
    } cases[] = {
        { "everything", {}, full, { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "no master pages", { false, true, true, {} }, full, { 2, 3, 4, 5, 6, 7, 8 } },
        { "no pasteboard", { true, false, true, {} }, full, { 1, 3, 4, 5, 6, 7, 8 } },
        { "no duplicates: first with a disk file stays", { true, true, false, {} }, full,
            { 1, 2, 3, 6, 7, 8 } },
        { "find is case-insensitive anywhere in the name", { true, true, true, "PHOTO" }, full,
            { 3, 4, 8 } },
        { "find at the end of the name", { true, true, true, "Tif" }, full, { 2 } },
        { "find matching nothing", { true, true, true, "zebra" }, full, {} },
        // A hidden master picture does not count as the first occurrence of its file.
        { "master left out even when also a duplicate", { false, true, false, {} },
            { master, masterDuplicate, named(10, "logo copy.eps", 0, "/pics/logo.eps") }, { 10 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayedIDs(c.full, c.filters), c.shown) << c.what;
}

TEST(DisplayList, CopiesAreWholeRecordsWithThumbnailMarksCleared)
{
    picinfo record = named(4, "a.tif");
    record.thumbnailState = 5;
    record.cachedImageIndex = 12;
    record.selected = true;
    record.pageText = "A-3";
    const std::vector<picinfo> display = displayList(std::vector { record }, {});
    ASSERT_EQ(display.size(), 1u);
    // Starting from the whole record and changing two members makes the comparison cover all the
    // others, among them the selection, which the copy keeps.
    picinfo expected = record;
    expected.thumbnailState = 0;
    expected.cachedImageIndex = -1;
    EXPECT_EQ(display.front(), expected);
}

// A list rebuilt over itself: records already holding the full records' values keep them,
// with the marks cleared or the full list's, and a record that changed since is copied again.
TEST(DisplayList, RebuiltOverItselfTakesEveryChange)
{
    // Both ways of treating the marks go through the same changes; only the expected marks differ
    // between them.
    for (const ThumbnailMarks marks : { ThumbnailMarks::Cleared, ThumbnailMarks::Kept }) {
        SCOPED_TRACE(marks == ThumbnailMarks::Kept ? "marks kept" : "marks cleared");
        std::vector<picinfo> full { named(1, "a.tif"), named(2, "b.tif"), named(3, "c.tif") };
        full[0].thumbnailState = 3;
        full[0].cachedImageIndex = 4;
        std::vector<picinfo> display(full.size());
        ASSERT_EQ(BuildDisplayList(full, {}, display, marks), 3);
        // These marks change only in the display list, and the rebuild must undo them in both
        // modes. Record 0 goes from 5 back to 0 when marks are cleared and to the full list's 3
        // when they are kept.
        display[0].thumbnailState = 5;
        display[1].cachedImageIndex = 7;
        // The opposite case: the full list changes, and the old copy of record 2 must not be taken
        // for up to date.
        full[2].name = "renamed.tif";
        full[2].thumbnailState = 3;
        ASSERT_EQ(BuildDisplayList(full, {}, display, marks), 3);
        for (std::size_t k = 0; k < full.size(); ++k) {
            picinfo expected = full[k];
            if (marks == ThumbnailMarks::Cleared) {
                expected.thumbnailState = 0;
                expected.cachedImageIndex = -1;
            }
            EXPECT_EQ(display[k], expected) << k;
        }
    }
}

// A list long enough to be copied in several slices at once, rebuilt over the list another
// filter left: each slice copies the records its own positions keep, in full-list order.
TEST(DisplayList, LongListsRebuiltUnderEachFilterKeepTheRecordsInOrder)
{
    std::vector<picinfo> full;
    // Paths repeat after 20,000 records, so ids 20,000 to 29,999 use the files of 0 to 9,999. The
    // periods 7 and 11 share no factor, so the two page marks fall on separate records as well as
    // together on some.
    for (qint64 id = 0; id < 30'000; ++id) {
        picinfo record = named(id, QStringLiteral("photo-%1.jpg").arg(id % 997), 0,
            QStringLiteral("/pics/%1.jpg").arg(id % 20'000));
        record.onMasterPage = id % 7 == 0;
        record.onPasteboard = id % 11 == 0;
        full.push_back(record);
    }
    const DisplayFilters everything;
    const DisplayFilters sets[] = {
        { false, true, true, {} },
        { true, false, false, {} },
        { true, true, true, "TO-99" },
        everything,
    };
    std::vector<picinfo> display(full.size());
    // Leaves a shorter, filtered list in the buffer. Each build in the loop then runs over what
    // the one before it left, so old records stand at positions where others belong.
    BuildDisplayList(full, { false, false, false, {} }, display);
    for (const DisplayFilters& filters : sets) {
        SCOPED_TRACE(filters.findText.toStdString() + (filters.showMasterPagePictures ? "m" : "")
            + (filters.showPasteboardPictures ? "p" : "")
            + (filters.showDuplicateEntries ? "d" : ""));
        std::vector<qint64> expected;
        QSet<QString> pathsShown;
        for (const picinfo& record : full) {
            // The expected ids come from a plain pass over the full list in one sequence, against
            // which the build in slices is compared.
            if ((!filters.showMasterPagePictures && record.onMasterPage)
                || (!filters.showPasteboardPictures && record.onPasteboard)
                || (!filters.showDuplicateEntries && pathsShown.contains(record.posixPath))
                || !record.name.contains(filters.findText, Qt::CaseInsensitive))
                continue;
            // The path is noted only for a record that passed every filter. With the pasteboard
            // hidden, record 0 is left out and does not claim /pics/0.jpg, so record 20,000 is
            // shown for that file.
            if (!filters.showDuplicateEntries)
                pathsShown.insert(record.posixPath);
            expected.push_back(record.pictureID);
        }
        const qint64 count = BuildDisplayList(full, filters, display);
        ASSERT_EQ(count, qint64(expected.size()));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            // Ids start at 0 here and equal the positions in the full list, so an id serves
            // directly as an index.
            picinfo wanted = full[std::size_t(expected[k])];
            wanted.thumbnailState = 0;
            wanted.cachedImageIndex = -1;
            // ASSERT ends the test at the first difference; one shifted record would otherwise
            // report thousands.
            ASSERT_EQ(display[k], wanted) << k;
        }
    }
}

TEST(DisplayList, CountText)
{
    // With nothing displayed the selected count is ignored, even when it is 3. Only exactly 1
    // takes the singular, and 12345 is written without a grouping mark.
    const struct {
        qint64 displayed;
        qint64 selected;
        const char* text;
    } cases[] = {
        { 0, 0, "No pictures to display" },
        { 0, 3, "No pictures to display" },
        { 1, 0, "1 picture; 0 selected" },
        { 1, 1, "1 picture; 1 selected" },
        { 2, 0, "2 pictures; 0 selected" },
        { 12345, 678, "12345 pictures; 678 selected" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureCountAndSelectedText(c.displayed, c.selected), QString(c.text));
}

} // namespace
