#pragma once

// The engine asks the script side for InDesign work by changing the bounds of a hidden
// button of window "Main": the handler the script side attached to it runs, and has done its
// work (values written back included) before the firing returns. Each button alternates
// between its first width and one pixel more, so every firing changes its bounds.

#include "platform/carbon/MacTypes.h"

#include <QString>

namespace scriptapp {

enum class Trigger {
    Relink, // "Trigger1-Relink"
    ReloadPic,
    ReimportPic,
    EmbedPic,
    ForceListUpdate,
    Print,
    Suppress, // "Trigger7-Suppress"
};

QString TriggerButtonName(Trigger trigger);

// The scripts that widen or narrow the named button by one pixel.
QString ExpandTriggerButtonScript(const QString& name);
QString ContractTriggerButtonScript(const QString& name);
OSErr ExpandTriggerButton(const QString& name);
OSErr ContractTriggerButton(const QString& name);

// Widens the button when its flag is clear, else narrows it; the flag flips.
OSErr FireTrigger(Trigger trigger);

// Asks the script side to report the table's selection (HandleListSelectionChanged).
void ForceSelectionChangedOnList();

} // namespace scriptapp
