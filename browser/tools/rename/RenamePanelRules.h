#pragma once

// How the rename panel's controls follow the rule's values: which rule controls are shown and
// enabled, the values a choice corrects, and which fields a new-name component shows.

#include "browser/tools/rename/RenameProfile.h"

#include <QString>

// The values behind the rule's pop-ups.
struct RuleChoice {
    qint64 subject = 0; // "renameIfConditional1Type"
    qint64 condition = 0; // "renameIfConditional2Type"
    qint64 action = 1; // "renameThenType"

    bool operator==(const RuleChoice&) const = default;
};

// The values once a choice has been made: with the selected pictures as the subject only
// "is" and "is not" remain (another condition goes back to "is"), and a position action that
// cannot be offered (PositionActionsOffered) becomes "replace the old name".
RuleChoice CorrectedRuleChoice(RuleChoice choice);

struct RuleControlsState {
    bool subjectEnabled = false; // the first condition and the action pop-ups
    bool conditionShown = false; // the second condition and the phrase
    bool conditionEnabled = false;
    bool positionActionsEnabled = false;

    bool operator==(const RuleControlsState&) const = default;
};

// The plain rename shows the name's condition disabled; the conditional rename enables the
// rule. The condition is shown only while the subject is the old name.
RuleControlsState RuleControlsFor(bool conditionalRename, const RuleChoice& choice);

// The fields a component shows beside its pop-up: the custom text, or the serial's start
// and step with their label.
struct ComponentFields {
    bool customText = false;
    bool serial = false;

    bool operator==(const ComponentFields&) const = default;
};
ComponentFields ComponentFieldsFor(NewNameItem item);

// A component pop-up's item title; empty for None, which is "None" at code 0 and a separator
// elsewhere.
QString NewNameItemTitle(NewNameItem item);
