/*
 * Checks the conditional rename rules: how a phrase is compared with an old name, how an action
 * joins the old name with the new one, which outcomes stand in for a new name, and how rules are
 * read from stored preferences. The comparison and action cases are tables run row by row, with
 * "Cover" as the composed name. Rules for the action tests start from the defaults of an empty
 * store, and ruleOf or the test then changes the fields in question. No test leaves state behind
 * for another.
 */
#include "browser/tools/rename/RenameRules.h"

#include "browser/tools/rename/tests/engine/RenameTestSettings.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// The return value says whether the condition holds; position, passed by reference, receives the
// offset of the phrase. "Is" and "is not" write 0 whether or not they hold. "Contains", "starts
// with" and "ends with" write an offset only when they hold, and "does not contain" writes none in
// either case.
TEST(RenameRules, CompareStrings)
{
    // In "a_img_IMG.jpg" a case-sensitive search for "IMG" passes over the lower-case letters at 2
    // and stops at 6; with case ignored the first occurrence, at 2, wins. An "ends with" offset is
    // the name's length less the phrase's: 8 - 4 = 4 for ".TIF" in "scan.tif". The last two rows
    // use numbers outside the conditions, which do not hold even for equal strings.
    const struct {
        const char* phrase;
        const char* name;
        qint64 condition;
        bool caseSensitive;
        bool holds;
        qsizetype position; // -1: left as it was
    } cases[] = {
        { "scan.tif", "SCAN.TIF", kConditionIs, false, true, 0 },
        { "scan.tif", "SCAN.TIF", kConditionIs, true, false, 0 },
        { "x", "x", kConditionIsNot, false, false, 0 },
        { "x", "X", kConditionIsNot, true, true, 0 },
        { "IMG", "a_img_IMG.jpg", kConditionContains, true, true, 6 },
        { "IMG", "a_img_IMG.jpg", kConditionContains, false, true, 2 },
        { "IMG", "scan.jpg", kConditionContains, false, false, -1 },
        { "IMG", "scan.jpg", kConditionDoesNotContain, false, true, -1 },
        { "img", "IMG_1.tif", kConditionDoesNotContain, false, false, -1 },
        { "img", "IMG_1.tif", kConditionStartsWith, false, true, 0 },
        { "img", "IMG_1.tif", kConditionStartsWith, true, false, -1 },
        { "1", "IMG_1.tif", kConditionStartsWith, false, false, -1 },
        { ".TIF", "scan.tif", kConditionEndsWith, false, true, 4 },
        { ".TIF", "scan.tif", kConditionEndsWith, true, false, -1 },
        // A phrase longer than the name.
        { "longer.jpg", "a.jpg", kConditionContains, false, false, -1 },
        { "longer.jpg", "a.jpg", kConditionStartsWith, false, false, -1 },
        { "longer.jpg", "a.jpg", kConditionEndsWith, false, false, -1 },
        { "longer.jpg", "a.jpg", kConditionDoesNotContain, false, true, -1 },
        // An empty phrase is found nowhere.
        { "", "a.jpg", kConditionContains, false, false, -1 },
        { "", "a.jpg", kConditionStartsWith, false, false, -1 },
        { "", "a.jpg", kConditionEndsWith, false, false, -1 },
        { "", "a.jpg", kConditionDoesNotContain, false, true, -1 },
        { "a.jpg", "a.jpg", 6, false, false, -1 },
        { "a.jpg", "a.jpg", -1, false, false, -1 },
    };
    for (const auto& c : cases) {
        // Set back to -1 for each row, because a comparison that finds nothing leaves it untouched
        // and an offset from the row before would otherwise show through.
        qsizetype position = -1;
        EXPECT_EQ(CompareStrings(c.phrase, c.name, c.condition, c.caseSensitive, position), c.holds)
            << c.phrase << " / " << c.name << " / " << c.condition;
        EXPECT_EQ(position, c.position) << c.phrase << " / " << c.name << " / " << c.condition;
    }
}

// Gives a switched-on rule for the old name with case ignored: the subject and caseSensitive keep
// their defaults, and a test that needs others changes the returned copy. The phrase is always
// stored, even when it is empty, so a rule without one has to reset it afterwards.
RenameRules ruleOf(qint64 condition, const char* phrase, qint64 action)
{
    RenameRules rules = DefaultRenameRules();
    rules.conditionalRename = true;
    rules.condition = condition;
    rules.phrase = QString::fromUtf8(phrase);
    rules.action = action;
    return rules;
}

TEST(RenameRules, ActionsPlaceTheNewNameIntoTheOldOne)
{
    // The phrase is cut out by offset and length, and the extension counts as part of the old
    // name. "_00" lies at 3 in "IMG_0042.jpg", so replacing it joins "IMG", "Cover" and "42.jpg".
    // With "is" the phrase covers the whole name, so replacing it leaves "Cover" alone.
    const struct {
        qint64 condition;
        const char* phrase;
        qint64 action;
        const char* oldName;
        const char* newName;
    } cases[] = {
        { kConditionContains, "IMG", kActionReplacePhrase, "IMG_0042.jpg", "Cover_0042.jpg" },
        { kConditionContains, "_00", kActionReplacePhrase, "IMG_0042.jpg", "IMGCover42.jpg" },
        { kConditionContains, "IMG", kActionReplaceName, "IMG_0042.jpg", "Cover" },
        { kConditionContains, "_", kActionInsertBeforePhrase, "IMG_0042.jpg", "IMGCover_0042.jpg" },
        { kConditionContains, "_", kActionInsertAfterPhrase, "IMG_0042.jpg", "IMG_Cover0042.jpg" },
        { kConditionContains, "_", kActionNewNameFirst, "IMG_0042.jpg", "CoverIMG_0042.jpg" },
        { kConditionContains, "_", kActionNewNameLast, "IMG_0042.jpg", "IMG_0042.jpgCover" },
        { kConditionEndsWith, ".tif", kActionDeletePhrase, "scan.tif", "scan" },
        { kConditionStartsWith, "IMG_", kActionDeletePhraseNewNameFirst, "IMG_0042.jpg",
            "Cover0042.jpg" },
        { kConditionStartsWith, "IMG_", kActionDeletePhraseNewNameLast, "IMG_0042.jpg",
            "0042.jpgCover" },
        { kConditionIs, "img_0042.JPG", kActionReplacePhrase, "IMG_0042.jpg", "Cover" },
        { kConditionIsNot, "x", kActionNewNameFirst, "IMG_0042.jpg", "CoverIMG_0042.jpg" },
        // The position actions need a found phrase; "is not" and "does not contain" find none
        // and replace the old name instead.
        { kConditionIsNot, "x", kActionReplacePhrase, "IMG_0042.jpg", "Cover" },
        { kConditionIsNot, "x", kActionDeletePhrase, "IMG_0042.jpg", "Cover" },
        { kConditionIsNot, "xyz", kActionDeletePhraseNewNameLast, "IMG_0042.jpg", "Cover" },
        { kConditionDoesNotContain, "x", kActionInsertAfterPhrase, "IMG_0042.jpg", "Cover" },
        { kConditionDoesNotContain, "longer than the name", kActionReplacePhrase, "a.jpg",
            "Cover" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyNameRules(c.oldName, "Cover", ruleOf(c.condition, c.phrase, c.action)),
            (NameRuleResult { NameRuleOutcome::Applied, c.newName }))
            << c.condition << " " << c.phrase << " " << c.action;
    }
}

TEST(RenameRules, OutcomesOtherThanANewName)
{
    const auto applied = [](const char* name) {
        return NameRuleResult { NameRuleOutcome::Applied, name };
    };
    // The name beside the outcome is compared too: empty when the rule excludes the picture, the
    // composed name when a value is missing, and a fixed text for an unknown action.
    const NameRuleResult ruledOut { NameRuleOutcome::RuledOut, "" };
    const NameRuleResult missing { NameRuleOutcome::MissingValue, "Cover" };
    const NameRuleResult undefined { NameRuleOutcome::UndefinedAction, "*Error*" };

    EXPECT_EQ(ApplyNameRules("scan.jpg", "Cover", ruleOf(kConditionContains, "IMG", 0)), ruledOut);
    EXPECT_EQ(ApplyNameRules("x", "Cover", ruleOf(kConditionIsNot, "x", 5)), ruledOut);
    EXPECT_EQ(ApplyNameRules("X", "Cover", ruleOf(kConditionIsNot, "x", 5)), ruledOut);
    // With case ignored "X" equals "x" and "is not" fails, as in the line above. Case-sensitive
    // they differ, the condition holds, and action 5 puts the new name in front of the old one.
    RenameRules caseSensitive = ruleOf(kConditionIsNot, "x", 5);
    caseSensitive.caseSensitive = true;
    EXPECT_EQ(ApplyNameRules("X", "Cover", caseSensitive), applied("CoverX"));

    // The empty phrase from ruleOf still counts as stored; only the reset makes the optional hold
    // nothing, which is what MissingValue answers to here.
    RenameRules noPhrase = ruleOf(kConditionContains, "", 1);
    noPhrase.phrase.reset();
    EXPECT_EQ(ApplyNameRules("IMG_1.jpg", "Cover", noPhrase), missing);
    EXPECT_EQ(ApplyNameRules("", "Cover", ruleOf(kConditionContains, "IMG", 1)), missing);

    // 2 and 7 are gaps among the action numbers, 11 and -1 lie outside them. "IMG" is found in the
    // name, so the condition holds and the action alone decides the outcome.
    for (qint64 action : { 2, 7, 11, -1 })
        EXPECT_EQ(ApplyNameRules("IMG_1.jpg", "Cover", ruleOf(kConditionContains, "IMG", action)),
            undefined)
            << action;

    // A condition past the last one, or another subject, leaves the composed name.
    EXPECT_EQ(ApplyNameRules("IMG_1.jpg", "Cover", ruleOf(6, "IMG", 6)), applied("Cover"));
    RenameRules otherSubject = ruleOf(kConditionContains, "IMG", 6);
    otherSubject.subject = 2;
    EXPECT_EQ(ApplyNameRules("IMG_1.jpg", "Cover", otherSubject), applied("Cover"));

    // Selected pictures are not tested; a position action replaces the name.
    RenameRules selected = ruleOf(kConditionContains, "zzz", kActionNewNameLast);
    // "zzz" does not occur in "IMG_1.jpg", so with the old name as subject this rule would be
    // ruled out.
    selected.subject = kRenameSubjectSelected;
    EXPECT_EQ(ApplyNameRules("IMG_1.jpg", "Cover", selected), applied("IMG_1.jpgCover"));
    selected.action = kActionDeletePhraseNewNameFirst;
    EXPECT_EQ(ApplyNameRules("IMG_1.jpg", "Cover", selected), applied("Cover"));
}

TEST(RenameRules, PositionActionsAreOfferedOnlyWhileThePhraseIsFound)
{
    // Runs one step past each end of the conditions, so that -1 and 6 are covered as well.
    for (qint64 condition = -1; condition <= 6; ++condition) {
        // "Is not" is left out although CompareStrings writes position 0 for it: when it holds,
        // the phrase is not the name and there is no place to act on.
        const bool finds = condition == kConditionIs || condition == kConditionContains
            || condition == kConditionStartsWith || condition == kConditionEndsWith;
        EXPECT_EQ(PositionActionsOffered(kRenameSubjectOldName, condition), finds) << condition;
        EXPECT_FALSE(PositionActionsOffered(kRenameSubjectSelected, condition)) << condition;
    }
    for (qint64 action = -1; action <= 11; ++action) {
        // These are the numbers the store keeps under renameThenType, so giving an action another
        // number would change the meaning of rules already stored.
        const bool position = action == 0 || action == 3 || action == 4 || action == 8
            || action == 9 || action == 10;
        EXPECT_EQ(IsPositionAction(action), position) << action;
    }
}

TEST(RenameRules, DefaultsOfAnEmptyStore)
{
    const RenameRules rules = DefaultRenameRules();
    EXPECT_FALSE(rules.conditionalRename);
    EXPECT_EQ(rules.subject, kRenameSubjectOldName);
    EXPECT_EQ(rules.condition, kConditionIs);
    EXPECT_EQ(rules.phrase, std::nullopt); // no phrase stored at all
    EXPECT_EQ(rules.action, kActionReplaceName);
    EXPECT_FALSE(rules.caseSensitive);
    EXPECT_FALSE(rules.serialReset);
    EXPECT_TRUE(rules.removeDocumentExtension);
    EXPECT_TRUE(rules.leadingZeros);
    EXPECT_EQ(rules.leadingZerosDigits, 3);
    EXPECT_EQ(rules.serialFormat, 0);
    // A component holds its type code, custom text, serial start and serial step. Only the second
    // has a text by default.
    const std::array<NewNameComponent, 5> components { {
        { 2, "", 1, 1 },
        { 14, "_", 1, 1 },
        { 12, "", 1, 1 },
        { 8, "", 1, 1 },
        { 0, "", 1, 1 },
    } };
    EXPECT_EQ(rules.components, components);

    // The XTension profile's codes are one higher in the second to fourth components (15, 13, 9
    // against 14, 12, 8); the first and last are the same.
    const RenameRules xtension = DefaultRenameRules(kXTensionRenameProfile);
    EXPECT_EQ(xtension.components[0].code, 2);
    EXPECT_EQ(xtension.components[1].code, 15);
    EXPECT_EQ(xtension.components[2].code, 13);
    EXPECT_EQ(xtension.components[3].code, 9);
    EXPECT_EQ(xtension.components[4].code, 0);
}

TEST(RenameRules, ReadFromTheStoreWithRangesAndTypesChecked)
{
    // Keys count components from 1, the array from 0. A key absent from the map answers with an
    // invalid QVariant and leaves the default: there is no renameNewNameType2, so components[1]
    // keeps code 14.
    const QVariantMap stored {
        { "renameConditionalRename", true }, { "renameIfConditional1Type", qint64(1) },
        { "renameIfConditional2Type", 4 }, // an int is taken as well as a 64-bit integer
        { "renameConditionalPhraseString", QString("IMG") }, { "renameThenType", qint64(9) },
        { "renameCaseSensitive", true }, { "renameSerialReset", true },
        { "renameRemoveDocumentExtension", false },
        { "renameLeadingZeros", QString("YES") }, // another type: the default
        { "renameLeadingZerosDigits", qint64(1000) }, { "renameSerialFormat", qint64(2) },
        { "renameSerialStart1", qint64(-5) }, { "renameSerialStart2", qint64(5000000) },
        { "renameSerialStart3", qint64(40) }, { "renameSerialStep1", qint64(0) },
        { "renameSerialStep2", quint64(std::numeric_limits<quint64>::max()) },
        { "renameSerialStep3", 2.0 }, // a real: the default
        { "renameCustomString1", QString("Cover") },
        { "renameCustomString2", qint64(3) }, // another type: the default "_"
        { "renameNewNameType1", qint64(14) },
        { "renameNewNameType5", qint64(99) }, // kept: it gives the empty text
    };
    const RenameRules rules = RenameRulesFromPreferences(
        [&](const QString& key) { return stored.value(key); }, kApplicationRenameProfile);
    EXPECT_TRUE(rules.conditionalRename);
    EXPECT_EQ(rules.subject, 1);
    EXPECT_EQ(rules.condition, 4);
    EXPECT_EQ(rules.phrase, "IMG");
    EXPECT_EQ(rules.action, 9);
    EXPECT_TRUE(rules.caseSensitive);
    EXPECT_TRUE(rules.serialReset);
    EXPECT_FALSE(rules.removeDocumentExtension);
    EXPECT_TRUE(rules.leadingZeros);
    EXPECT_EQ(rules.leadingZerosDigits, 99);
    EXPECT_EQ(rules.serialFormat, 2);
    // Numbers out of range are drawn to the nearest limit: start -5 becomes 0 and 5000000 becomes
    // 999999, step 0 becomes 1. The largest quint64 has to end at 999999 too; read as a signed
    // number it would be -1 and end at the lower limit.
    const std::array<NewNameComponent, 5> components { {
        { 14, "Cover", 0, 1 },
        { 14, "_", 999999, 999999 },
        { 12, "", 40, 1 },
        { 8, "", 1, 1 },
        { 99, "", 1, 1 },
    } };
    EXPECT_EQ(rules.components, components);
}

} // namespace
