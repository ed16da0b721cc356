#pragma once

// The rename tool's rules as plain data, read from the preference store, and the conditional
// rule applied to one old name.
//
// Preference keys ("Preferences" dictionary), with the defaults used when a key is absent or
// holds another type:
//   "renameConditionalRename"        bool     NO    the conditional rule is applied
//   "renameIfConditional1Type"       integer  0     subject: 0 the old name, 1 selected pictures
//   "renameIfConditional2Type"       integer  0     0 is, 1 is not, 2 contains, 3 does not
//                                                   contain, 4 starts with, 5 ends with
//   "renameConditionalPhraseString"  string   none  the phrase; absent: the rule cannot be
//                                                   applied (-10102)
//   "renameThenType"                 integer  1     action (kAction... below)
//   "renameCaseSensitive"            bool     NO
//   "renameSerialReset"              bool     NO    serials restart when the page changes
//   "renameRemoveDocumentExtension"  bool     YES
//   "renameLeadingZeros"             bool     YES   pad page sequence and serials
//   "renameLeadingZerosDigits"       integer  3     0 to 99
//   "renameSerialFormat"             integer  0     0 decimal, 1 A to Z, 2 a to z
//   "renameSerialStart1".."5"        integer  1     0 to 999999
//   "renameSerialStep1".."5"         integer  1     1 to 999999
//   "renameCustomString1".."5"       string   "", "_", "", "", ""
//   "renameNewNameType1".."5"        integer  the profile's default component codes
// Integers outside their range are clamped into it. "renameSortingType" (the list's order) and
// "renameOn" (the open panel) are the controller's, not the rules'.

#include "browser/tools/rename/RenameProfile.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

inline constexpr int kNewNameComponentCount = 5;

// Condition codes ("renameIfConditional1Type", "renameIfConditional2Type").
inline constexpr qint64 kRenameSubjectOldName = 0;
inline constexpr qint64 kRenameSubjectSelected = 1;
inline constexpr qint64 kConditionIs = 0;
inline constexpr qint64 kConditionIsNot = 1;
inline constexpr qint64 kConditionContains = 2;
inline constexpr qint64 kConditionDoesNotContain = 3;
inline constexpr qint64 kConditionStartsWith = 4;
inline constexpr qint64 kConditionEndsWith = 5;

// Action codes ("renameThenType"); 2 and 7 are menu separators.
inline constexpr qint64 kActionReplacePhrase = 0;
inline constexpr qint64 kActionReplaceName = 1;
inline constexpr qint64 kActionInsertBeforePhrase = 3;
inline constexpr qint64 kActionInsertAfterPhrase = 4;
inline constexpr qint64 kActionNewNameFirst = 5;
inline constexpr qint64 kActionNewNameLast = 6;
inline constexpr qint64 kActionDeletePhrase = 8;
inline constexpr qint64 kActionDeletePhraseNewNameFirst = 9;
inline constexpr qint64 kActionDeletePhraseNewNameLast = 10;

struct NewNameComponent {
    qint64 code = 0; // a component code of the profile
    QString customText;
    qint64 serialStart = 1;
    qint64 serialStep = 1;

    bool operator==(const NewNameComponent&) const = default;
};

struct RenameRules {
    bool conditionalRename = false;
    qint64 subject = kRenameSubjectOldName;
    qint64 condition = kConditionIs;
    std::optional<QString> phrase = QString();
    qint64 action = kActionReplaceName;
    bool caseSensitive = false;
    bool serialReset = false;
    bool removeDocumentExtension = true;
    bool leadingZeros = true;
    qint64 leadingZerosDigits = 3;
    qint64 serialFormat = 0;
    std::array<NewNameComponent, kNewNameComponentCount> components;

    bool operator==(const RenameRules&) const = default;
};

// The rules from a preference lookup (an invalid QVariant for a key the store lacks).
RenameRules RenameRulesFromPreferences(
    const std::function<QVariant(const QString& key)>& lookup, const RenameProfile& profile);

// True for the actions that need the phrase's position in the old name.
bool IsPositionAction(qint64 action);

// Whether the position actions can be offered: only while the rule finds the phrase in the old
// name (is, contains, starts with, ends with). While they cannot, the panel disables them and
// a stored one is applied as kActionReplaceName.
bool PositionActionsOffered(qint64 subject, qint64 condition);

// Whether the condition holds for the old name; position is set to where the phrase was found.
// The comparison ignores case unless caseSensitive. An empty phrase occurs nowhere.
bool CompareStrings(const QString& phrase, const QString& oldName, qint64 condition,
    bool caseSensitive, qsizetype& position);

enum class NameRuleOutcome {
    Applied, // newName is the result (the composed name when the rule leaves it alone)
    RuledOut, // the condition does not hold
    MissingValue, // no old name or no phrase: the rule cannot be applied (-10102)
    UndefinedAction, // newName is "*Error*"
};

struct NameRuleResult {
    NameRuleOutcome outcome;
    QString newName;

    bool operator==(const NameRuleResult&) const = default;
};

// The conditional rule applied to the old file name (with its extension) and the composed name.
NameRuleResult ApplyNameRules(
    const QString& oldName, const QString& composedName, const RenameRules& rules);
