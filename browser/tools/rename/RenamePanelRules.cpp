/*
 * Maps the stored rule codes and name items to what the panel may show, without touching a widget
 * or keeping state. CorrectedRuleChoice turns a fresh choice into a consistent one, and
 * RuleControlsFor derives the control states from such a choice. Both rest on
 * PositionActionsOffered, so the menu and the corrected value cannot disagree about position
 * actions.
 */
#include "browser/tools/rename/RenamePanelRules.h"

#include "browser/tools/rename/RenameRules.h"

#include <QObject>

RuleChoice CorrectedRuleChoice(RuleChoice choice)
{
    // The condition codes from kConditionContains upwards are the ones that search the old name
    // for the phrase. For example subject 1, condition 4, action 8 comes out as subject 1,
    // condition 0, action 1.
    if (choice.subject == kRenameSubjectSelected && choice.condition >= kConditionContains)
        choice.condition = kConditionIs;
    if (IsPositionAction(choice.action)
        && !PositionActionsOffered(choice.subject, choice.condition))
        choice.action = kActionReplaceName;
    return choice;
}

RuleControlsState RuleControlsFor(bool conditionalRename, const RuleChoice& choice)
{
    RuleControlsState state;
    state.subjectEnabled = conditionalRename;
    state.conditionShown = choice.subject == kRenameSubjectOldName;
    state.conditionEnabled = conditionalRename && state.conditionShown;
    // Not tied to conditionalRename: during a plain rename this can be true while subjectEnabled
    // is false.
    state.positionActionsEnabled = PositionActionsOffered(choice.subject, choice.condition);
    return state;
}

ComponentFields ComponentFieldsFor(NewNameItem item)
{
    return { item == NewNameItem::CustomText, item == NewNameItem::SerialNumber };
}

QString NewNameItemTitle(NewNameItem item)
{
    switch (item) {
    case NewNameItem::None:
        return {};
    case NewNameItem::DocumentName:
        return QObject::tr("Document Name");
    case NewNameItem::LayoutName:
        return QObject::tr("Layout Name");
    case NewNameItem::OldNameWithoutExtension:
        return QObject::tr("Old Name without Extension");
    case NewNameItem::OldExtension:
        return QObject::tr("Old Extension");
    case NewNameItem::OldName:
        return QObject::tr("Old Name");
    case NewNameItem::StandardExtension:
        return QObject::tr("Standard Extension");
    case NewNameItem::PageSequence:
        return QObject::tr("Page Sequence");
    case NewNameItem::SectionPageNumber:
        return QObject::tr("Section Page Number");
    case NewNameItem::SerialNumber:
        return QObject::tr("Serial Number");
    case NewNameItem::CustomText:
        return QObject::tr("Custom Text");
    }
    // The switch has no default label so that compilers can warn about an item added without a
    // title; this return covers values outside the enumeration.
    return {};
}
