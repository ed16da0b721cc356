// The version 6 application's preferences as its store loads and writes them: the 113 keys
// with their defaults, a stored "Preferences" taken only with exactly 113 entries, each value
// it gives checked against its key.
#include "browser/prefs/Globals.h"
#include "browser/prefs/GlobalsAccess.h"
#include "indesign/v6/InDesign6Preferences.h"
#include "platform/cfprefs/CFPreferences.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QString kDomain = QStringLiteral("com.example.Orvella6Preferences");
const PreferenceSchema& schema = Application6PreferenceSchema();

QVariantMap loaded(const QVariant& stored)
{
    CFPreferencesSetAppValue("Preferences", stored, kDomain);
    Globals globals(schema, kDomain);
    globals.loadPreferencesGlobals();
    return Globals::getPreferencesValue();
}

TEST(Application6Preferences, TheKeysAndTheDefaultsThatDiffer)
{
    ASSERT_EQ(schema.keys().size(), 113u);
    EXPECT_EQ(schema.keys().front().key, "viewType");
    EXPECT_EQ(schema.keys().back().key, "displayPictureSelections");
    const QVariantMap defaults = schema.defaults();
    const struct {
        const char* key;
        QVariant value;
    } rows[] = {
        { "readAdditionalTIFFInfo", false },
        { "readAdditionalEPSInfo", false },
        { "doubleClickAction", qint64(2) },
        { "otherMissingImagesSearchSubfolders", false },
        { "windowWidth", 1022.0 },
        { "windowHeight", 822.0 },
        { "widthColumn1", qint64(60) },
        { "widthColumn3", qint64(160) },
        { "widthColumn8", qint64(125) },
        { "widthColumn14", qint64(100) },
        // As the application's.
        { "renameNewNameType1", qint64(2) },
        { "renameNewNameType2", qint64(14) },
        { "renameNewNameType3", qint64(12) },
        { "renameNewNameType4", qint64(8) },
        { "renameNewNameType5", qint64(0) },
        { "linkSwapCustomFileExtension", QString(".xyz") },
        { "maxMatches", qint64(20) },
        { "sortAttribute", qint64(15) },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(defaults.value(row.key).typeId(), row.value.typeId()) << row.key;
        EXPECT_EQ(defaults.value(row.key), row.value) << row.key;
    }
    for (const char* key : { "showTools", "searchModeType", "leftPanelShowMetadata" })
        EXPECT_FALSE(defaults.contains(key)) << key;
}

TEST(Application6Preferences, OnlyADictionaryOfExactly113EntriesIsTaken)
{
    // The version 7 application's 126 entries: ignored whole.
    QVariantMap version7 = PreferenceSchema::application().defaults();
    version7.insert("viewType", qint64(1));
    EXPECT_EQ(loaded(version7), schema.defaults());

    // 113 entries, one of them not a key of the table: taken, the foreign key dropped, the
    // key it stands in place of reading its default.
    QVariantMap stored = schema.defaults();
    stored.insert("viewType", qint64(1));
    stored.insert("windowWidth", 1300.0);
    stored.remove("maxMatches");
    stored.insert("keyOfAnotherProgram", QString("x"));
    ASSERT_EQ(stored.size(), 113);
    QVariantMap expected = schema.defaults();
    expected.insert("viewType", qint64(1));
    expected.insert("windowWidth", 1300.0);
    EXPECT_EQ(loaded(stored), expected);

    // One entry more or less: ignored.
    for (const int extra : { -1, 1 }) {
        QVariantMap other = stored;
        if (extra > 0)
            other.insert("oneMore", true);
        else
            other.remove("viewType");
        EXPECT_EQ(loaded(other), schema.defaults()) << other.size();
    }
}

TEST(Application6Preferences, ValuesThatDoNotFitTheirKeysReadTheDefaults)
{
    QVariantMap stored = schema.defaults();
    stored.insert("viewType", QString("grid"));
    stored.insert("gridViewRowSize", qint64(5000)); // clamped to the slider's range
    stored.insert("windowWidth", std::numeric_limits<double>::infinity());
    stored.insert("readAdditionalTIFFInfo", qint64(1));
    stored.insert("exportFileName", QVariantList {});
    stored.insert("sortColumn", qint64(-4));
    ASSERT_EQ(stored.size(), 113);
    const QVariantMap taken = loaded(stored);
    EXPECT_EQ(taken.value("viewType"), QVariant(qint64(0)));
    EXPECT_EQ(taken.value("gridViewRowSize"), QVariant(qint64(800)));
    EXPECT_EQ(taken.value("windowWidth"), QVariant(1022.0));
    EXPECT_EQ(taken.value("readAdditionalTIFFInfo"), QVariant(false));
    EXPECT_EQ(taken.value("exportFileName"), QVariant(QString("Untitled.rtf")));
    EXPECT_EQ(taken.value("sortColumn"), QVariant(qint64(0)));
}

// A key a controller stores that the table lacks is not written: the next start still takes
// the dictionary.
TEST(Application6Preferences, WhatIsWrittenIsTakenAgain)
{
    loaded(QVariant());
    struct Controller : GlobalsAccess {
    } controller;
    controller.setGlobal(qint64(1), "viewType");
    controller.setGlobal(qint64(1), "searchModeType"); // the version 7 search panel's key
    ASSERT_TRUE(Globals(schema, kDomain).saveAllGlobalsToDisk());
    EXPECT_EQ(CFPreferencesCopyAppValue("Preferences", kDomain).toMap().size(), 113);
    Globals::setPreferencesValue({});
    Globals(schema, kDomain).loadPreferencesGlobals();
    EXPECT_EQ(Globals::preferenceValue("viewType"), QVariant(qint64(1)));
}

} // namespace
