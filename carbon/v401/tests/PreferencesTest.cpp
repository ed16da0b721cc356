// Orvella401's 12832-byte preference record through the host of the 4.01 kit: read only at
// its exact size, its rules and the added ones, a longer file cut by the next save, the
// defaults Command-Option-Shift asks for, the 2-byte settings word, no dictionary.
#include "carbon/common/Preferences.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/v401/Orvella401.h"
#include "carbon/v401/Orvella401Preferences.h"
#include "carbon/v401/tests/HostedOrvella401.h"
#include "platform/carbon/KeyMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

using xtkit::XTOp;

// Each test starts a hosted copy with chosen preference bytes, or rewrites the file and loads it
// again, then compares integers at fixed offsets of the global record. The marked record makes the
// outcome visible: a double-click action of 4 and a sort column of 3 mean the file was taken, 2
// and 0 mean the defaults stand. The tests of saving go the other way, from a changed record to
// the bytes on disk.
constexpr qsizetype kRecordSize = 12832;
constexpr qsizetype kDoubleClickAction = 12780; // i32, default 2
constexpr qsizetype kSortColumn = 4220; // i32, default 0
// The first entry starts right behind the 2-byte settings word at 24, so a 4-byte write of that
// word would run over the entry's first two bytes.
constexpr qsizetype kOpenWithEntries = 26; // 72 bytes each

// Gives a deep copy, so bytes taken before a change can be compared with the record after it.
QByteArray record()
{
    return QByteArray(
        reinterpret_cast<const char*>(G_USERPREFS.data()), qsizetype(G_USERPREFS.size()));
}

// A file that can't be opened gives an empty array, which then fails the size and content checks.
QByteArray storedFile()
{
    QFile file(Orvella401PreferenceFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The defaults with the double-click action 4 and the sort column 3.
QByteArray markedRecord()
{
    // Built in a buffer of its own and not from the global record, so it can be made before any
    // host is set up.
    std::vector<std::uint8_t> bytes(kRecordSize, 0);
    LoadLayoutDefaults(v401::Orvella401PreferenceLayout(), bytes);
    QByteArray marked(reinterpret_cast<const char*>(bytes.data()), kRecordSize);
    SetRecordInteger(marked, kDoubleClickAction, 4, 4);
    SetRecordInteger(marked, kSortColumn, 4, 3);
    return marked;
}

void openAndCloseMainDialog(HostedOrvella401& hosted)
{
    whileDialogShows(
        *hosted.host,
        [] { Host<XTOp::xdOpenDialog>(gXtwapcbcode, std::int32_t(0), std::int32_t(0)); },
        [](QWidget&) {});
}

TEST(Orvella401Preferences, AFirstStartHasTheDefaultsOfItsOwnLayoutAndNoDictionary)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    ASSERT_TRUE(hosted.active()) << hosted.xtension->problem.toStdString();
    EXPECT_EQ(G_USERPREFS.size(), std::size_t(kRecordSize));
    EXPECT_EQ(v401::Orvella401Version().preferenceDictionary, nullptr);
    const QByteArray read = record();
    const struct {
        qsizetype offset;
        int size;
        std::int64_t value;
    } defaults[] = {
        { 24, 2, 7 },
        { 3700, 4, 5 },
        { 3712, 1, 1 },
        { 4224, 4, 15 },
        { 4228, 2, 1 },
        { 4230, 2, 50 },
        { 4232, 2, 100 },
        { 4234, 2, 745 },
        { 4236, 2, 982 },
        { 4240, 4, 1 },
        { 12760, 4, 2 },
        { 12768, 1, 1 },
        { 12769, 1, 1 },
        { 12780, 4, 2 },
        { 12784, 4, 4 },
        { 12788, 4, 20 },
        { 12792, 4, 0 },
    };
    for (const auto& d : defaults)
        EXPECT_EQ(RecordInteger(read, d.offset, d.size), d.value) << d.offset;
    EXPECT_EQ(read.mid(3881, 4), ".xyz");
}

TEST(Orvella401Preferences, OnlyAFileOfExactly12832BytesIsReadAndALongerOneIsCutByTheNextSave)
{
    const QByteArray marked = markedRecord();
    // The last argument of leftJustified lets it truncate: the first pass cuts the record to 12831
    // bytes, the second pads it to 12833. Without it the short case would keep all 12832 bytes and
    // be read.
    for (const qsizetype size : { kRecordSize - 1, kRecordSize + 1 }) {
        SCOPED_TRACE(size);
        HostedOrvella401 hosted(HostedOrvella401::Example::closed,
            sim::quarkxpress::HostKit::carbon401, {}, marked.leftJustified(size, '\0', true));
        EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), 2);
    }
    {
        // The 12912-byte file is refused, so the record starts from the defaults. The 5 set next
        // is neither the default 2 nor the file's 4, so finding it later proves that the save
        // wrote it.
        HostedOrvella401 hosted(HostedOrvella401::Example::open,
            sim::quarkxpress::HostKit::carbon401, {}, marked.leftJustified(kRecordSize + 80, '\0'));
        UserPrefs().setInteger(PrefItem::doubleClickAction, 5);
        openAndCloseMainDialog(hosted);
        EXPECT_EQ(storedFile().size(), kRecordSize);
    }
    // The saved file is read as an argument, before the new host's constructor runs, and at its
    // exact size it is accepted.
    HostedOrvella401 again(
        HostedOrvella401::Example::closed, sim::quarkxpress::HostKit::carbon401, {}, storedFile());
    EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), 5);
}

TEST(Orvella401Preferences, AnImplausibleRecordGetsTheDefaults)
{
    struct Put {
        qsizetype offset;
        int size;
        std::int64_t value;
    };
    // Many cases come in pairs on both sides of a limit. The window's size is the difference of
    // its stored edges: with left 100 and top 50, a right edge of 981 gives 881 wide and is kept,
    // 980 gives 880 and is refused; a bottom of 744 gives 694 high, 743 gives 693.
    const struct {
        const char* name;
        std::vector<Put> puts;
        bool kept;
    } cases[] = {
        { "as written", {}, true },
        { "open-with count 51", { { 3698, 2, 51 } }, false },
        { "open-with count -1", { { 3698, 2, -1 } }, false },
        { "list item 6", { { 3700, 4, 6 } }, false },
        { "grid view", { { 3700, 4, 17 } }, true },
        { "volume choice -1", { { 12760, 4, -1 } }, false },
        { "volume count -1", { { 4244, 2, -1 } }, false },
        { "volume count 34", { { 4244, 2, 34 } }, false },
        { "volume count 33", { { 4244, 2, 33 } }, true },
        { "stop-after choice 7", { { 12784, 4, 7 } }, false },
        { "stop-after choice -1, read unsigned", { { 12784, 4, -1 } }, false },
        { "unit 7", { { 12792, 4, 7 } }, false },
        { "unit 6", { { 12792, 4, 6 } }, true },
        { "panel 4", { { 3716, 4, 4 } }, false },
        { "panel 3", { { 3716, 4, 3 } }, true },
        { "row height 3", { { 4240, 4, 3 } }, false },
        { "row height 2", { { 4240, 4, 2 } }, true },
        { "880 wide", { { 4236, 2, 980 } }, false },
        { "881 wide", { { 4236, 2, 981 } }, true },
        { "693 high", { { 4234, 2, 743 } }, false },
        { "694 high", { { 4234, 2, 744 } }, true },
        { "stop after 3", { { 12788, 4, 3 } }, false },
        { "stop after 90", { { 12788, 4, 90 } }, true },
        { "column option 24", { { 4136 + 4 * 5, 4, 24 } }, false },
        { "width 5001", { { 4192 + 2 * 13, 2, 5001 } }, false },
        { "sort column 14", { { 4220, 4, 14 } }, false },
    };
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    // QFile creates a missing file but not a missing folder, so the folder must exist before the
    // first case is written.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Orvella401PreferenceFilePath()).path()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = markedRecord();
        for (const Put& p : c.puts)
            SetRecordInteger(bytes, p.offset, p.size, p.value);
        QFile file(Orvella401PreferenceFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the buffered bytes; GetPreferences opens the file by itself and must
        // find them all.
        file.close();
        GetPreferences();
        // Two fields far apart are checked, because one bad value must bring back the defaults of
        // the whole record and not just of its own field.
        EXPECT_EQ(RecordInteger(record(), kDoubleClickAction, 4), c.kept ? 4 : 2);
        EXPECT_EQ(RecordInteger(record(), kSortColumn, 4), c.kept ? 3 : 0);
    }
}

TEST(Orvella401Preferences, CommandOptionAndShiftHeldAtSetUpKeepTheDefaults)
{
    // The Mac key codes are 55 for Command, 58 for Option and 56 for Shift. Without Option the
    // marked record is read as usual.
    const struct {
        std::initializer_list<UInt8> held;
        std::int64_t doubleClick;
    } cases[] = {
        { { 55, 58, 56 }, 2 },
        { { 55, 56 }, 4 },
    };
    for (const auto& c : cases) {
        // The keys must be down before the host is built, since they are looked at during set-up.
        ScopedHeldKeys held(c.held);
        HostedOrvella401 hosted(HostedOrvella401::Example::closed,
            sim::quarkxpress::HostKit::carbon401, {}, markedRecord());
        EXPECT_EQ(UserPrefs().integer(PrefItem::doubleClickAction), c.doubleClick);
    }
}

TEST(Orvella401Preferences, TheSettingsWordIsWrittenInTwoBytesLeavingTheFirstApplicationWhole)
{
    HostedOrvella401 hosted(HostedOrvella401::Example::closed);
    // The pattern runs from 0xA0 to 0xAF, so stray 0xFF or zero bytes would show in the entry.
    for (int byte = 0; byte < 72; ++byte)
        G_USERPREFS[kOpenWithEntries + byte] = std::uint8_t(0xA0 + byte % 16);
    const QByteArray entry = record().mid(kOpenWithEntries, 72);
    // Only the low 16 bits fit; they read back as -1 because RecordInteger extends the sign.
    UserPrefs().setInteger(PrefItem::settings, 0xFFFFFFFF);
    EXPECT_EQ(record().mid(kOpenWithEntries, 72), entry);
    EXPECT_EQ(RecordInteger(record(), 24, 2), -1);
    SavePreferences();
    EXPECT_EQ(storedFile().mid(kOpenWithEntries, 72), entry);
}

} // namespace
} // namespace carbon::test
