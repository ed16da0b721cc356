/*
 * Checks the routines behind the picture list window: selection, button status, Pascal and Mac
 * Roman strings, column ids, paths, trash and cancelling. Most tests run a table of cases, and
 * those on the list first fill the global full and display lists through the fixture, which also
 * sets both counts. A test that needs slots out of use therefore lowers a count after filling, not
 * before. The fixture resets the global state around each test, while key presses waiting in the
 * event queue are dealt with by the cancel tests themselves.
 */
#include "browser/core/ListRoutines.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/RunCancel.h"
#include "browser/core/tests/PictureListFixture.h"
#include "platform/carbon/PascalString.h"
#include "platform/carbon/UserCancel.h"
#include "platform/filemanager/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::makeRecord;
using ListRoutines = testsupport::PictureListTest;

// Ids count up from 1 in row order, so row 0 holds picture 1 and row 3 holds picture 4. That keeps
// a row index and an id from being mistaken for each other in the expectations.
std::vector<picinfo> recordsSelectedAs(std::initializer_list<bool> flags)
{
    std::vector<picinfo> records;
    qint64 id = 1;
    for (const bool selected : flags)
        records.push_back(makeRecord(id++, 0, selected));
    return records;
}

TEST_F(ListRoutines, SelectionWalkVisitsSelectedRowsInOrder)
{
    fillLists(recordsSelectedAs({ false, true, false, true, true, true }));
    // Rows 1, 3, 4 and 5 are flagged, but with a count of 5 the last usable row is 4, so the walk
    // has to stop there although row 5 is still allocated.
    G_DISPLAYPICCOUNT = 5; // the selected sixth slot is not in use

    // Starts at a value that is no row, so the 1 expected below must have been written by the
    // call.
    qint64 index = 99;
    EXPECT_EQ(GetListFirstSelectionExtended(&index), 1);
    EXPECT_EQ(index, 1);
    std::vector<qint64> walked;
    // The index goes in by value and comes back through the pointer. The loop ends because the
    // routine writes -1 once no selected row follows.
    for (; index != -1; GetListNextSelectionExtended(index, &index))
        walked.push_back(index);
    EXPECT_EQ(walked, (std::vector<qint64> { 1, 3, 4 }));
    // A start below zero searches from the first row, and the result pointer may be null. The
    // largest start must answer -1, though adding one to it would overflow.
    EXPECT_EQ(GetListNextSelectionExtended(-7, nullptr), 1);
    EXPECT_EQ(GetListNextSelectionExtended(std::numeric_limits<qint64>::max(), &index), -1);
    EXPECT_EQ(index, -1);

    qint64 row = -1;
    const std::optional<picinfo> first = FirstSelectedPicture(&row);
    ASSERT_TRUE(first);
    // The row and the id differ by one here: the first selected row is 1, and its record carries
    // id 2.
    EXPECT_EQ(first->pictureID, 2);
    EXPECT_EQ(row, 1);
}

TEST_F(ListRoutines, SelectionTypeAndCount)
{
    const struct {
        std::vector<picinfo> records;
        int type;
        qint64 count;
    } cases[] = {
        { {}, kNoSelection, 0 },
        { recordsSelectedAs({ false, false }), kNoSelection, 0 },
        { recordsSelectedAs({ false, true }), kSingleSelection, 1 },
        { recordsSelectedAs({ true, false, true }), kMultipleSelection, 2 },
    };
    for (const auto& c : cases) {
        fillLists(c.records);
        EXPECT_EQ(GetListSelectionType(), c.type) << c.records.size();
        EXPECT_EQ(CountSelectedRows(), c.count);
        EXPECT_EQ(IsMultipleSelection(), c.count > 1);
        // 0 is a valid row, so only a written -1 can satisfy the comparison in the cases without a
        // selection.
        qint64 first = 0;
        EXPECT_EQ(GetListFirstSelectionExtended(&first) == -1, c.count == 0);
        EXPECT_EQ(FirstSelectedPicture().has_value(), c.count > 0);
    }
}

// A path has occurrences when at least two records in use name it and have a disk file. Paths are
// compared with case, so Case.tif and case.tif count once each. The two embedded records count for
// nothing, and once.tif is left with one because its status 4 record has no disk file.
TEST_F(ListRoutines, OccurrencesCountOnlyRecordsWithADiskFile)
{
    fillLists({
        makeRecord(1, 1, false, "/pics/missing.tif"),
        makeRecord(2, 1, false, "/pics/missing.tif"),
        makeRecord(3, 3, false, "/pics/embedded.tif"),
        makeRecord(4, 3, false, "/pics/embedded.tif"),
        makeRecord(5, 0, false, "/pics/once.tif"),
        makeRecord(6, 4, false, "/pics/once.tif"),
        makeRecord(7, 0, false, "/pics/Case.tif"),
        makeRecord(8, 0, false, "/pics/case.tif"),
        makeRecord(9, 0, false, "/pics/beyond.tif"),
        makeRecord(10, 2, false, "/pics/beyond.tif"),
    });
    // Leaves the tenth record out of use, so beyond.tif is counted once although two allocated
    // records name it.
    G_FULLPICCOUNT = 9;
    const struct {
        const char* path;
        bool occurs;
    } cases[] = {
        { "/pics/missing.tif", true },
        { "/pics/embedded.tif", false },
        { "/pics/once.tif", false },
        { "/pics/case.tif", false },
        { "/pics/beyond.tif", false },
        { "/pics/none.tif", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureHasOccurrences(c.path), c.occurs) << c.path;
}

// Only the update switch is spelled out for each case. The other two expectations follow from how
// many records are selected.
struct ButtonCase {
    const char* what;
    std::vector<picinfo> selected;
    bool updateOn;
};

void expectButtonStatus(const std::vector<ButtonCase>& cases, const PictureStatusProfile& profile)
{
    for (const auto& c : cases) {
        std::vector<picinfo> records = c.selected;
        // Status 2 turns the update switch on when selected alone, so counting this row by mistake
        // would show in the "one OK" case, and it would also make one selected record look like
        // two.
        records.push_back(makeRecord(1000, 2, false)); // unselected rows never count
        const ButtonStatus status = DecideButtonStatus(records, profile);
        EXPECT_EQ(status.updateSelectedOn, c.updateOn) << c.what;
        EXPECT_EQ(status.selectSameEnabled, c.selected.size() == 1) << c.what;
        EXPECT_EQ(status.clearInformationPanel, c.selected.empty()) << c.what;
    }
}

// The id is the status plus one, so it is not 0 even for status 0. The profile is handed on
// because it decides whether the record gets a disk file.
picinfo selectedWithStatus(qint64 status, const PictureStatusProfile& profile)
{
    return makeRecord(status + 1, status, true, "/p.tif", profile);
}

// With one record selected, the switch stays off for codes 0, 3 and 4 and goes on for the other
// codes tried. With several, one embedded or diskless record beside an OK one is enough to turn it
// on, although that same record alone leaves it off.
TEST_F(ListRoutines, ButtonStatusOfTheApplications)
{
    const auto& p = kApplicationStatusProfile;
    picinfo embeddedWithDiskFlag = selectedWithStatus(3, p);
    // Sets the flag against what the status implies. The switch must stay off, which shows that
    // the status code and not the flag marks a picture as embedded.
    embeddedWithDiskFlag.hasDiskFile = 1;
    expectButtonStatus(
        {
            { "none", {}, false },
            { "one OK", { selectedWithStatus(0, p) }, false },
            { "one missing", { selectedWithStatus(1, p) }, true },
            { "one modified", { selectedWithStatus(2, p) }, true },
            { "one embedded", { selectedWithStatus(3, p) }, false },
            { "one embedded, disk flag set", { embeddedWithDiskFlag }, false },
            { "one without disk file", { selectedWithStatus(4, p) }, false },
            { "one with another code", { selectedWithStatus(9, p) }, true },
            { "one XTension embedded code", { selectedWithStatus(7, p) }, true },
            { "several OK", { selectedWithStatus(0, p), selectedWithStatus(0, p) }, false },
            { "several, one embedded", { selectedWithStatus(0, p), selectedWithStatus(3, p) },
                true },
            { "several, one no disk", { selectedWithStatus(4, p), selectedWithStatus(0, p) },
                true },
        },
        p);
}

// Here 7 and 20 take the parts that 3 and 4 play for the applications. Code 3 has no special
// meaning under this profile, so it turns the switch on like a missing picture.
TEST_F(ListRoutines, ButtonStatusOfTheXTensions)
{
    const auto& p = kXTensionStatusProfile;
    picinfo embeddedWithDiskFlag = selectedWithStatus(7, p);
    embeddedWithDiskFlag.hasDiskFile = 1;
    expectButtonStatus(
        {
            { "one OK", { selectedWithStatus(0, p) }, false },
            { "one missing", { selectedWithStatus(1, p) }, true },
            { "one modified", { selectedWithStatus(2, p) }, true },
            { "one embedded", { selectedWithStatus(7, p) }, false },
            { "one embedded, disk flag set", { embeddedWithDiskFlag }, false },
            { "one without disk file", { selectedWithStatus(20, p) }, false },
            { "one application embedded code", { selectedWithStatus(3, p) }, true },
            { "several, one embedded", { selectedWithStatus(0, p), selectedWithStatus(7, p) },
                true },
        },
        p);
}

TEST_F(ListRoutines, UpdateButtonStatusStoresTheSwitchAndCallsTheViews)
{
    int panelCleared = 0;
    std::vector<bool> popUpEnabling;
    UpdateButtonStatus(); // no views installed: nothing to call, nothing breaks
    BrowserActions views;
    views.tools.info.displaySelectedRowInLeftPlacard = [&] { ++panelCleared; };
    views.sorting.updateSelectPopUp = [&](bool enable) { popUpEnabling.push_back(enable); };
    // Declared after the counters and the views, so it is destroyed before the locals that the
    // callbacks hold by reference.
    const InstalledActionsScope installed(views);

    // Set by hand to the opposite of the expected answer, because a switch already off would not
    // show that the call stores its result.
    G_UPDATESELECTED_ON = true;
    UpdateButtonStatus();
    EXPECT_FALSE(G_UPDATESELECTED_ON);
    EXPECT_EQ(panelCleared, 1);

    picinfo embeddedForXTension = makeRecord(1, 7, true, "/p.tif");
    fillLists({ embeddedForXTension });
    UpdateButtonStatus();
    EXPECT_TRUE(G_UPDATESELECTED_ON); // 7 is just another code for the applications

    // The list stays as it is and only the global profile changes, so the switch goes off because
    // the same code 7 is now read as embedded.
    gPictureStatusProfile = kXTensionStatusProfile;
    UpdateButtonStatus();
    EXPECT_FALSE(G_UPDATESELECTED_ON);

    // Three updates ran with views installed. The panel is cleared only by the first, which had no
    // selection, while the pop-up is told its state on each: off, then on twice.
    EXPECT_EQ(panelCleared, 1);
    EXPECT_EQ(popUpEnabling, (std::vector<bool> { false, true, true }));
}

// Gives the length byte followed by the text, so "Images" becomes 7 bytes starting with 6. The
// bytes are copied into a string because the Str255 ends with this function.
std::string pascal(std::string_view bytes)
{
    Str255 p;
    SetPascalBytes(p, bytes);
    return std::string(reinterpret_cast<const char*>(p), std::size_t(p[0]) + 1);
}

// The comparison respects case and works on raw bytes, so the accented letter 0x8e does not match
// 0x8f. An empty substring is not found, not even in an empty string.
TEST_F(ListRoutines, IsSubStringComparesBytes)
{
    const struct {
        const char* string;
        const char* subString;
        bool found;
    } cases[] = {
        { "Images", "Images", true },
        { "Images", "mag", true },
        { "Images", "es", true },
        { "Images", "I", true },
        { "Images", "images", false },
        { "Images", "Images2", false },
        { "Images", "", false },
        { "", "", false },
        { "", "a", false },
        { "caf\x8e noir", "\x8e n", true },
        { "caf\x8e", "\x8f", false },
    };
    for (const auto& c : cases) {
        // Both strings are kept in locals because the routine gets bare pointers into their
        // buffers.
        const std::string string = pascal(c.string);
        const std::string subString = pascal(c.subString);
        EXPECT_EQ(IsSubString(reinterpret_cast<ConstStr255Param>(string.data()),
                      reinterpret_cast<ConstStr255Param>(subString.data())),
            c.found)
            << c.string << " / " << c.subString;
    }
    const std::string images = pascal("Images");
    EXPECT_FALSE(IsSubString(nullptr, reinterpret_cast<ConstStr255Param>(images.data())));
    EXPECT_FALSE(IsSubString(reinterpret_cast<ConstStr255Param>(images.data()), nullptr));
}

// Columns 0 to 13 map to ids 601 to 614. Anything outside falls back to the first column or its
// id, so a caller cannot tell a bad id from 601 by the answer.
TEST_F(ListRoutines, ColumnHeaderIDsMapBothWays)
{
    for (qint64 column = 0; column < 14; ++column) {
        EXPECT_EQ(GetColumnHeaderItemIDByColumnIndex(column), 601 + column);
        EXPECT_EQ(GetColumnIndexByColumnHeaderItemID(601 + column), column);
    }
    // The extremes are included because subtracting 601 from the smallest value, or adding it to
    // the largest, would overflow. The range has to be checked before the arithmetic.
    for (const qint64 id : { qint64(0), qint64(600), qint64(615),
             std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max() })
        EXPECT_EQ(GetColumnIndexByColumnHeaderItemID(id), 0) << id;
    for (const qint64 column : { qint64(-1), qint64(14), std::numeric_limits<qint64>::max() })
        EXPECT_EQ(GetColumnHeaderItemIDByColumnIndex(column), 601) << column;
}

TEST_F(ListRoutines, MacRomanTextsBecomeStrings)
{
    // In Mac Roman 0x8e is e acute, 0xa5 the bullet, and 0xd2 and 0xd3 the curly quotes. A hex
    // escape in a literal runs on through any hex digits, so the character after each one must not
    // be one.
    EXPECT_EQ(CopyCFStringFromCString("caf\x8e \xa5 \xd2x\xd3"),
        QString::fromUtf8("caf\u00e9 \u2022 \u201cx\u201d"));
    EXPECT_TRUE(CopyCFStringFromCString(nullptr).isEmpty());
    const std::string p = pascal("Pr\x9fsentation");
    EXPECT_EQ(PascalToCFString(reinterpret_cast<ConstStr255Param>(p.data())),
        QString::fromUtf8("Pr\u00fcsentation"));
    EXPECT_TRUE(PascalToCFString(nullptr).isEmpty());
}

TEST_F(ListRoutines, HFSPathOfAPosixPath)
{
    EXPECT_TRUE(CopyMacHFSPathFromPosixPath({}).isEmpty());
    EXPECT_TRUE(CopyMacHFSPathFromPosixPath("relative/a.tif").isEmpty());
    // Separators turn into colons, and a colon inside a name turns into a slash, so a:b.tif ends
    // as a/b.tif. Only the end is compared because the beginning depends on the volume and home
    // folder of the machine.
    const QString hfs = CopyMacHFSPathFromPosixPath(QDir::homePath() + "/Pictures/a:b.tif");
    EXPECT_TRUE(hfs.endsWith(":Pictures:a/b.tif")) << hfs.toStdString();
}

TEST_F(ListRoutines, TrashTestAcceptsOnlyTheVolumesTrashFolder)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    SInt16 vRefNum = 0;
    SInt32 dataHomeDirID = 0;
    ASSERT_EQ(GetVolumeAndDirID(dataHome, &vRefNum, &dataHomeDirID), noErr);
    EXPECT_FALSE(IsFileOnTrash(vRefNum, dataHomeDirID)); // no Trash folder yet

    // The lookup below is told not to create the folder, so it has to exist on disk first.
    ASSERT_TRUE(QDir().mkpath(dataHome + "/Trash/files"));
    const std::optional<QString> trash
        = FindFolderPath(vRefNum, kTrashFolderType, kDontCreateFolder);
    ASSERT_TRUE(trash);
    SInt16 trashVRefNum = 0;
    SInt32 trashDirID = 0;
    ASSERT_EQ(GetVolumeAndDirID(*trash, &trashVRefNum, &trashDirID), noErr);
    SInt32 inTrashDirID = 0;
    ASSERT_TRUE(QDir().mkpath(*trash + "/inside"));
    // A folder inside the trash has a directory id of its own. The test for it is expected to
    // fail, since only the id of the trash folder itself is accepted and parents are not followed.
    ASSERT_EQ(GetVolumeAndDirID(*trash + "/inside", &trashVRefNum, &inTrashDirID), noErr);

    EXPECT_TRUE(IsFileOnTrash(vRefNum, trashDirID));
    EXPECT_FALSE(IsFileOnTrash(vRefNum, inTrashDirID));
    EXPECT_FALSE(IsFileOnTrash(vRefNum, dataHomeDirID));
    // The right directory id with another volume reference must fail, as both have to match.
    EXPECT_FALSE(IsFileOnTrash(SInt16(vRefNum + 1000), trashDirID));
}

TEST_F(ListRoutines, CancelKeyIsSeenOnce)
{
    InstallUserCancelMonitor(QCoreApplication::instance());
    QWindow window;
    window.show();
    // Uses up presses left over from earlier, which could otherwise satisfy the first expectation
    // in place of the one posted here.
    while (OperationHasBeenCanceled()) { }
    // The queue takes ownership of the event, so it must come from new. Nothing here runs the
    // event loop before the question is asked, so the question itself has to bring the press in.
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    EXPECT_TRUE(OperationHasBeenCanceled());
    EXPECT_FALSE(OperationHasBeenCanceled());
}

TEST_F(ListRoutines, OneRunSeesOnePressWhereverItAsks)
{
    InstallUserCancelMonitor(QCoreApplication::instance());
    QWindow window;
    window.show();
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    // Delivers the press before the run is created. Without this it would still be queued and
    // would reach the run as a press of its own.
    QCoreApplication::processEvents();
    RunCancel run; // a press from before the run does not cancel it
    EXPECT_FALSE(run.canceled());

    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    EXPECT_TRUE(run.canceled()); // the loop sees the press
    EXPECT_TRUE(run.canceled()); // and so does its caller
    // A new run starts out not cancelled even though the previous one still is, and cancel() then
    // sets it without any key.
    RunCancel next;
    EXPECT_FALSE(next.canceled());
    next.cancel();
    EXPECT_TRUE(next.canceled());
}

} // namespace
