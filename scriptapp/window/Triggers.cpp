/*
 * Fires the script side's triggers by resizing hidden buttons. Firing flips the trigger's flag in
 * the engine state, and the new value picks the script that widens or narrows the button, so
 * successive firings alternate. The resize functions can also be called by button name, which
 * leaves the flags as they are.
 */
#include "scriptapp/window/Triggers.h"

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/window/RunAppleScript.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/WindowNames.h"

#include <array>

namespace scriptapp {
namespace {

// Indexed by the Trigger value, so the names must stay in the enum's order.
const std::array<QString, kTriggerCount> kTriggerNames = {
    QStringLiteral("Trigger1-Relink"),
    QStringLiteral("Trigger2-ReloadPic"),
    QStringLiteral("Trigger3-ReimportPic"),
    QStringLiteral("Trigger4-EmbedPic"),
    QStringLiteral("Trigger5-ForceListUpdate"),
    QStringLiteral("Trigger6-Print"),
    QStringLiteral("Trigger7-Suppress"),
};

QString resizeScript(const QString& name, FixedText change)
{
    const ScriptScope scope { kMainWindow, std::nullopt };
    ScriptText s;
    s.openScope(scope);
    s.line("set a to bounds of button ", Quoted(name));
    // Item 3 is the right edge; with the left edge untouched, only the width changes.
    s.line("set item 3 of a to (item 3 of a) ", change, " 1");
    s.line("set bounds of button ", Quoted(name), " to a");
    s.closeScope(scope);
    return s.text();
}

} // namespace

QString TriggerButtonName(Trigger trigger)
{
    return kTriggerNames[std::size_t(trigger)];
}

QString ExpandTriggerButtonScript(const QString& name)
{
    return resizeScript(name, "+");
}

QString ContractTriggerButtonScript(const QString& name)
{
    return resizeScript(name, "-");
}

OSErr ExpandTriggerButton(const QString& name)
{
    return SimpleRunAppleScript(ExpandTriggerButtonScript(name));
}

OSErr ContractTriggerButton(const QString& name)
{
    return SimpleRunAppleScript(ContractTriggerButtonScript(name));
}

OSErr FireTrigger(Trigger trigger)
{
    bool& expanded = gScriptEngine.triggerWasExpanded[std::size_t(trigger)];
    // Starting clear, the first firing sets the flag and adds 1 to the right edge; the second
    // clears it and takes the 1 off again. The flag is flipped before the script runs, whatever
    // error that returns.
    expanded = !expanded;
    const QString name = TriggerButtonName(trigger);
    return expanded ? ExpandTriggerButton(name) : ContractTriggerButton(name);
}

void ForceSelectionChangedOnList()
{
    FireTrigger(Trigger::ForceListUpdate);
}

} // namespace scriptapp
