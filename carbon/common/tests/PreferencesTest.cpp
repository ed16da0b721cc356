// Orvella5's two preference stores through the host of the version 5 kit: the silent first
// start at the defaults, the record's file read only at its exact size and only when
// plausible, the defaults Command-Option-Shift asks for, the dictionary taken only whole, the
// errors the host hears of, and file specifications that name the same applications after a
// restart.
#include "carbon/common/Preferences.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/PreferencesGlobals.h"
#include "carbon/common/tests/HostedCarbon.h"
#include "carbon/v5/Orvella5Preferences.h"
#include "platform/carbon/KeyMap.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/filemanager/DirectoryIds.h"
#include "platform/filemanager/FSSpecs.h"
#include "tests/support/ScriptedAlerts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

using sim::quarkxpress::Fault;
using sim::quarkxpress::HostOp;
using xtkit::XTOp;

// The size is written out here and not taken from the layout, so that a layout which grows or
// shrinks fails these tests.
constexpr qsizetype kRecordSize = 15220;
// Fields the tests mark, by the record's offsets.
constexpr qsizetype kDoubleClickAction = 15160; // i32, default 2
// Both marked fields have defaults that differ from the marks, so one integer tells whether a file
// was read.
constexpr qsizetype kSortColumn = 4220; // i32, default 0
constexpr qsizetype kOpenWithCount = 3698; // i16
// Entry n starts at 26 + 72 * n, and the length byte of its name is 6 bytes further on.
constexpr qsizetype kOpenWithEntries = 26; // 72 bytes each

// The bytes are copied, so a result taken before a dialog or a reload still shows the record as it
// was then.
QByteArray record()
{
    return QByteArray(
        reinterpret_cast<const char*>(G_USERPREFS.data()), qsizetype(G_USERPREFS.size()));
}

// A file that is absent or cannot be opened gives an empty array, which the callers' size checks
// then reject.
QByteArray storedFile()
{
    QFile file(Orvella5PreferenceFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder is made first, since a test may write the file before any run has saved one.
// Truncation matters when a shorter file replaces a longer one. A failing ASSERT here leaves this
// helper only and marks the test as failed.
void writeFile(const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Orvella5PreferenceFilePath()).path()));
    QFile file(Orvella5PreferenceFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Nothing is done in the dialog: opening and closing it is enough to have the preferences saved,
// which is what the callers want.
void openAndCloseMainDialog(HostedOrvella5& hosted)
{
    whileDialogShows(
        *hosted.host,
        [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, std::int32_t(0), std::int32_t(0)); },
        [](QWidget&) {});
}

// An error counts if the extension made the report call or if the host listed a report, so either
// trace is enough.
bool reportedAnError(const QuarkXPressHost& host)
{
    return callsFrom(host).contains("xterror 9 report error") || !host.errorReports().isEmpty();
}

// The defaults of a first start, marked so that a record read back is told from the defaults.
QByteArray markedRecord()
{
    // The set-up of this host fills the global record with the defaults; only the copy is marked,
    // and the global stays as it was.
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    QByteArray bytes = record();
    SetRecordInteger(bytes, kDoubleClickAction, 4, 4);
    SetRecordInteger(bytes, kSortColumn, 4, 3);
    return bytes;
}

// The test first compares the record in memory with the literal defaults, then the dictionary, and
// last the file that closing the dialog leaves. The few fields that opening the dialog changes are
// allowed for one by one.
TEST(Orvella5Preferences, AFirstStartIsSilentAtTheDefaultsAndClosingTheDialogWritesTheRecord)
{
    HostedOrvella5 hosted;
    EXPECT_FALSE(reportedAnError(*hosted.host));
    const QByteArray bytes = record();
    ASSERT_EQ(bytes.size(), kRecordSize);
    // Each row gives an offset in the record, the width of the integer in bytes and the expected
    // default. The four values at 4230 to 4236 are the window's top, left, bottom and right: 1100
    // - 100 gives the width of 1000 that the dictionary also holds.
    const struct {
        qsizetype offset;
        int size;
        std::int64_t value;
    } defaults[] = {
        { 0, 2, 0 },
        { 2, 2, 105 },
        { 8, 2, 0x1000 }, // Control-F13
        { 24, 2, 0b111 },
        { 3698, 2, 0 },
        { 3700, 4, 5 },
        { 3712, 1, 1 },
        { 3876, 4, 1 },
        { 4136, 4, 15 },
        { 4188, 4, 9 },
        { 4192, 2, 40 },
        { 4194, 2, 44 },
        { 4218, 2, 100 },
        { 4224, 4, 15 },
        { 4228, 2, 1 },
        { 4230, 2, 50 },
        { 4232, 2, 100 },
        { 4234, 2, 770 },
        { 4236, 2, 1100 },
        { 15064, 4, 2 },
        { 15141, 1, 1 },
        { 15152, 4, 32 },
        { 15156, 4, 240 },
        { 15160, 4, 2 },
        { 15164, 4, 4 },
        { 15168, 4, 20 },
        { 15176, 4, 1 },
        { 15180, 1, 1 },
        { 15216, 4, 0 },
    };
    for (const auto& d : defaults)
        EXPECT_EQ(RecordInteger(bytes, d.offset, d.size), d.value) << "at " << d.offset;
    // This is a Pascal string: the length byte 4 and then the four characters, five bytes in all.
    EXPECT_EQ(bytes.mid(3880, 5), QByteArray("\x04.xyz"));

    const QVariantMap dictionary = GetPreferencesValue();
    // The number matters beyond this test, because a stored dictionary with any other number of
    // entries is refused on loading.
    EXPECT_EQ(dictionary.size(), 113);
    EXPECT_EQ(dictionary.value("windowWidth"), QVariant(1000.0));
    EXPECT_EQ(dictionary.value("widthColumn1"), QVariant(qint64(60)));
    EXPECT_EQ(dictionary.value("dimensionsUnits"), QVariant(qint64(0)));
    EXPECT_EQ(dictionary.value("renameNewNameType2"), QVariant(qint64(15)));
    EXPECT_FALSE(dictionary.contains("showTools"));

    // The host is still in its first run, so the file read below was written by this closing of
    // the dialog.
    openAndCloseMainDialog(hosted);
    // The search panel records the mounted volumes, count and table, each time it opens.
    constexpr qsizetype kVolumeTable = 4238;
    // The bytes from 4238 up to this offset depend on the volumes of the machine running the test
    // and are left out of the comparison.
    constexpr qsizetype kVolumeTableEnd = 15064;
    const QByteArray stored = storedFile();
    // The sizes must agree before the pieces are compared, since mid and left would quietly
    // shorten a piece of a short file.
    ASSERT_EQ(stored.size(), bytes.size());
    // The thumbnail column (1) is made as wide as a list row is high (32) plus 4.
    constexpr qsizetype kThumbColumnWidth = 4192 + 2;
    EXPECT_EQ(RecordInteger(stored, kThumbColumnWidth, 2), 36);
    QByteArray expected = bytes;
    // Only the low byte needs changing: the default 44 and the new width 36 both fit in one byte,
    // and the high byte stays 0.
    expected[kThumbColumnWidth] = char(36);
    // The open-with panel's page, made with the dialog, offered the standard applications.
    constexpr qsizetype kAddStandardApplications = 3712;
    // The default is 1, and it turns to 0 once the offer has been made, so that the offer is not
    // repeated in later runs.
    expected[kAddStandardApplications] = 0;
    EXPECT_EQ(stored.left(kVolumeTable), expected.left(kVolumeTable));
    // The information panel's dialog id is a run-time value of the image.
    constexpr qsizetype kInfoPanelDialog = 15144;
    EXPECT_EQ(stored.mid(kVolumeTableEnd, kInfoPanelDialog - kVolumeTableEnd),
        bytes.mid(kVolumeTableEnd, kInfoPanelDialog - kVolumeTableEnd));
    // The id differs from run to run, so it is only checked to be set. The pieces on both sides of
    // its four bytes must equal the defaults.
    EXPECT_NE(RecordInteger(stored, kInfoPanelDialog, 4), 0);
    EXPECT_EQ(stored.mid(kInfoPanelDialog + 4), bytes.mid(kInfoPanelDialog + 4));
    EXPECT_FALSE(reportedAnError(*hosted.host));
}

// Files of 15219, 15221 and 15300 bytes are ignored, although each begins with a record that would
// be accepted at 15220 bytes. The later blocks show that a save brings the file back to the exact
// size, after which it is read again.
TEST(Orvella5Preferences, OnlyAFileOfTheRecordsSizeIsReadAndALongerOneIsCutByTheNextSave)
{
    const QByteArray marked = markedRecord();
    for (const qsizetype size : { kRecordSize - 1, kRecordSize + 1, kRecordSize + 80 }) {
        SCOPED_TRACE(size);
        // The call pads with zero bytes or, because of its last argument, cuts: for 15219 the
        // final byte is dropped, for the two longer sizes zeros are added.
        writeFile(marked.leftJustified(size, '\0', true));
        HostedOrvella5 hosted(HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::carbon5,
            {}, {}, HostedOrvella5::Preferences::asStored);
        // The value 2 is the default; the file holds 4, so reading it would show here.
        EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), 2);
    }
    {
        // The file left by the loop is 80 bytes too long. Without cutting, the save would
        // overwrite the first 15220 bytes and leave the tail, and the next start would refuse the
        // file.
        HostedOrvella5 hosted(HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::carbon5,
            {}, {}, HostedOrvella5::Preferences::asStored);
        UserPrefs().setInteger(PrefItem::doubleClickAction, 5);
        openAndCloseMainDialog(hosted);
        EXPECT_EQ(storedFile().size(), kRecordSize);
    }
    // A new host with the stored preferences stands for a restart; the 5 can only come from the
    // file.
    HostedOrvella5 again(HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::carbon5, {},
        {}, HostedOrvella5::Preferences::asStored);
    EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), 5);
}

// Each case changes a few bytes of a good record, writes it as the file and loads it. A plausible
// record keeps its marks 4 and 3, while an implausible one as a whole gives way to the defaults 2
// and 0, except that the bytes of the open-with entries remain.
TEST(Orvella5Preferences, AnImplausibleRecordGetsTheDefaultsAndItsEntriesAreNoLongerCounted)
{
    QByteArray base = markedRecord();
    // Two entries are counted although six have names, so that a bad name can be put inside the
    // count (entry 1) or outside it (entry 5).
    SetRecordInteger(base, kOpenWithCount, 2, 2);
    for (int entry = 0; entry < 6; ++entry)
        SetRecordInteger(base, kOpenWithEntries + 72 * entry + 6, 1, 10); // a name of 10 bytes

    // One field to overwrite before the file is written; a case may need two, such as a flag and
    // the name it makes relevant.
    struct Put {
        qsizetype offset;
        int size;
        std::int64_t value;
    };
    // Many cases stand in pairs on both sides of a limit. Window sizes are differences: with left
    // at 100, a right edge of 1098 gives 998 and is refused, 1099 gives 999 and is kept; with top
    // at 50, a bottom of 768 gives 718, one too few. Names may have at most 63 bytes, the most an
    // FSSpec holds, but a name of 64 matters only if its flag is set or its entry is counted.
    const struct {
        const char* name;
        std::vector<Put> puts;
        bool kept;
    } cases[] = {
        { "as written", {}, true },
        { "open-with count 51", { { 3698, 2, 51 } }, false },
        { "open-with count -1", { { 3698, 2, -1 } }, false },
        { "open-with count 50", { { 3698, 2, 50 } }, true },
        { "list item 6", { { 3700, 4, 6 } }, false },
        { "grid view", { { 3700, 4, 17 } }, true },
        { "volume row -1", { { 15064, 4, -1 } }, false },
        { "volume count -1", { { 4238, 2, -1 } }, false },
        { "volume count 34", { { 4238, 2, 34 } }, false },
        { "volume count 33", { { 4238, 2, 33 } }, true },
        { "stop-after row 7", { { 15164, 4, 7 } }, false },
        { "stop-after row -1, read unsigned", { { 15164, 4, -1 } }, false },
        { "dimensions unit 7", { { 15172, 4, 7 } }, false },
        { "panel 5", { { 3716, 4, 5 } }, false },
        { "998 wide", { { 4236, 2, 1098 } }, false },
        { "999 wide", { { 4236, 2, 1099 } }, true },
        { "718 high", { { 4234, 2, 768 } }, false },
        { "719 high", { { 4234, 2, 769 } }, true },
        { "stop after 3", { { 15168, 4, 3 } }, false },
        { "stop after 90", { { 15168, 4, 90 } }, true },
        { "list rows 17", { { 15152, 4, 17 } }, false },
        { "list rows 97", { { 15152, 4, 97 } }, false },
        { "list rows 18", { { 15152, 4, 18 } }, true },
        { "grid rows 119", { { 15156, 4, 119 } }, false },
        { "grid rows 801", { { 15156, 4, 801 } }, false },
        { "column option 24", { { 4136 + 4 * 5, 4, 24 } }, false },
        { "column option -1", { { 4136, 4, -1 } }, false },
        { "width 5001", { { 4192 + 2 * 13, 2, 5001 } }, false },
        { "width -1", { { 4192, 2, -1 } }, false },
        { "width 5000", { { 4192, 2, 5000 } }, true },
        { "sort column 14", { { 4220, 4, 14 } }, false },
        { "sort attribute 24", { { 4224, 4, 24 } }, false },
        { "chosen replacement name of 64", { { 3800, 1, 1 }, { 3730 + 6, 1, 64 } }, false },
        { "replacement name of 64", { { 3730 + 6, 1, 64 } }, true },
        { "chosen destination name of 64", { { 3872, 1, 1 }, { 3802 + 6, 1, 64 } }, false },
        { "chosen search root name of 64", { { 15140, 1, 1 }, { 15070 + 6, 1, 64 } }, false },
        { "counted application name of 64", { { 26 + 72 + 6, 1, 64 } }, false },
        { "uncounted application name of 64", { { 26 + 72 * 5 + 6, 1, 64 } }, true },
        { "counted volume name of 64", { { 4238, 2, 1 }, { 4240 + 258 + 6, 1, 64 } }, false },
    };
    // One host serves all the cases, since GetPreferences reads the file anew on each call.
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a copy keeps the changes of one case out of the next.
        QByteArray bytes = base;
        for (const Put& p : c.puts)
            SetRecordInteger(bytes, p.offset, p.size, p.value);
        writeFile(bytes);
        GetPreferences();
        const QByteArray read = record();
        EXPECT_EQ(RecordInteger(read, kDoubleClickAction, 4), c.kept ? 4 : 2);
        EXPECT_EQ(RecordInteger(read, kSortColumn, 4), c.kept ? 3 : 0);
        // Whichever way the load went, the record now in memory must pass the check: either the
        // file's own or the defaults.
        EXPECT_EQ(CheckPrefRecordForCorruption(), false);
        // The entries stay in the bytes; the defaults count none of them.
        EXPECT_EQ(read.mid(kOpenWithEntries, 3600), bytes.mid(kOpenWithEntries, 3600));
        // With the count at 0 the entries left behind are not used, even if one of their names is
        // too long.
        EXPECT_EQ(RecordInteger(read, kOpenWithCount, 2),
            c.kept ? RecordInteger(bytes, kOpenWithCount, 2) : 0);
    }
    EXPECT_FALSE(reportedAnError(*hosted.host));
}

// The file holds 4 for the double-click action, so 2 shows that it was passed over. With just two
// of the three keys held the file is read as usual.
TEST(Orvella5Preferences, CommandOptionAndShiftHeldAtSetUpKeepTheDefaultsUntilTheNextSave)
{
    writeFile(markedRecord());
    // These are Mac virtual key codes: 55 is Command, 58 Option and 56 Shift.
    const struct {
        std::initializer_list<UInt8> held;
        std::int64_t doubleClick;
    } cases[] = {
        { { 55, 58, 56 }, 2 },
        { { 55, 58 }, 4 },
        { { 58, 56 }, 4 },
    };
    for (const auto& c : cases) {
        // The keys must be down before the host is made, because the preferences are loaded while
        // the extension is being set up.
        ScopedHeldKeys held(c.held);
        HostedOrvella5 hosted(HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::carbon5,
            {}, {}, HostedOrvella5::Preferences::asStored);
        EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), c.doubleClick);
    }
    // The loop has left the file as it was, for its last two cases still read 4 from it. Only the
    // save made here, on closing the dialog, replaces the file with the defaults.
    ScopedHeldKeys held { 55, 58, 56 };
    HostedOrvella5 hosted(HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::carbon5, {},
        {}, HostedOrvella5::Preferences::asStored);
    openAndCloseMainDialog(hosted);
    EXPECT_EQ(RecordInteger(storedFile(), kDoubleClickAction, 4), 2);
}

// The number of entries decides about the dictionary as a whole, the type of a value only about
// that one key. With 113 entries the changed file name is taken although sortOrder is unusable;
// with 112 or 114 the changed name is lost as well.
TEST(Orvella5Preferences, TheDictionaryIsTakenOnlyWithExactly113EntriesEachValueFittingItsKey)
{
    HostedOrvella5 hosted(HostedOrvella5::Example::closed);
    // The dictionary in use serves as a complete example with the right keys, from which the cases
    // are made.
    QVariantMap stored = GetPreferencesValue();
    ASSERT_EQ(stored.size(), 113);
    stored.insert("exportFileName", "Report.rtf");
    stored.insert("sortOrder", "descending"); // wrong-typed: its default
    QVariantMap fewer = stored;
    fewer.remove("viewType");
    QVariantMap more = stored;
    // This key is not among the 113, as the first test shows, so adding it makes 114.
    more.insert("showTools", true);

    const struct {
        const char* name;
        QVariantMap dictionary;
        QVariant exportFileName;
    } cases[] = {
        { "113", stored, "Report.rtf" },
        { "112", fewer, "Untitled.rtf" },
        { "114", more, "Untitled.rtf" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreOrvella5Dictionary(c.dictionary);
        GetPreferences();
        const QVariantMap loaded = GetPreferencesValue();
        EXPECT_EQ(loaded.size(), 113);
        EXPECT_EQ(loaded.value("exportFileName"), c.exportFileName);
        // In the first case this is the default for the one wrong value, in the others it is part
        // of the full defaults.
        EXPECT_EQ(loaded.value("sortOrder"), QVariant(qint64(1)));
        // The next save stores the dictionary run with.
        SavePreferences();
        const QString id = QString::fromLatin1(Version().bundleIdentifier);
        // After a refusal too, the store is brought back to a dictionary of 113 entries that the
        // next start accepts.
        EXPECT_EQ(CFPreferencesCopyAppValue("Preferences", id).toMap(), loaded);
    }
}

// The record keeps file specifications, not paths. Directory numbers given out in one run mean
// nothing in the next, so the entries must lead to the same bundles after the numbers are
// forgotten.
TEST(Orvella5Preferences, OpenWithApplicationsAreFoundAgainOnceTheFileManagerStartsAfresh)
{
    // One bundle lies in a subfolder, so that more than one parent directory has to be found
    // again. The third has a name of 74 characters, more than the 63 an FSSpec can hold.
    testsupport::FixtureTree apps { { "Viewer.app/Contents/Info.plist", "<plist/>" },
        { "Sub/Editor.app/Contents/Info.plist", "<plist/>" },
        { QString(70, u'x') + ".app/Contents/Info.plist", "<plist/>" } };
    const QStringList paths { apps.path("Viewer.app"), apps.path("Sub/Editor.app") };
    {
        HostedOrvella5 hosted(HostedOrvella5::Example::closed);
        testsupport::ScriptedAlerts alerts;
        for (int entry = 0; entry < paths.size(); ++entry) {
            FSSpec spec;
            ASSERT_EQ(FSSpecForPath(paths[entry], &spec), noErr);
            EXPECT_TRUE(
                StorePrefFileSpec(UserPrefs(), PrefItem::openWithApplications, spec, entry));
        }
        // The count is a field of its own, and the restarted run below relies on it to find both
        // entries.
        UserPrefs().setInteger(PrefItem::openWithCount, 2);
        // A name the 70 bytes can only hold in its short form is not taken.
        FSSpec longName;
        ASSERT_EQ(FSSpecForPath(apps.path(QString(70, u'x') + ".app"), &longName), noErr);
        // The refused store aims at entry 1, which already holds the editor; the last loop shows
        // that the entry has kept it.
        EXPECT_FALSE(StorePrefFileSpec(UserPrefs(), PrefItem::openWithApplications, longName, 1));
        // The single beep belongs to the refusal, so the two good stores made no sound.
        EXPECT_EQ(alerts.beeps, 1);
        openAndCloseMainDialog(hosted);
    }
    // The directory numbers are dropped between the two hosts, after the save and before the load,
    // as a restart would drop them.
    filemanager::forgetDirectoryIds();
    HostedOrvella5 again(HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::carbon5, {},
        {}, HostedOrvella5::Preferences::asStored);
    ASSERT_EQ(UserPrefs().integer(PrefItem::openWithCount), 2);
    for (int entry = 0; entry < paths.size(); ++entry)
        EXPECT_EQ(PathOfFSSpec(UserPrefs().fileSpec(PrefItem::openWithApplications, entry)),
            paths[entry]);
}

// In every case the file is loaded and then saved with one operation failing. The load must end
// with a usable record, the host must be told, and no file may stay open.
TEST(Orvella5Preferences, TheHostHearsOfEveryFailureButAMissingFile)
{
    const QByteArray marked = markedRecord();
    // A failure to open or read leaves the defaults; a failure to write or cut comes only with the
    // save and does not disturb the 4 already read.
    const struct {
        const char* name;
        HostOp op;
        std::int64_t doubleClick; // 4: the file was read
    } cases[] = {
        { "cannot open", HostOp::prefFileOpen, 2 },
        { "cannot read", HostOp::prefFileRead, 2 },
        { "cannot create", HostOp::prefFileCreate, 2 },
        { "cannot write", HostOp::prefFileWrite, 4 },
        { "cannot cut", HostOp::prefFileSetLength, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Creating a file is only attempted when there is none, so this case starts without one
        // and therefore sees the default.
        if (c.op == HostOp::prefFileCreate)
            QFile::remove(Orvella5PreferenceFilePath());
        else
            writeFile(marked);
        HostedOrvella5 hosted(HostedOrvella5::Example::closed, sim::quarkxpress::HostKit::carbon5,
            {}, {}, HostedOrvella5::Preferences::asStored);
        // The fault is set after set-up, which has loaded the file undisturbed. The second load
        // must then replace a record already holding 4 by the defaults.
        hosted.host->faults().set(c.op, Fault::error(-54));
        // Clearing the log limits the check for a report to the load and the save that follow.
        hosted.host->callLog().clear();
        GetPreferences();
        EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), c.doubleClick);
        SavePreferences();
        EXPECT_TRUE(reportedAnError(*hosted.host));
        // A file opened before the failing step has to be closed on the error path as well.
        EXPECT_EQ(hosted.host->handles().live().preferenceFiles, 0);
    }
}

} // namespace
} // namespace carbon::test
