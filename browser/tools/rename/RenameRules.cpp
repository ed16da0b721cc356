/*
 * Reads the rename rules from a preference lookup and applies the conditional rule to a single
 * name. RenameRulesFromPreferences replaces missing or mistyped values with defaults but lets
 * unknown subject, condition and action codes through. ApplyNameRules therefore decides what such
 * codes mean; it has CompareStrings find the phrase, then cuts the old name around that position
 * and joins the pieces with the composed name. No state is kept between calls.
 */
#include "browser/tools/rename/RenameRules.h"

#include <QMetaType>

#include <algorithm>
#include <limits>

namespace {

using Lookup = std::function<QVariant(const QString& key)>;

// Both ends are inclusive.
struct Range {
    qint64 minimum;
    qint64 maximum;
};
constexpr Range kUnlimited { std::numeric_limits<qint64>::min(),
    std::numeric_limits<qint64>::max() };
constexpr Range kSerialStarts { 0, 999999 };
constexpr Range kSerialSteps { 1, 999999 };
constexpr Range kLeadingZerosDigits { 0, 99 };

// Booleans, floating-point numbers and numeric strings do not count, so a stored "3" gives the
// fallback instead of being converted.
bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

qint64 integerValue(
    const Lookup& lookup, const QString& key, qint64 fallback, Range range = kUnlimited)
{
    const QVariant value = lookup(key);
    if (!isInteger(value))
        return fallback;
    // Must precede the signed conversion: the largest unsigned value would turn into -1 there and
    // be clamped to the minimum instead of the maximum. The cast of range.maximum relies on it not
    // being negative.
    if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(range.maximum))
        return range.maximum;
    return std::clamp(value.toLongLong(), range.minimum, range.maximum);
}

bool booleanValue(const Lookup& lookup, const QString& key, bool fallback)
{
    const QVariant value = lookup(key);
    return value.typeId() == QMetaType::Bool ? value.toBool() : fallback;
}

// nullopt keeps an absent string apart from a stored empty one, which the phrase and the custom
// texts both depend on.
std::optional<QString> stringValue(const Lookup& lookup, const QString& key)
{
    const QVariant value = lookup(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// Components count from 0 in the code and from 1 in the keys: component 0 reads
// "renameSerialStart1".
QString indexedKey(const char* stem, int component)
{
    return QLatin1String(stem) + QString::number(component + 1);
}

// O[from, to); empty when the slice has no length.
QString slice(const QString& text, qsizetype from, qsizetype to)
{
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, 0, text.size());
    // The test also guards mid, which takes a length of -1 as "up to the end".
    return to > from ? text.mid(from, to - from) : QString();
}

} // namespace

RenameRules RenameRulesFromPreferences(const Lookup& lookup, const RenameProfile& profile)
{
    RenameRules rules;
    rules.conditionalRename = booleanValue(lookup, "renameConditionalRename", false);
    rules.subject = integerValue(lookup, "renameIfConditional1Type", kRenameSubjectOldName);
    rules.condition = integerValue(lookup, "renameIfConditional2Type", kConditionIs);
    // The only value left without a default here; ApplyNameRules answers its absence with
    // MissingValue.
    rules.phrase = stringValue(lookup, "renameConditionalPhraseString");
    rules.action = integerValue(lookup, "renameThenType", kActionReplaceName);
    rules.caseSensitive = booleanValue(lookup, "renameCaseSensitive", false);
    rules.serialReset = booleanValue(lookup, "renameSerialReset", false);
    rules.removeDocumentExtension = booleanValue(lookup, "renameRemoveDocumentExtension", true);
    rules.leadingZeros = booleanValue(lookup, "renameLeadingZeros", true);
    rules.leadingZerosDigits
        = integerValue(lookup, "renameLeadingZerosDigits", 3, kLeadingZerosDigits);
    rules.serialFormat = integerValue(lookup, "renameSerialFormat", 0);
    for (int i = 0; i < kNewNameComponentCount; ++i) {
        NewNameComponent& component = rules.components[std::size_t(i)];
        component.code = integerValue(lookup, indexedKey("renameNewNameType", i),
            profile.defaultComponentCodes[std::size_t(i)]);
        // Only an absent or mistyped string gets the default; a stored empty string stays empty.
        // The "_" goes to the second component, whose default code is CustomText in each of the
        // three profiles.
        component.customText = stringValue(lookup, indexedKey("renameCustomString", i))
                                   .value_or(i == 1 ? QStringLiteral("_") : QString());
        component.serialStart
            = integerValue(lookup, indexedKey("renameSerialStart", i), 1, kSerialStarts);
        component.serialStep
            = integerValue(lookup, indexedKey("renameSerialStep", i), 1, kSerialSteps);
    }
    return rules;
}

// The actions that put the new name first or last are not listed, since they join the whole old
// name and need no position.
bool IsPositionAction(qint64 action)
{
    switch (action) {
    case kActionReplacePhrase:
    case kActionInsertBeforePhrase:
    case kActionInsertAfterPhrase:
    case kActionDeletePhrase:
    case kActionDeletePhraseNewNameFirst:
    case kActionDeletePhraseNewNameLast:
        return true;
    default:
        return false;
    }
}

bool PositionActionsOffered(qint64 subject, qint64 condition)
{
    // "is not" and "does not contain" hold exactly when the phrase is not there, so there is
    // no position to act on.
    return subject == kRenameSubjectOldName
        && (condition == kConditionIs || condition == kConditionContains
            || condition == kConditionStartsWith || condition == kConditionEndsWith);
}

// Position is written only when a phrase was located, or as 0 for "is" and "is not", so the caller
// has to initialize it. Unknown condition codes do not hold.
bool CompareStrings(const QString& phrase, const QString& oldName, qint64 condition,
    bool caseSensitive, qsizetype& position)
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype length = phrase.size();
    const qsizetype nameLength = oldName.size();
    const bool longer = length > nameLength;
    switch (condition) {
    case kConditionIs:
    case kConditionIsNot:
        position = 0;
        // Equality is compared with the wanted answer, so one line serves both: equal names
        // satisfy "is" and fail "is not", and unequal names do the reverse.
        return (oldName.compare(phrase, cs) == 0) == (condition == kConditionIs);
    case kConditionContains:
    case kConditionDoesNotContain: {
        if (longer)
            return condition == kConditionDoesNotContain;
        // indexOf would find an empty phrase at 0. Mapping it to -1 makes "contains" fail and
        // "does not contain" hold; the length tests below do the same for starts with and ends
        // with.
        const qsizetype found = length == 0 ? -1 : oldName.indexOf(phrase, 0, cs);
        if (condition == kConditionDoesNotContain)
            return found < 0;
        if (found < 0)
            return false;
        position = found;
        return true;
    }
    case kConditionStartsWith:
        if (longer || length == 0 || !oldName.startsWith(phrase, cs))
            return false;
        position = 0;
        return true;
    case kConditionEndsWith:
        if (longer || length == 0 || !oldName.endsWith(phrase, cs))
            return false;
        // For "photo.tif" and ".tif" this is 9 - 4 = 5.
        position = nameLength - length;
        return true;
    default:
        return false;
    }
}

NameRuleResult ApplyNameRules(
    const QString& oldName, const QString& composedName, const RenameRules& rules)
{
    // Tested before the subject, so a rule for selected pictures also needs a stored phrase
    // although it is not compared with the name.
    if (oldName.isEmpty() || !rules.phrase)
        return { NameRuleOutcome::MissingValue, composedName };
    const QString& phrase = *rules.phrase;
    qsizetype position = 0;
    if (rules.subject == kRenameSubjectOldName) {
        // Codes above the last condition leave the composed name as it is. Negative codes pass
        // this test, fail in CompareStrings and rule the row out.
        if (rules.condition > kConditionEndsWith)
            return { NameRuleOutcome::Applied, composedName };
        if (!CompareStrings(phrase, oldName, rules.condition, rules.caseSensitive, position))
            return { NameRuleOutcome::RuledOut, QString() };
    } else if (rules.subject != kRenameSubjectSelected) {
        return { NameRuleOutcome::Applied, composedName };
    }

    // Repeats the panel's correction for stored values that never went through it. Without it a
    // position action could run with position still 0 although no phrase was found.
    const qint64 action
        = IsPositionAction(rules.action) && !PositionActionsOffered(rules.subject, rules.condition)
        ? kActionReplaceName
        : rules.action;
    const QString& o = oldName;
    const QString& n = composedName;
    const qsizetype end = o.size();
    const qsizetype p = position;
    // The phrase covers p up to but not including pl. With old name "img_01.tif", phrase "_01" and
    // composed name "X", p is 3 and pl is 6: replacing gives "imgX.tif", inserting before
    // "imgX_01.tif", inserting after "img_01X.tif".
    const qsizetype pl = position + phrase.size();
    switch (action) {
    case kActionReplacePhrase:
        return { NameRuleOutcome::Applied, slice(o, 0, p) + n + slice(o, pl, end) };
    case kActionReplaceName:
        return { NameRuleOutcome::Applied, n };
    case kActionInsertBeforePhrase:
        return { NameRuleOutcome::Applied, slice(o, 0, p) + n + slice(o, p, end) };
    case kActionInsertAfterPhrase:
        return { NameRuleOutcome::Applied, slice(o, 0, pl) + n + slice(o, pl, end) };
    case kActionNewNameFirst:
        return { NameRuleOutcome::Applied, n + o };
    // The old name includes its extension, so "a.tif" and "X" give "a.tifX".
    case kActionNewNameLast:
        return { NameRuleOutcome::Applied, o + n };
    // The composed name is dropped. With the condition "is" the phrase is the whole name, so the
    // result is empty and CheckNewName reports EmptyName.
    case kActionDeletePhrase:
        return { NameRuleOutcome::Applied, slice(o, 0, p) + slice(o, pl, end) };
    case kActionDeletePhraseNewNameFirst:
        return { NameRuleOutcome::Applied, n + slice(o, 0, p) + slice(o, pl, end) };
    case kActionDeletePhraseNewNameLast:
        return { NameRuleOutcome::Applied, slice(o, 0, p) + slice(o, pl, end) + n };
    // Reached by the separator codes 2 and 7 and by unknown codes. The text is for display:
    // BuildRenamePictureList sets RuleError, which keeps the row from being renamed.
    default:
        return { NameRuleOutcome::UndefinedAction, QStringLiteral("*Error*") };
    }
}
