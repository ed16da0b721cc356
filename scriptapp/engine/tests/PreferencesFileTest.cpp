/*
 * Checks how the preference image in G_USERPREFS gets its defaults, is read from the preference
 * file, has its values corrected and is saved again. The file is the image byte for byte, so the
 * helpers address values by offset and width, in little-endian order, both in the live image and
 * in bytes prepared for a file. Tests that read values back call ResetScriptEngineState before
 * loading, so that a value left in memory cannot pass for one read from the file. XDG_CONFIG_HOME
 * decides where the file goes; some tests point it elsewhere, and the fixture puts it back.
 */
#include "scriptapp/engine/PreferencesFile.h"

#include "scriptapp/engine/tests/EngineTestAlerts.h"
#include "scriptapp/engine/tests/EngineTestRecords.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/RecordingApplications.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace scriptapp {
namespace {

// This many bytes are copied straight out of G_USERPREFS, so it must match the image. The last
// default checked below sits at 13244 and is four bytes wide, which ends exactly at 13248.
constexpr qsizetype kFileSize = 13248;

QByteArray imageBytes()
{
    return QByteArray(reinterpret_cast<const char*>(&G_USERPREFS), kFileSize);
}

// Two-byte values are sign-extended, so a stored -3 comes back as -3. Any width other than 2 is
// read as four bytes, which is why callers handle one-byte values themselves.
SInt32 imageValue(std::size_t offset, int width)
{
    const auto* at = reinterpret_cast<const unsigned char*>(&G_USERPREFS) + offset;
    return width == 2 ? qFromLittleEndian<SInt16>(at) : qFromLittleEndian<SInt32>(at);
}

void setValue(QByteArray& bytes, std::size_t offset, int width, SInt32 value)
{
    auto* at = reinterpret_cast<unsigned char*>(bytes.data()) + offset;
    if (width == 2)
        qToLittleEndian(SInt16(value), at);
    else
        qToLittleEndian(value, at);
}

// A file that cannot be opened gives an empty array, which differs from any image, so a missing
// file fails the comparison.
QByteArray fileBytes()
{
    QFile file(PreferencesFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PreferencesFileTest : public testing::EngineTest {
protected:
    void SetUp() override
    {
        // The base class goes first, and the variable is read after it. Removing the folder then
        // keeps a file saved by one test from being read by the next.
        EngineTest::SetUp();
        config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QDir(config + "/KestrinSoftware").removeRecursively();
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        EngineTest::TearDown();
    }

    // A file of the given bytes where the preference file goes.
    void writePreferences(const QByteArray& bytes)
    {
        testsupport::writeFile(PreferencesFilePath(), bytes);
    }

    QString config;
};

TEST_F(PreferencesFileTest, DefaultsGoOverTheImageKeepingTheBytesTheyDoNotName)
{
    // With 0xAA everywhere, a default that was not written shows up even where it is 0, and a byte
    // written by mistake no longer reads 0xAA.
    std::memset(static_cast<void*>(&G_USERPREFS), 0xAA, kFileSize);
    G_USERPREFS.head[0] = 0xFF;
    G_USERPREFS.settings.setFlags(0x80);
    LoadDefaultUserPrefs();
    const struct {
        std::size_t offset;
        int width;
        SInt32 value;
    } defaults[] = { { 8, 4, 1 }, { 12, 4, 0 }, { 52, 4, 3 }, { 3634, 2, 0 }, { 3636, 4, 4 },
        { 3640, 2, 0 }, { 12156, 4, 2 }, { 13188, 4, 857 }, { 13192, 4, 675 }, { 13196, 4, 4 },
        { 13200, 4, 2 }, { 13204, 4, 5 }, { 13208, 4, 0 }, { 13212, 4, 0 }, { 13244, 4, 0 } };
    for (const auto& d : defaults)
        EXPECT_EQ(imageValue(d.offset, d.width), d.value) << d.offset;
    EXPECT_EQ(G_USERPREFS.head[0], 0xFE) << "renaming not allowed, the other bits kept";
    EXPECT_EQ(G_USERPREFS.settings.flags(), 0x87) << "bits 0 to 2 set, the others kept";
    const QByteArray image = imageBytes();
    // These bytes lie outside the defaults: 16 comes right after the sort column at 12 to 15, and
    // 12160 right after the volume choice at 12156 to 12159.
    for (const int kept : { 1, 5, 16, 60, 3564, 12160, 12675, 12930, 13186 })
        EXPECT_EQ(quint8(image[kept]), 0xAA) << kept;
}

// Only a file of the image's exact size is read; the next save writes that size, shortening
// a longer file.
TEST_F(PreferencesFileTest, OnlyAFileOfTheExactSizeIsRead)
{
    for (const qsizetype size : { kFileSize - 1, kFileSize, kFileSize + 1 }) {
        ResetScriptEngineState();
        QByteArray bytes(size, '\0');
        setValue(bytes, 8, 4, 2); // sort order descending
        writePreferences(bytes);
        GetPreferences();
        // The stored 2 comes through only at the exact size; one byte less or more leaves the
        // default 1.
        EXPECT_EQ(G_USERPREFS.settings.sortOrder(), size == kFileSize ? 2 : 1) << size;
        SavePreferences();
        EXPECT_EQ(fileBytes(), imageBytes()) << size;
    }
    // A named pipe where the file goes is not waited on.
    QFile::remove(PreferencesFilePath());
    // mkfifo fails on a name that exists, hence the removal above. A plain blocking open of a pipe
    // for reading waits for a writer, which would hang the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(PreferencesFilePath()).constData(), 0600), 0);
    EXPECT_FALSE(GetUserPrefs());
}

TEST_F(PreferencesFileTest, ReadingMakesNothingAndTheFirstSaveMakesTheFolder)
{
    const QString fresh = config + "/fresh";
    qputenv("XDG_CONFIG_HOME", fresh.toUtf8());
    GetPreferences();
    EXPECT_FALSE(QFileInfo::exists(fresh)) << "nothing made on reading";

    SetPascalBytes(G_USERPREFS.settings.findName(), "logo");
    G_USERPREFS.setDimensionsUnit(3);
    SavePreferences();
    EXPECT_TRUE(QFileInfo(PreferencesFolderPath()).isDir());
    EXPECT_EQ(fileBytes().size(), kFileSize);
    EXPECT_EQ(fileBytes(), imageBytes());
    EXPECT_EQ(QDir(PreferencesFolderPath()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left";
    // QFile::copy does not overwrite, so a sample from an earlier run has to go first.
    QFile::remove(testsupport::samplesFolder() + "/Kestrin Orvella for ID Prefs");
    QFile::copy(
        PreferencesFilePath(), testsupport::samplesFolder() + "/Kestrin Orvella for ID Prefs");

    // Without the reset both values would still be in memory, and the checks below would pass
    // without any read.
    ResetScriptEngineState();
    GetPreferences();
    EXPECT_EQ(PascalBytes(G_USERPREFS.settings.findName()), "logo");
    EXPECT_EQ(G_USERPREFS.dimensionsUnit(), 3);
    QDir(fresh).removeRecursively();
}

// What the engine takes as a count, an index or a choice comes into its range.
TEST_F(PreferencesFileTest, StoredCountsAndChoicesAreBroughtIntoTheirRange)
{
    // Counts and columns go to the nearest end of their range: 51 becomes 50, -3 becomes 0. The
    // values at 13204 and 13208 fall back to a fixed choice instead, so 7 and 0 both give 5 at
    // 13204, and 1 and 7 both give 0 at 13208.
    const struct {
        std::size_t offset;
        int width;
        SInt32 stored;
        SInt32 read;
    } cases[] = {
        { 3634, 2, 51, 50 }, { 3634, 2, -3, 0 }, { 3634, 2, 12, 12 }, // open-with applications
        { 3640, 2, 32, 31 }, { 3640, 2, -1, 0 }, // volumes
        { 12160, 4, 7, 0 }, // search matches, which are not kept
        { 12, 4, 8, 7 }, { 12, 4, -2, 0 }, { 12, 4, 6, 6 }, // sort column
        { 52, 4, 11, 10 }, { 52, 4, -1, 0 }, // custom column option
        { 13204, 4, 7, 5 }, { 13204, 4, 0, 5 }, { 13204, 4, 90, 90 }, { 13204, 4, 20, 20 },
        { 13208, 4, 1, 0 }, { 13208, 4, 7, 0 }, { 13208, 4, -1, 0 }, { 13208, 4, 6, 6 },
        { 4, 1, 0x06, 0x07 }, // the settings flags: the table is filled only with bit 0
    };
    for (const auto& c : cases) {
        // Starting from the defaults leaves the case's own field as the only one altered, so a
        // wrong result points to that field.
        LoadDefaultUserPrefs();
        QByteArray bytes = imageBytes();
        if (c.width == 1)
            bytes[qsizetype(c.offset)] = char(c.stored);
        else
            setValue(bytes, c.offset, c.width, c.stored);
        writePreferences(bytes);
        ResetScriptEngineState();
        // A value out of range does not make the file unreadable: the read succeeds and the value
        // is corrected in the image.
        ASSERT_TRUE(GetUserPrefs());
        const SInt32 read
            = c.width == 1 ? SInt32(G_USERPREFS.settings.flags()) : imageValue(c.offset, c.width);
        EXPECT_EQ(read, c.read) << c.offset << " stored " << c.stored;
    }
}

TEST_F(PreferencesFileTest, EachFailedSaveSaysWhereItFailed)
{
    testing::RecordedAlerts alerts;
    // No Preferences folder can be made below a file.
    testsupport::writeFile(config + "/file", "x");
    qputenv("XDG_CONFIG_HOME", (config + "/file/config").toUtf8());
    SavePreferences();
    // Has to come before the next step, which needs the usual folder again.
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    // The folder's name is taken by a file.
    testsupport::writeFile(config + "/KestrinSoftware", "not a folder");
    SavePreferences();
    // The file's name is taken by a folder.
    QFile::remove(config + "/KestrinSoftware");
    // mkpath makes the parents as well, so this time the preference folder exists and the save
    // fails at the file itself.
    QDir().mkpath(PreferencesFilePath());
    SavePreferences();

    // Stops the test on a wrong count, since the lines below index all three alerts.
    ASSERT_EQ(alerts.alerts.size(), 3u);
    EXPECT_EQ(alerts.beeps, 3);
    EXPECT_EQ(alerts.alerts[0].message, "Can't save Orvella preferences. (-1)");
    EXPECT_EQ(alerts.alerts[0].informativeText, "");
    EXPECT_EQ(alerts.alerts[1].message, "Can't save Orvella preferences. (-2)");
    EXPECT_EQ(alerts.alerts[1].informativeText, "");
    EXPECT_EQ(alerts.alerts[2].message, "Can't save Orvella preferences.");
    EXPECT_EQ(alerts.alerts[2].informativeText, "-36");
    // QDir::Files leaves out the folder that stands at the file's name, so only a leftover file
    // would be counted.
    EXPECT_EQ(QDir(PreferencesFolderPath()).entryList(QDir::Files | QDir::Hidden).size(), 0)
        << "no temporary file left";
}

} // namespace
} // namespace scriptapp
