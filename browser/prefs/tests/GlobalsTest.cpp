/*
 * Tests the preference store from the file on disk to the controllers' accessors. A test usually
 * writes a property list, calls load() and compares the shared values with the schema's defaults
 * plus the expected differences; some then save and read the file again. Because Globals keeps its
 * values for the whole process, the fixture clears them before each test and gives each one an
 * application id of its own. Types are often compared beside values, since QVariant's equality
 * converts between numeric types.
 */
#include "browser/prefs/Globals.h"

#include "browser/prefs/GlobalsAccess.h"
#include "platform/cfprefs/PropertyList.h"
#include "platform/cfprefs/tests/BinaryPropertyLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Each test keeps its store under its own application id, so no test sees another's file.
class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        id = QString("test.globals.%1").arg(info->name());
        file = *cfprefs::preferencesFilePath(id);
        // Values left by an earlier test in the same process would otherwise show through. The
        // shared schema is not reset; no test here replaces it.
        Globals::setPreferencesValue({});
        Globals::setOpenWithAppListValue({});
    }

    // Writes the file directly, without Globals, so that it can hold values a save would never
    // produce. A failed ASSERT leaves only this helper, and the test goes on.
    void store(const QVariantMap& values)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(cfprefs::writePropertyListFile(file, values));
    }

    // Reads the file itself, so that a check on it does not depend on the loading code under test.
    QVariantMap onDisk() const { return cfprefs::readPropertyListFile(file).value().toMap(); }

    // The object can be local because the loaded values go to the process-wide state, where the
    // static accessors find them.
    void load()
    {
        Globals globals(PreferenceSchema::application(), id);
        globals.loadPreferencesGlobals();
        globals.loadOpenWithAppListGlobals();
    }

    QString id;
    QString file;
};

// GlobalsAccess has a protected destructor, so it can be created only as the base of another
// class.
struct Controller : GlobalsAccess { };

// Has the exact form conformingOpenWithAppList gives its entries, so whole lists can be compared.
QVariantMap app(const QString& path, bool selected)
{
    return { { "path", path }, { "isSelected", selected } };
}

TEST_F(GlobalsTest, FirstLaunchHoldsExactlyTheDefaults)
{
    load();
    const QVariantMap preferences = Globals::getPreferencesValue();
    EXPECT_EQ(preferences, PreferenceSchema::application().defaults());
    EXPECT_EQ(preferences.size(), 126);
    EXPECT_TRUE(Globals::getOpenWithAppListValue().isEmpty());

    Controller controller;
    // Written out again rather than taken from the schema, so that an accidental change to the
    // table fails here.
    const qint64 columns[] = { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 9 };
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(
            controller.getGlobal(QString("optionsColumn%1").arg(n)), QVariant(columns[n - 1]));
    const struct {
        const char* key;
        QVariant value;
    } rows[] = {
        { "viewType", qint64(0) },
        { "sortColumn", qint64(0) },
        { "sortAttribute", qint64(15) },
        { "sortOrder", qint64(1) },
        { "windowWidth", 1098.0 },
        { "windowHeight", 791.0 },
        { "exportFileName", QString("Untitled.rtf") },
        { "openWithIsDefaultPreferences", true },
    };
    for (const auto& row : rows) {
        const QVariant value = controller.getGlobal(row.key);
        // Without this check an int 0 would pass for the expected qint64 0.
        EXPECT_EQ(value.typeId(), row.value.typeId()) << row.key;
        EXPECT_EQ(value, row.value) << row.key;
    }
}

TEST_F(GlobalsTest, SavedStoreComesBackWithEveryType)
{
    load();
    Controller controller;
    // One value each of the four types: real, integer, boolean and string, all under keys the
    // schema has, so the saved dictionary still counts 126.
    controller.setGlobal(1200.0, "windowWidth");
    controller.setGlobal(qint64(1), "viewType");
    controller.setGlobal(true, "showTools");
    controller.setGlobal(QString("Report.rtf"), "exportFileName");
    const QVariantList apps { app("/Applications/A.app", false), app("/Applications/B.app", true) };
    Globals::setOpenWithAppListValue(apps);
    const QVariantMap saved = Globals::getPreferencesValue();
    ASSERT_TRUE(Globals(PreferenceSchema::application(), id).saveAllGlobalsToDisk());

    const QVariantMap stored = onDisk().value("Preferences").toMap();
    EXPECT_EQ(stored.size(), 126);
    EXPECT_EQ(stored.value("windowWidth").typeId(), QMetaType::Double);
    EXPECT_EQ(onDisk().value("OpenWithApps"), QVariant(apps));

    // Emptied so that the comparison below cannot succeed on values that merely stayed in memory.
    Globals::setPreferencesValue({});
    Globals::setOpenWithAppListValue({});
    load();
    const QVariantMap loaded = Globals::getPreferencesValue();
    EXPECT_EQ(loaded, saved);
    // The map comparison above would not notice an integer that came back as a double, or the
    // reverse.
    for (const PreferenceKey& key : PreferenceSchema::application().keys())
        EXPECT_EQ(loaded.value(key.key).typeId(), key.defaultValue.typeId())
            << key.key.toStdString();
    EXPECT_EQ(Globals::getOpenWithAppListValue(), apps);
}

TEST_F(GlobalsTest, PartialStoredDictionaryKeepsTheOtherDefaultsAndExtraKeysAreDropped)
{
    store({ { "Preferences",
        QVariantMap { { "windowWidth", 1200.0 }, { "viewType", qint64(1) },
            { "keyOfAnotherVersion", QString("x") } } } });
    load();
    // Starts from the full defaults, so the check also proves that the unknown key is gone and
    // that no other default moved.
    QVariantMap expected = PreferenceSchema::application().defaults();
    expected.insert("windowWidth", 1200.0);
    expected.insert("viewType", qint64(1));
    EXPECT_EQ(Globals::getPreferencesValue(), expected);

    // The stored dictionary had three entries; after the save it has all 126 keys and no longer
    // the unknown one.
    ASSERT_TRUE(Globals(PreferenceSchema::application(), id).saveAllGlobalsToDisk());
    EXPECT_EQ(onDisk().value("Preferences").toMap(), expected);
}

TEST_F(GlobalsTest, WrongTypesFallBackAndRangesAreClamped)
{
    // Three kinds of case: the wrong type (text for a real, a bool for an integer, an integer for
    // a bool), an integer for a real key, which is accepted, and integers outside their range.
    store({ { "Preferences",
        QVariantMap {
            { "windowWidth", QString("wide") },
            { "windowHeight", qint64(800) },
            { "viewType", true },
            { "showTools", qint64(1) },
            { "listViewRowSize", qint64(1000) },
            { "gridViewRowSize", qint64(0) },
            { "optionsColumn3", qint64(99) },
            { "sortColumn", qint64(-4) },
            { "sortAttribute", qint64(24) },
            { "currentPanel", qint64(7) },
        } } });
    load();
    // The wrong types give the defaults 1098.0, 0 and false, and the height 800 arrives as 800.0.
    // The numbers out of range move to the nearest bound, such as 99 to 23 and -4 to 0.
    // currentPanel has no range and keeps its 7.
    const struct {
        const char* key;
        QVariant value;
    } rows[] = {
        { "windowWidth", 1098.0 },
        { "windowHeight", 800.0 },
        { "viewType", qint64(0) },
        { "showTools", false },
        { "listViewRowSize", qint64(96) },
        { "gridViewRowSize", qint64(120) },
        { "optionsColumn3", qint64(23) },
        { "sortColumn", qint64(0) },
        { "sortAttribute", qint64(23) },
        { "currentPanel", qint64(7) },
    };
    Controller controller;
    for (const auto& row : rows) {
        const QVariant value = controller.getGlobal(row.key);
        EXPECT_EQ(value.typeId(), row.value.typeId()) << row.key;
        EXPECT_EQ(value, row.value) << row.key;
    }
}

TEST_F(GlobalsTest, CorruptFileIsSetAsideAndDefaultsLoad)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile corrupt(file);
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    // The text breaks off inside the inner dictionary, so it is not a complete property list.
    corrupt.write("<plist><dict><key>Preferences</key><dict><key>viewType</key>");
    corrupt.close();

    load();
    EXPECT_EQ(Globals::getPreferencesValue(), PreferenceSchema::application().defaults());
    EXPECT_TRUE(Globals::getOpenWithAppListValue().isEmpty());
    // load() asks for two values from the same damaged file, yet exactly one copy may be set
    // aside.
    const QStringList aside
        = QFileInfo(file).dir().entryList({ QFileInfo(file).fileName() + ".corrupt-*" });
    EXPECT_EQ(aside.size(), 1);
}

// Texts of a binary file that no property list can hold again (UTF-16 with U+0000) count as
// values of the wrong type: the defaults stand in for them, and the next save writes a file
// that holds none of them.
TEST_F(GlobalsTest, ValuesThatCannotBeWrittenBackFallBackAndTheSaveSucceeds)
{
    using namespace plisttest;
    // The length is given because a string built from the pointer alone would end at the U+0000,
    // after 6 of the 11 characters.
    const QByteArray withNul = utf16Object(std::u16string(u"Report\0.rtf", 11));
    // The numbers are positions in this list, first those of the keys, then those of their values.
    // Object 3 thus pairs exportFileName and keyOfAnotherVersion with the unusable text 8 and
    // viewType with 1. In the list, entry 10 has that text as its path and entry 11 a usable one.
    // An object inserted in the middle shifts all later positions.
    const Objects objects {
        dictionaryObject({ 1, 2 }, { 3, 4 }), // 0: the root
        asciiObject("Preferences"), asciiObject("OpenWithApps"),
        dictionaryObject({ 5, 6, 7 }, { 8, 9, 8 }), // 3
        arrayObject({ 10, 11 }), // 4
        asciiObject("exportFileName"), asciiObject("viewType"), asciiObject("keyOfAnotherVersion"),
        withNul, // 8
        integerObject(1), dictionaryObject({ 12, 13 }, { 8, 14 }), // 10
        dictionaryObject({ 12, 13 }, { 15, 16 }), asciiObject("path"), asciiObject("isSelected"),
        QByteArray(1, '\x09'), // true
        asciiObject("/Applications/A.app"), QByteArray(1, '\x08'), // false
    };
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(binaryPropertyList(objects));
    stored.close();

    load();
    // exportFileName is expected at its default, and only viewType differs from the defaults.
    QVariantMap expected = PreferenceSchema::application().defaults();
    expected.insert("viewType", qint64(1));
    EXPECT_EQ(Globals::getPreferencesValue(), expected);
    const QVariantList apps { app("/Applications/A.app", false) };
    EXPECT_EQ(Globals::getOpenWithAppListValue(), apps);

    ASSERT_TRUE(Globals(PreferenceSchema::application(), id).saveAllGlobalsToDisk());
    EXPECT_EQ(onDisk().value("Preferences").toMap(), expected);
    EXPECT_EQ(onDisk().value("OpenWithApps"), QVariant(apps));
    // Unusable single values must not make the whole file count as corrupt.
    EXPECT_TRUE(
        QFileInfo(file).dir().entryList({ QFileInfo(file).fileName() + ".corrupt-*" }).isEmpty());
}

// Five odd entries come first, of which two are usable, then 120 good ones. That leaves 122, so
// the first 22 go: the two odd ones and App0 to App19.
TEST_F(GlobalsTest, OpenWithListKeepsOnlyUsableEntriesAndTheNewestHundred)
{
    QVariantList stored {
        QString("/Applications/NotADictionary.app"),
        QVariantMap { { "isSelected", true } },
        QVariantMap { { "path", qint64(5) }, { "isSelected", true } },
        QVariantMap { { "path", QString("/Applications/NoFlag.app") } },
        QVariantMap {
            { "path", QString("/Applications/OddFlag.app") }, { "isSelected", qint64(1) } },
    };
    // Only the last entry is selected, which shows that the flag stays with its path when the
    // front is cut off.
    for (int n = 0; n < 120; ++n)
        stored.append(app(QString("/Applications/App%1.app").arg(n), n == 119));
    store({ { "OpenWithApps", stored } });
    load();

    const QVariantList list = Globals::getOpenWithAppListValue();
    ASSERT_EQ(list.size(), kMaxOpenWithApps);
    EXPECT_EQ(list.first(), QVariant(app("/Applications/App20.app", false)));
    EXPECT_EQ(list.last(), QVariant(app("/Applications/App119.app", true)));

    // The odd entries alone stay under the limit, so the two survivors are visible here: no flag
    // and an integer flag both read as not selected.
    EXPECT_EQ(conformingOpenWithAppList(QVariantList(stored.mid(0, 5))),
        (QVariantList {
            app("/Applications/NoFlag.app", false), app("/Applications/OddFlag.app", false) }));
    // A single entry that is not inside a list is not taken for a list of one.
    EXPECT_TRUE(conformingOpenWithAppList(QVariantMap { { "path", QString("/A.app") } }).isEmpty());
}

TEST_F(GlobalsTest, AccessorsAnswerNothingForWhatIsNotThere)
{
    // The list has one entry, so the indexes 1 and -1 lie just beyond either end; the last check
    // uses a valid index with a key the entry lacks.
    Globals::setOpenWithAppListValue({ app("/Applications/A.app", true) });
    Controller controller;
    EXPECT_EQ(controller.getOpenWithAppListGlobal("path", 0), QVariant("/Applications/A.app"));
    EXPECT_FALSE(controller.getOpenWithAppListGlobal("path", 1).isValid());
    EXPECT_FALSE(controller.getOpenWithAppListGlobal("path", -1).isValid());
    EXPECT_FALSE(controller.getOpenWithAppListGlobal("icon", 0).isValid());

    // A key the dictionary lacks reads the schema's default; one the schema lacks, nothing.
    EXPECT_EQ(controller.getGlobal("viewType"), QVariant(qint64(0)));
    EXPECT_EQ(controller.getGlobal("exportFileName"), QVariant(QString("Untitled.rtf")));
    EXPECT_FALSE(controller.getGlobal("keyOfAnotherVersion").isValid());
    controller.setGlobal(qint64(1), "viewType");
    // An invalid value does not act as a removal: the 1 set just before must still be there.
    controller.setGlobal(QVariant(), "viewType");
    EXPECT_EQ(controller.getGlobal("viewType"), QVariant(qint64(1)));
}

} // namespace
