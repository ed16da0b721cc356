// The XTension's preference store: its 117 keys with their defaults, how a stored dictionary
// is merged into them, and the application id of each XTension's own.
#include "platform/cfprefs/CFPreferences.h"
#include "tests/support/Printers.h"
#include "xtension/common/OrvellaGlobals.h"
#include "xtension/common/tests/HostedWindow.h"
#include "xtension/common/tests/HostedXTension.h"
#include "xtension/v6/Orvella6Names.h"
#include "xtension/v7/Orvella7Names.h"

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

using Defaults = std::vector<std::pair<QString, QVariant>>;

// The order matters as much as the values, because the schema is compared with this list index by
// index. The parts add up to 40 + 15 + 10 + 28 + 24 = 117 keys, so a key added to the schema must
// be added here at the same position and the counts in the tests raised with it.
Defaults expectedDefaults()
{
    // The C++ type of each value is part of the expectation: whole numbers are qint64, switches
    // bool and window sizes double. A plain int in a row would fail the type check even with the
    // right number.
    Defaults d {
        { "viewType", qint64(0) },
        { "showMasterPagePictures", true },
        { "showDuplicateEntries", true },
        { "openWithOn", false },
        { "searchOn", false },
        { "linkOn", false },
        { "renameOn", false },
        { "optionsOn", false },
        { "allowRenaming", false },
        { "showPasteboardPictures", true },
        { "readAdditionalTIFFInfo", false },
        { "readAdditionalEPSInfo", false },
        { "doubleClickAction", qint64(2) },
        { "dimensionsUnits", qint64(1) },
        { "postAppCount", qint64(0) },
        { "openWithType", qint64(0) },
        { "openWithOtherSelectedRow", qint64(0) },
        { "currentPanel", qint64(0) },
        { "openWithIsDefaultPreferences", true },
        { "updateReplaceAll", true },
        { "linkRelinkAction", qint64(0) },
        { "linkRetainAttributes", true },
        { "linkReplaceAll", true },
        { "replaceFilePath", QString() },
        { "replaceFileChosen", false },
        { "linkDestFolderPath", QString() },
        { "linkDestFolderChosen", false },
        { "linkSwapFolderOption", qint64(1) },
        { "linkSwapCustomFileExtension", QString(".xyz") },
        { "renameConditionalRename", false },
        { "renameCaseSensitive", false },
        { "renameSerialReset", false },
        { "renameRemoveDocumentExtension", true },
        { "renameLeadingZeros", true },
        { "renameIfConditional1Type", qint64(0) },
        { "renameIfConditional2Type", qint64(0) },
        { "renameThenType", qint64(1) },
        { "renameConditionalPhraseString", QString() },
        { "renameLeadingZerosDigits", qint64(3) },
        { "renameSerialFormat", qint64(0) },
    };
    // Start, step and custom string alternate for each number, so the order is renameSerialStart1,
    // renameSerialStep1, renameCustomString1, renameSerialStart2 and so on, not all starts first.
    for (int n = 1; n <= 5; ++n) {
        d.push_back({ QStringLiteral("renameSerialStart%1").arg(n), qint64(1) });
        d.push_back({ QStringLiteral("renameSerialStep%1").arg(n), qint64(1) });
        // Only the second custom string has text, an underscore; the other four are empty strings,
        // not invalid values.
        d.push_back({ QStringLiteral("renameCustomString%1").arg(n), QString(n == 2 ? "_" : "") });
    }
    const Defaults rename {
        { "renameNewNameType1", qint64(2) },
        { "renameNewNameType2", qint64(15) },
        { "renameNewNameType3", qint64(13) },
        { "renameNewNameType4", qint64(9) },
        { "renameNewNameType5", qint64(0) },
        { "renameSortingType", qint64(1) },
        { "listViewRowSize", qint64(32) },
        { "gridViewRowSize", qint64(240) },
        { "thumbsForListView", false },
        { "thumbsForGridView", true },
    };
    d.insert(d.end(), rename.begin(), rename.end());
    // The two arrays run in parallel by column: column 1 has option 15 and width 60, column 14 has
    // option 9 and width 100. The keys do not alternate, though: all 14 options come before the
    // first width.
    const qint64 options[] = { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 9 };
    const qint64 widths[] = { 60, 36, 160, 60, 75, 55, 70, 125, 90, 70, 70, 80, 70, 100 };
    for (int n = 1; n <= 14; ++n)
        d.push_back({ QStringLiteral("optionsColumn%1").arg(n), options[n - 1] });
    for (int n = 1; n <= 14; ++n)
        d.push_back({ QStringLiteral("widthColumn%1").arg(n), widths[n - 1] });
    const Defaults rest {
        { "sortColumn", qint64(0) },
        { "sortAttribute", qint64(15) },
        { "sortOrder", qint64(1) },
        { "volumeCount", qint64(0) },
        { "selectedVolumeRow", qint64(2) },
        { "totalMatches", qint64(0) },
        { "searchReplaceAll", true },
        { "searchFolderPath", QString() },
        { "searchFolderChosen", false },
        { "stopSearchCountPopUpRow", qint64(4) },
        { "maxMatches", qint64(20) },
        { "otherMissingImagesSearchType", qint64(1) },
        { "otherMissingImagesSearchSubfolders", false },
        { "windowWidth", 1022.0 },
        { "windowHeight", 822.0 },
        { "exportFormat", qint64(0) },
        { "exportFileName", QString("Untitled.rtf") },
        { "exportPageSize", qint64(0) },
        { "exportPortrait", true },
        { "displayPictureSelections", true },
        { "menuKeystrokeType", qint64(12) },
        { "menuKeystrokeUseShift", false },
        { "menuKeystrokeUseOption", false },
        { "menuKeystrokeUseControl", true },
    };
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

// The OrvellaGlobals object is a temporary that is gone once the load statement ends. The merged
// values are read afterwards through the static Globals call, so they are shared state and each
// call of this helper loads them anew.
QVariantMap loaded()
{
    OrvellaGlobals(testedXTension().identity.bundleIdentifier).loadPreferencesGlobals();
    return Globals::getPreferencesValue();
}

TEST(OrvellaGlobals, TheXTensionsKeysInOrderWithTheirDefaults)
{
    const Defaults expected = expectedDefaults();
    // The two size checks are assertions because the loop indexes both lists by the same number
    // and would run past the end of a shorter one.
    ASSERT_EQ(expected.size(), 117u);
    const std::vector<PreferenceKey>& keys = XTensionPreferenceSchema().keys();
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, expected[i].first) << "key " << i;
        EXPECT_EQ(keys[i].defaultValue, expected[i].second) << expected[i].first.toStdString();
        // QVariant can call two numbers of different types equal, such as an int 1 and a qint64 1,
        // so the type is compared separately.
        EXPECT_EQ(keys[i].defaultValue.typeId(), expected[i].second.typeId())
            << expected[i].first.toStdString();
    }
    // Nothing stored: every default holds.
    EXPECT_EQ(loaded(), XTensionPreferenceSchema().defaults());
}

TEST(OrvellaGlobals, AStoredDictionaryGivesTheValuesOfTheKeysItHolds)
{
    const QVariantMap defaults = XTensionPreferenceSchema().defaults();
    // Written by another version: keys this table lacks, a value of another type, a shortcut
    // the pop-up does not offer.
    QVariantMap stored {
        { "viewType", qint64(1) },
        { "windowWidth", 1300.0 },
        { "menuKeystrokeUseShift", true },
        { "menuKeystrokeType", qint64(40) },
        { "maxMatches", QString("many") },
        { "showTools", true },
        { "keyOfAnotherVersion", qint64(7) },
    };
    // Only four of the seven stored entries change anything. The text in maxMatches has the wrong
    // type, so the default 20 stands, and the two keys the table lacks do not appear in the
    // result.
    QVariantMap expected = defaults;
    expected.insert("viewType", qint64(1));
    expected.insert("windowWidth", 1300.0);
    expected.insert("menuKeystrokeUseShift", true);
    // The stored 40 becomes 14, which is neither the stored number nor the default 12.
    expected.insert("menuKeystrokeType", qint64(14));
    {
        // The block ends this object's life before the next case stores a dictionary of its own.
        const StoredPreferences preferences(stored);
        EXPECT_EQ(loaded(), expected);
    }
    // More entries than the table has (the application's whole dictionary) merge the same.
    QVariantMap large = PreferenceSchema::application().defaults();
    // For a key in both maps the inserted value wins, so viewType is 1 here as in the smaller
    // dictionary.
    large.insert(stored);
    // If the application's dictionary shrank to 117 entries or fewer, the case would no longer
    // cover a dictionary larger than the table.
    ASSERT_GT(large.size(), 117);
    {
        const StoredPreferences preferences(large);
        const QVariantMap merged = loaded();
        EXPECT_EQ(merged.size(), 117);
        // This value and the column width below come from the application's defaults. The
        // XTension's own are false and 60, and the small dictionary holds neither key, so true and
        // 50 show that the large dictionary was really merged.
        EXPECT_EQ(merged.value("readAdditionalTIFFInfo"), QVariant(true));
        EXPECT_EQ(merged.value("widthColumn1"), QVariant(qint64(50)));
        EXPECT_EQ(merged.value("viewType"), QVariant(qint64(1)));
        EXPECT_EQ(merged.value("menuKeystrokeType"), QVariant(qint64(14)));
        EXPECT_EQ(merged.value("menuKeystrokeUseControl"), QVariant(true));
        // The key was in the stored dictionary, but the merge goes by the table's keys and drops
        // it.
        EXPECT_FALSE(merged.contains("showTools"));
    }
    {
        // An empty dictionary, or another value than a dictionary, leaves the defaults.
        const StoredPreferences empty((QVariantMap()));
        // The extra parentheses in the declaration above are needed: without them C++ would read
        // it as a function declaration and no object would be made.
        EXPECT_EQ(loaded(), defaults);
    }
    {
        // The list wraps the very dictionary that changed four values above, so a loader that
        // looked inside it would give something other than the defaults.
        const StoredPreferences list((QVariantList { stored }));
        EXPECT_EQ(loaded(), defaults);
    }
}

TEST(OrvellaGlobals, MissingKeysReadTheXTensionsDefaults)
{
    // The object is only constructed and loadPreferencesGlobals is not called, so the values below
    // come from the lookup of a missing key and not from a merge.
    OrvellaGlobals globals(testedXTension().identity.bundleIdentifier);
    Globals::setPreferencesValue({});
    EXPECT_EQ(Globals::preferenceValue("menuKeystrokeType"), QVariant(qint64(12)));
    EXPECT_EQ(Globals::preferenceValue("readAdditionalTIFFInfo"), QVariant(false));
    // A key outside the table has no default to fall back on and gives an invalid QVariant.
    EXPECT_FALSE(Globals::preferenceValue("showTools").isValid());
}

TEST(OrvellaGlobals, EachXTensionReadsAndWritesOnlyItsOwnPreferences)
{
    // What the other version stored is not read: the 117 defaults apply.
    const QString& own = testedXTension().identity.bundleIdentifier;
    // Whichever XTension is under test, this picks the id of the other one, so the same test
    // covers both directions.
    const QString& other
        = own == kOrvella7BundleIdentifier ? kOrvella6BundleIdentifier : kOrvella7BundleIdentifier;
    // Both values differ from the defaults, 0 and 12, so reading the wrong id would show in the
    // comparison below.
    const QVariantMap others { { "viewType", qint64(1) }, { "menuKeystrokeType", qint64(3) } };
    CFPreferencesSetAppValue(QStringLiteral("Preferences"), others, other);
    // The other id's values must be stored before the hosted XTension is made, or the check after
    // it would prove nothing.
    ASSERT_TRUE(CFPreferencesAppSynchronize(other));
    HostedXTension hosted;
    EXPECT_EQ(Globals::getPreferencesValue(), XTensionPreferenceSchema().defaults());

    // Closing the window saves them under its own id only.
    runWindow([](OrvellaNib&) {});
    // The default 12 is written under the XTension's own id; a 3 here would have come from the
    // other one's dictionary.
    EXPECT_EQ(storedPreferences().value("menuKeystrokeType"), QVariant(qint64(12)));
    // Synchronizing again makes the read below see what is stored now, after the window has
    // closed, rather than values held from before.
    CFPreferencesAppSynchronize(other);
    EXPECT_EQ(CFPreferencesCopyAppValue(QStringLiteral("Preferences"), other).toMap(), others);
}

} // namespace
} // namespace xtension::test
