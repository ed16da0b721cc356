// Orvella301's 10840-byte preference record through the host of the 3.01 kit: its defaults,
// read only at its exact size, a longer file cut by the next save, the rules that keep a read
// record from indexing past its tables, no key held at start changing the reading.
#include "carbon/common/Preferences.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/KeyboardShortcut.h"
#include "carbon/v301/Orvella301Preferences.h"
#include "carbon/v301/tests/HostedOrvella301.h"
#include "platform/carbon/KeyMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

using sim::quarkxpress::HostKit;
using sim::quarkxpress::HostOp;

// The size of a whole stored record, which the cases below also miss by one byte on either side.
constexpr qsizetype kRecordSize = 10840;
constexpr qsizetype kDoubleClickAction = 10788; // i32, default 4
constexpr qsizetype kSortColumn = 28; // i32, default 0

// Copies the preferences now in memory, so what it returns keeps its bytes when a later read or
// set changes the global. The file on disk is read by storedFile() instead.
QByteArray record()
{
    return QByteArray(
        reinterpret_cast<const char*>(G_USERPREFS.data()), qsizetype(G_USERPREFS.size()));
}

// A file that cannot be opened gives an empty array, so a save that wrote nothing fails the size
// check instead of passing unseen.
QByteArray storedFile()
{
    QFile file(Orvella301PreferenceFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The defaults with the double-click action 2 and the sort column 3.
QByteArray markedRecord()
{
    std::vector<std::uint8_t> bytes(kRecordSize, 0);
    LoadLayoutDefaults(v301::Orvella301PreferenceLayout(), bytes);
    QByteArray marked(reinterpret_cast<const char*>(bytes.data()), kRecordSize);
    // Both marks differ from their defaults, 4 and 0, so one look at either field tells whether
    // this record was taken or the defaults stand in its place.
    SetRecordInteger(marked, kDoubleClickAction, 4, 2);
    SetRecordInteger(marked, kSortColumn, 4, 3);
    return marked;
}

TEST(Orvella301Preferences, AFirstStartHasTheDefaultsAndTellsTheUserNothing)
{
    HostedOrvella301 hosted(HostedOrvella301::Example::closed);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    // The call list is read straight after start-up, before anything else in the test could make
    // the host report an error.
    EXPECT_TRUE(argumentsOf(*hosted.host, HostOp::errorReport).isEmpty());
    const QByteArray read = record();
    ASSERT_EQ(read.size(), kRecordSize);
    const struct {
        qsizetype offset;
        int size;
        std::int64_t value;
    } defaults[] = {
        { 0, 1, 0 }, // the name field does not rename
        { 24, 1, 7 }, // list view, master pages, every occurrence
        { 26, 2, 1 }, // ascending
        { 28, 4, 0 },
        { 68, 4, 3 }, // the custom column's attribute
        { 2250, 2, 0 },
        { 2252, 4, 5 },
        { 2256, 2, 0 },
        { 10772, 4, 2 },
        { 10788, 4, 4 },
        { 10792, 4, 2 },
        { 10796, 4, 5 },
        { 10800, 4, 0 },
    };
    for (const auto& d : defaults)
        EXPECT_EQ(RecordInteger(read, d.offset, d.size), d.value) << d.offset;
    EXPECT_TRUE(AreKeysEqual(StoredShortcut(), GetOrvellaDefaultKeyInfo()));
    // The record's tail, from 10804 to its end at 10840, is 36 zero bytes.
    EXPECT_EQ(read.mid(10804), QByteArray(36, '\0'));
}

TEST(Orvella301Preferences, OnlyAFileOfExactly10840BytesIsReadAndALongerOneIsCutByTheNextSave)
{
    const QByteArray marked = markedRecord();
    // One byte short and one byte too long: both must be turned down, though each file starts with
    // the marked values.
    for (const qsizetype size : { kRecordSize - 1, kRecordSize + 1 }) {
        SCOPED_TRACE(size);
        // With truncation allowed, leftJustified cuts the record to 10839 bytes or fills it up to
        // 10841 with a zero. Reading 4 instead of the mark 2 shows that the file was not taken.
        HostedOrvella301 hosted(HostedOrvella301::Example::closed, HostKit::carbon301, {},
            marked.leftJustified(size, '\0', true));
        EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), 4);
    }
    {
        // Starts from a file of 10920 bytes. The save must leave 10840, so it may not merely write
        // over the start of the old file and keep the 80 bytes behind it.
        HostedOrvella301 hosted(HostedOrvella301::Example::closed, HostKit::carbon301, {},
            marked.leftJustified(kRecordSize + 80, '\0'));
        UserPrefs().setInteger(PrefItem::doubleClickAction, 5);
        SavePreferences();
        EXPECT_EQ(storedFile().size(), kRecordSize);
    }
    // The stored file is read while the arguments are evaluated, before the new host is set up.
    // The value 5 is neither the default 4 nor the mark 2, so only the saved record can supply it.
    HostedOrvella301 again(HostedOrvella301::Example::closed, HostKit::carbon301, {}, storedFile());
    EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), 5);
}

// Each case spoils or stretches one field of an otherwise good record. The pairs stand on both
// sides of a limit: an edit-with count of 30 is kept, 31 is not.
TEST(Orvella301Preferences, ARecordThatWouldIndexPastItsTablesGetsTheDefaults)
{
    const struct {
        const char* name;
        qsizetype offset;
        int size;
        std::int64_t value;
        bool kept;
    } cases[] = {
        { "edit-with count 30", 2250, 2, 30, true },
        { "edit-with count 31", 2250, 2, 31, false },
        { "edit-with count -1", 2250, 2, -1, false },
        { "volume row -1", 10772, 4, -1, false },
        { "volume count 33", 2256, 2, 33, true },
        { "volume count 34", 2256, 2, 34, false },
        { "sort column 7", 28, 4, 7, true },
        { "sort column 8", 28, 4, 8, false },
        { "custom column 9", 68, 4, 9, true },
        { "custom column 10", 68, 4, 10, false },
        { "custom column -1", 68, 4, -1, false },
        { "grid view", 2252, 4, 17, true },
        { "list id 6", 2252, 4, 6, false },
        { "unit 6", 10800, 4, 6, true },
        { "unit 7", 10800, 4, 7, false },
        { "stop after 90", 10796, 4, 90, true },
        { "stop after 3", 10796, 4, 3, false },
    };
    // One host serves all the cases, since GetPreferences() can be called again for each file
    // written.
    HostedOrvella301 hosted(HostedOrvella301::Example::closed);
    // Opening a file for writing does not create its folders, so they are made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Orvella301PreferenceFilePath()).path()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = markedRecord();
        SetRecordInteger(bytes, c.offset, c.size, c.value);
        QFile file(Orvella301PreferenceFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the bytes to disk, which must happen before GetPreferences() opens the
        // same file.
        file.close();
        GetPreferences();
        // One bad field costs the whole record: with sort column 8 the double-click action also
        // goes from the mark 2 back to its default 4.
        EXPECT_EQ(RecordInteger(record(), kDoubleClickAction, 4), c.kept ? 2 : 4);
        // The sort column cases write over the mark 3 themselves, so this check would compare the
        // wrong value there.
        if (c.offset != kSortColumn) {
            EXPECT_EQ(RecordInteger(record(), kSortColumn, 4), c.kept ? 3 : 0);
        }
        // The counts come back with the defaults.
        EXPECT_EQ(RecordInteger(record(), 2250, 2), c.kept && c.offset == 2250 ? c.value : 0);
    }
}

TEST(Orvella301Preferences, CommandOptionAndShiftHeldAtSetUpChangeNothing)
{
    // The keys must be down before the host is constructed, because the preferences are read
    // during its start-up. They stay down until the end of the test, as this object outlives the
    // host.
    ScopedHeldKeys held({ 55, 58, 56 });
    HostedOrvella301 hosted(
        HostedOrvella301::Example::closed, HostKit::carbon301, {}, markedRecord());
    EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), 2);
}

} // namespace
} // namespace carbon::test
