/*
 * Checks the rules of the options sheet as plain functions, with no widgets and no stored
 * preferences. They cover what choosing a column option does to its width, which texts count as
 * widths, how thumbnail columns follow the row height, what each switch stores and sets off, and
 * how a set of preferences becomes the state of all the controls. Most of the tests are tables
 * whose rows give the input and the expected result.
 */
#include "browser/options/OptionsSheetModel.h"

#include "browser/prefs/PreferenceSchema.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsSheetModel, ChoosingAColumnOptionSetsWidthAndField)
{
    // The width is the one the column has before the choice. In these rows it survives only
    // between two attributes: 12 to 20 keeps 150, whereas going to option 0 from an attribute
    // gives 0, and starting from option 0 gives 70.
    const struct {
        qint64 oldOption, newOption, width;
        ColumnChoice choice;
    } rows[] = {
        { 12, 20, 150, { 20, 150, true } }, // between attributes only the option changes
        { 12, 0, 150, { 0, 0, false } }, // emptied: no width, no editing
        { 0, 12, 0, { 12, 70, true } }, // an attribute again: 70 points
        { 0, 22, 0, { 22, 70, true } },
        { 0, 0, 0, { 0, 70, true } }, // choosing the empty option again: 70 points too
        { 1, 0, 40, { 0, 0, false } },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ChooseColumnOption(row.oldOption, row.newOption, row.width), row.choice)
            << row.oldOption << " -> " << row.newOption;
    }
    // Columns count from 0 but the preference keys from 1, so column 4 writes the keys ending in
    // 5. Option and width come back in one map, so that they can be stored together.
    EXPECT_EQ(ColumnChoicePreferences(4, { 0, 0, false }),
        (QVariantMap { { "optionsColumn5", qint64(0) }, { "widthColumn5", qint64(0) } }));
}

TEST(OptionsSheetModel, WidthFieldsTakeWholePointsUpTo9999)
{
    // No value means that the text is not a width, which is different from a width of 0.
    // Surrounding spaces are accepted; a sign, a fraction or a fifth digit is not.
    const struct {
        const char* text;
        std::optional<qint64> width;
    } rows[] = {
        { "70", 70 },
        { " 9999 ", 9999 },
        { "0", 0 },
        { "10000", std::nullopt },
        { "-1", std::nullopt },
        { "7.5", std::nullopt },
        { "wide", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& row : rows)
        EXPECT_EQ(ColumnWidthFromText(row.text), row.width) << row.text;
}

TEST(OptionsSheetModel, ThumbnailColumnsFollowTheRowHeight)
{
    // Option 22 is Thumbnail and stands at indexes 1 and 13. Only their widths change, from 36 and
    // 80 to 54 each.
    ListColumnOptions options { 15, 22, 12, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 22 };
    const ListColumnWidths widths { 50, 36, 150, 50, 65, 50, 60, 110, 80, 60, 60, 70, 60, 80 };
    EXPECT_EQ(ThumbnailColumnWidth(50), 54);
    EXPECT_EQ(WidthsForThumbnailColumns(options, widths, 50),
        (ListColumnWidths { 50, 54, 150, 50, 65, 50, 60, 110, 80, 60, 60, 70, 60, 54 }));
}

TEST(OptionsSheetModel, SwitchesWriteTheirPreferences)
{
    const struct {
        OptionsSwitch control;
        const char* key;
        bool storesButtonState;
        SwitchFollowUp followUp;
    } rows[] = {
        { OptionsSwitch::ShowMasterPagePictures, "showMasterPagePictures", false,
            SwitchFollowUp::DeselectAndRebuild },
        { OptionsSwitch::ShowDuplicateEntries, "showDuplicateEntries", false,
            SwitchFollowUp::DeselectAndRebuild },
        { OptionsSwitch::ShowPasteboardPictures, "showPasteboardPictures", false,
            SwitchFollowUp::DeselectAndRebuild },
        { OptionsSwitch::ThumbsForListView, "thumbsForListView", true,
            SwitchFollowUp::ReloadTable },
        { OptionsSwitch::ThumbsForGridView, "thumbsForGridView", true,
            SwitchFollowUp::ReloadTable },
        { OptionsSwitch::ReadAdditionalTIFFInfo, "readAdditionalTIFFInfo", false,
            SwitchFollowUp::FullReload },
        { OptionsSwitch::ReadAdditionalEPSInfo, "readAdditionalEPSInfo", false,
            SwitchFollowUp::FullReload },
        { OptionsSwitch::DisplayPictureSelections, "displayPictureSelections", true,
            SwitchFollowUp::DisplaySelectedImagesWhenOn },
    };
    const PreferenceSchema& schema = PreferenceSchema::application();
    for (const auto& row : rows) {
        const OptionsSwitchRule rule = OptionsSwitchRuleFor(row.control);
        EXPECT_EQ(rule.key, row.key);
        // This has to stop the test on failure, since the next line dereferences the result.
        ASSERT_NE(schema.find(rule.key), nullptr) << row.key;
        EXPECT_EQ(schema.find(rule.key)->type, PreferenceType::Boolean) << row.key;
        EXPECT_EQ(rule.followUp, row.followUp) << row.key;
        // A button's state is stored as it is; the others invert what is stored, whatever
        // the button says.
        EXPECT_EQ(OptionsSwitchNewValue(row.control, true, true), row.storesButtonState) << row.key;
        // With both arguments false, a switch that stores its button's state gives false and an
        // inverting one gives true. The case above is the mirror image, so a rule returning a
        // constant fails one of the two.
        EXPECT_EQ(OptionsSwitchNewValue(row.control, false, false), !row.storesButtonState)
            << row.key;
    }
    EXPECT_NE(schema.find(kDoubleClickActionKey), nullptr);
}

TEST(OptionsSheetModel, ControlsShowThePreferences)
{
    // Starts from the complete defaults and changes four entries, so that the values expected
    // below are the defaults apart from those.
    QVariantMap preferences = PreferenceSchema::application().defaults();
    preferences.insert("optionsColumn3", qint64(0));
    preferences.insert("widthColumn3", qint64(0));
    preferences.insert("showDuplicateEntries", false);
    preferences.insert("doubleClickAction", qint64(4));

    // The preferences are read through a function, which lets a plain map take the place of the
    // store.
    const OptionsSheetControls controls = OptionsSheetControlsFrom(
        [&preferences](const QString& key) { return preferences.value(key); });
    EXPECT_EQ(controls.columnOptions,
        (ListColumnOptions { 15, 22, 0, 20, 10, 13, 18, 4, 21, 6, 11, 19, 23, 9 }));
    EXPECT_EQ(controls.columnWidths,
        (ListColumnWidths { 50, 36, 0, 50, 65, 50, 60, 110, 80, 60, 60, 70, 60, 80 }));
    // The key optionsColumn3 belongs to index 2. Its option is 0, so its field is the only one
    // disabled.
    for (std::size_t c = 0; c < controls.widthFieldsEnabled.size(); ++c)
        EXPECT_EQ(controls.widthFieldsEnabled[c], c != 2) << c;
    EXPECT_EQ(controls.doubleClickAction, 4);
    // Every switch is on by default but thumbnails in the list; duplicates were turned off.
    const auto on = [&](OptionsSwitch s) { return controls.switches[std::size_t(s)]; };
    EXPECT_FALSE(on(OptionsSwitch::ShowDuplicateEntries));
    EXPECT_FALSE(on(OptionsSwitch::ThumbsForListView));
    // The number printed on failure is the switch's enum value, which is also its index in the
    // switches array.
    for (const OptionsSwitch s :
        { OptionsSwitch::ShowMasterPagePictures, OptionsSwitch::ShowPasteboardPictures,
            OptionsSwitch::ThumbsForGridView, OptionsSwitch::ReadAdditionalTIFFInfo,
            OptionsSwitch::ReadAdditionalEPSInfo, OptionsSwitch::DisplayPictureSelections })
        EXPECT_TRUE(on(s)) << int(s);
}

} // namespace
