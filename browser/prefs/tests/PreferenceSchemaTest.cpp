/*
 * Pins down the application's table of preference keys and the rules for merging stored values
 * over its defaults. The first tests check the table itself by position, default and type; the
 * next take single values through conformingValue, then whole dictionaries through load. The last
 * group derives new schemas from the shared table by removing, overriding or adding keys, and
 * checks that a mistaken declaration throws. Key positions matter throughout, since the tests
 * index into keys() and compare its first and last entries.
 */
#include "browser/prefs/PreferenceSchema.h"

#include "browser/prefs/OlderFormPreferences.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The tests share this one const table. The with... calls below return schemas of their own, so no
// test can change what another one sees.
const PreferenceSchema& app = PreferenceSchema::application();

TEST(ApplicationPreferenceTable, HoldsTheKeysInMergeOrderWithTheirDefaults)
{
    // An assertion rather than an expectation: the rows below index up to 125, the last valid
    // position of 126 keys, so a shorter table must end the test before it is read.
    ASSERT_EQ(app.keys().size(), 126u);
    const struct {
        std::size_t index;
        const char* key;
        QVariant value;
    } rows[] = {
        { 0, "viewType", qint64(0) },
        { 1, "showMasterPagePictures", true },
        { 10, "readAdditionalTIFFInfo", true },
        { 13, "dimensionsUnits", qint64(1) },
        { 28, "linkSwapCustomFileExtension", QString(".xyz") },
        { 45, "renameCustomString2", QString("_") },
        { 56, "renameNewNameType2", qint64(14) },
        { 61, "listViewRowSize", qint64(32) },
        { 62, "gridViewRowSize", qint64(240) },
        { 79, "widthColumn1", qint64(50) },
        { 92, "widthColumn14", qint64(80) },
        { 93, "sortColumn", qint64(0) },
        { 94, "sortAttribute", qint64(15) },
        { 95, "sortOrder", qint64(1) },
        { 103, "maxMatches", qint64(20) },
        { 106, "windowWidth", 1098.0 },
        { 107, "windowHeight", 791.0 },
        { 109, "exportFileName", QString("Untitled.rtf") },
        { 112, "displayPictureSelections", true },
        { 125, "leftPanelShowMetadata", true },
    };
    for (const auto& row : rows) {
        const PreferenceKey& key = app.keys()[row.index];
        EXPECT_EQ(key.key, row.key) << row.index;
        // The type is compared apart from the value because QVariant compares numbers across
        // types: an integer 1098 would equal the double 1098.0 and hide a default of the wrong
        // type.
        EXPECT_EQ(key.defaultValue.typeId(), row.value.typeId()) << row.key;
        EXPECT_EQ(key.defaultValue, row.value) << row.key;
    }
    // Page, Thumbnail, Name, Size, Format, Model, Resolution, Application, Status,
    // Eff Resolution, Layer, Scaling, Volume, Folder.
    const qint64 options[] = { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 9 };
    // The fourteen option columns fill positions 65 to 78, directly before widthColumn1 at 79. The
    // key names count from 1 while n counts from 0, so n = 13 reads position 78 and expects
    // optionsColumn14 with default 9.
    for (int n = 0; n < 14; ++n) {
        const PreferenceKey& key = app.keys()[std::size_t(65 + n)];
        EXPECT_EQ(key.key, QString("optionsColumn%1").arg(n + 1));
        EXPECT_EQ(key.defaultValue, QVariant(options[n])) << n;
    }
}

TEST(ApplicationPreferenceTable, EveryDefaultIsOfItsKeysType)
{
    for (const PreferenceKey& key : app.keys()) {
        // Indexed by the numeric value of the key's PreferenceType, so the order here must follow
        // the order of that enumeration. Reordering or extending the enumeration means changing
        // this array too.
        const int expected[]
            = { QMetaType::LongLong, QMetaType::Bool, QMetaType::Double, QMetaType::QString };
        EXPECT_EQ(key.defaultValue.typeId(), expected[int(key.type)]) << key.key.toStdString();
    }
}

TEST(ConformingValue, TakesValuesThatFitTheKeyAndRefusesTheRest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Refusing and clamping are different outcomes. A value of the wrong kind is refused: a bool
    // or a string is no number, and 1.5, NaN, 1e300 and the largest quint64 have no exact qint64.
    // A whole double such as 1.0 is taken as an integer, and an integer is taken for a double key.
    // A number of the right kind but outside the key's range is moved to the nearest limit, so a
    // listViewRowSize of 500 becomes 96 and 0 becomes 12.
    const struct {
        const char* key;
        QVariant stored;
        QVariant expected; // invalid: refused, the default is kept
    } cases[] = {
        { "viewType", qint64(1), qint64(1) },
        { "viewType", int(1), qint64(1) },
        { "viewType", 1.0, qint64(1) },
        { "viewType", 1.5, {} },
        { "viewType", nan, {} },
        { "viewType", 1e300, {} },
        { "viewType", true, {} },
        { "viewType", QString("1"), {} },
        { "viewType", std::numeric_limits<quint64>::max(), {} },
        { "windowWidth", 1200.0, 1200.0 },
        { "windowWidth", qint64(1200), 1200.0 },
        { "windowWidth", inf, {} },
        { "windowWidth", QString("1200"), {} },
        { "windowWidth", false, {} },
        { "showTools", true, true },
        { "showTools", qint64(1), {} },
        { "showTools", QString("YES"), {} },
        { "exportFileName", QString("List.rtf"), QString("List.rtf") },
        { "exportFileName", qint64(3), {} },
        { "exportFileName", QByteArray("List.rtf"), {} },
        { "exportFileName", QVariantList {}, {} },
        // Sizes, divisors and indexes are clamped into their ranges.
        { "listViewRowSize", qint64(0), qint64(12) },
        { "listViewRowSize", qint64(500), qint64(96) },
        { "listViewRowSize", 50.0, qint64(50) },
        { "gridViewRowSize", qint64(35), qint64(120) },
        { "gridViewRowSize", qint64(100000), qint64(800) },
        { "optionsColumn1", qint64(-1), qint64(0) },
        { "optionsColumn14", qint64(24), qint64(23) },
        { "sortColumn", qint64(14), qint64(13) },
        { "sortAttribute", qint64(99), qint64(23) },
        { "widthColumn3", qint64(10000), qint64(9999) },
        { "widthColumn3", qint64(-5), qint64(0) },
        // Its reader range-tests it.
        { "currentPanel", qint64(7), qint64(7) },
    };
    for (const auto& c : cases) {
        const PreferenceKey* key = app.find(c.key);
        ASSERT_NE(key, nullptr) << c.key;
        const std::optional<QVariant> value = conformingValue(*key, c.stored);
        const std::string where = std::string(c.key) + " " + c.stored.toString().toStdString();
        // An invalid QVariant in the expected column stands for a refusal, so both sides must
        // agree on whether there is a value before it is compared.
        ASSERT_EQ(value.has_value(), c.expected.isValid()) << where;
        if (value) {
            // The result must carry the key's own type, not the stored one: int(1) for viewType
            // has to come back as a qint64.
            EXPECT_EQ(value->typeId(), c.expected.typeId()) << where;
            EXPECT_EQ(*value, c.expected) << where;
        }
    }
}

TEST(PreferenceSchemaLoad, MergesKnownStoredValuesOverTheDefaults)
{
    // One entry for each outcome: 1200.0 is taken as it is, the string for viewType is refused and
    // leaves the default 0, 2000 is clamped to 800, and the unknown key is dropped. Comparing the
    // whole map below also proves that no extra key gets in.
    const QVariantMap stored {
        { "windowWidth", 1200.0 },
        { "viewType", QString("grid") },
        { "gridViewRowSize", qint64(2000) },
        { "keyOfAnotherVersion", true },
    };
    QVariantMap expected = app.defaults();
    expected.insert("windowWidth", 1200.0);
    expected.insert("gridViewRowSize", qint64(800));
    EXPECT_EQ(app.load(stored), expected);

    // Neither a missing value nor a list counts as a dictionary, even when the list holds a valid
    // one; load then answers the plain defaults.
    for (const QVariant& notADictionary : { QVariant(), QVariant(QVariantList { stored }) })
        EXPECT_EQ(app.load(notADictionary), app.defaults());
}

TEST(PreferenceSchemaDeclaration, ASubsetKeepsOrderAndTakesItsOwnDefaultsAndRule)
{
    // Each call works on the schema returned by the one before it, so the new defaults are checked
    // against the keys that remain after the removal.
    const PreferenceSchema older
        = app.withoutKeys(applicationOnlyPreferenceKeys())
              .withDefaults({ { "windowWidth", 1022.0 }, { "readAdditionalTIFFInfo", false } })
              .withStoredDictionaryRule(StoredDictionaryRule::SameEntryCountOnly);
    // 126 keys less the 13 application-only ones. As displayPictureSelections sits at position 112
    // in the full table and is last here, the removed keys are the ones at positions 113 to 125.
    ASSERT_EQ(older.keys().size(), 113u);
    EXPECT_EQ(older.keys().front().key, "viewType");
    EXPECT_EQ(older.keys().back().key, "displayPictureSelections");
    EXPECT_EQ(older.defaults().value("windowWidth"), QVariant(1022.0));
    EXPECT_EQ(older.defaults().value("readAdditionalTIFFInfo"), QVariant(false));
    EXPECT_EQ(app.defaults().value("windowWidth"), QVariant(1098.0)); // the table is unchanged

    // A dictionary of another entry count is from another version and ignored whole.
    QVariantMap stored = app.defaults();
    // This dictionary still has all 126 entries against the 113 keys of the older schema, so even
    // its valid viewType of 1 is ignored and the default 0 is answered.
    stored.insert("viewType", qint64(1));
    EXPECT_EQ(older.load(stored).value("viewType"), QVariant(qint64(0)));

    // One of the right count is merged like any other: a key it lacks keeps its default.
    for (const QString& key : applicationOnlyPreferenceKeys())
        stored.remove(key);
    // Taking one known key out and putting a stray one in keeps the count at 126 - 13 - 1 + 1 =
    // 113. The rule looks only at the number of entries, so this dictionary is merged.
    stored.remove("maxMatches");
    stored.insert("strayKey", true);
    const QVariantMap loaded = older.load(stored);
    EXPECT_EQ(loaded.value("viewType"), QVariant(qint64(1)));
    EXPECT_EQ(loaded.value("maxMatches"), QVariant(qint64(20)));
    EXPECT_EQ(loaded.size(), 113);
}

TEST(PreferenceSchemaDeclaration, AddedKeysComeLast)
{
    const PreferenceSchema extended
        = app.withAddedKeys({ { "menuKeystrokeType", PreferenceType::Integer, qint64(12), {} } });
    EXPECT_EQ(extended.keys().size(), 127u);
    EXPECT_EQ(extended.keys().back().key, "menuKeystrokeType");
    // A dictionary with a single entry is merged here, because the application's rule, which the
    // extended schema keeps, does not ask for a matching entry count.
    EXPECT_EQ(extended.load(QVariantMap { { "menuKeystrokeType", qint64(3) } })
                  .value("menuKeystrokeType"),
        QVariant(qint64(3)));
}

TEST(PreferenceSchemaDeclaration, MistakesAreRefused)
{
    EXPECT_THROW(app.withoutKeys({ "noSuchKey" }), std::invalid_argument);
    EXPECT_THROW(app.withDefaults({ { "noSuchKey", true } }), std::invalid_argument);
    // Declared defaults are held to a stricter rule than stored values: an integer for a double
    // key is refused here although conformingValue would convert it, and the 500 on the next line
    // is refused instead of being clamped to 96.
    EXPECT_THROW(app.withDefaults({ { "windowWidth", qint64(1022) } }), std::invalid_argument);
    EXPECT_THROW(app.withDefaults({ { "listViewRowSize", qint64(500) } }), std::invalid_argument);
    // Adding a key that the table already holds is refused, even with the same type and default.
    EXPECT_THROW(app.withAddedKeys({ { "viewType", PreferenceType::Integer, qint64(0), {} } }),
        std::invalid_argument);
}

} // namespace
