/*
 * Changes the controls of the script side's windows by composing an AppleScript text and running
 * it, then answering that run's status. The forms that take a box build a scope of window and box
 * and the others name the window alone, so that both can share one script composer. The progress
 * bar also keeps state: gShownProgress holds what was last sent, and UpdateProgressBar skips a run
 * that would not move the bar. EnableProgressBar has to come before a walk's first update, because
 * it forgets what the walk before it left there.
 */
#include "scriptapp/window/WindowOperations.h"

#include "platform/carbon/UserCancel.h"
#include "scriptapp/window/RunAppleScript.h"
#include "scriptapp/window/WindowScripts.h"

#include <algorithm>

namespace scriptapp {
namespace {

// The bar's width in window "Main", in pixels: it cannot show finer steps.
constexpr SInt32 kProgressBarSteps = 400;

// Both fields start at -1, a step that ProgressBarShownStep cannot answer (its range is 0 to 400),
// so the first update after a reset runs its script whatever its numbers are.
struct ShownProgress {
    SInt32 maximum = -1;
    SInt32 step = -1;
};
// One record for the one bar in window "Main", shared by EnableProgressBar and UpdateProgressBar.
// It has no lock, so calls must not overlap.
ShownProgress gShownProgress;

ScriptScope inWindow(const QString& window)
{
    return { window, std::nullopt };
}

// The box is set here even when its name is empty; only inWindow leaves it out.
ScriptScope inBox(const QString& window, const QString& box)
{
    return { window, box };
}

} // namespace

OSErr SetTextField(const QString& field, const QString& window, const QString& text)
{
    return SimpleRunAppleScript(SetTextFieldScript(inWindow(window), field, text));
}

OSErr SetTextFieldInBoxText(
    const QString& field, const QString& window, const QString& box, const QString& text)
{
    return SimpleRunAppleScript(SetTextFieldScript(inBox(window, box), field, text));
}

OSErr SetCheckButtonState(const QString& button, const QString& window, SInt32 state)
{
    return SimpleRunAppleScript(SetCheckButtonStateScript(inWindow(window), button, state));
}

OSErr SetCheckButtonInBoxState(
    const QString& button, const QString& window, const QString& box, SInt32 state)
{
    return SimpleRunAppleScript(SetCheckButtonStateScript(inBox(window, box), button, state));
}

OSErr Hide1Control(const QString& control, const QString& window)
{
    return SimpleRunAppleScript(Hide1ControlScript(inWindow(window), control));
}

OSErr Hide1ControlInBox(const QString& control, const QString& window, const QString& box)
{
    return SimpleRunAppleScript(Hide1ControlScript(inBox(window, box), control));
}

OSErr Enable1Control(const QString& control, const QString& window)
{
    return SimpleRunAppleScript(Enable1ControlScript(inWindow(window), control));
}

OSErr Enable1ControlInBox(const QString& control, const QString& window, const QString& box)
{
    return SimpleRunAppleScript(Enable1ControlScript(inBox(window, box), control));
}

OSErr Disable1Control(const QString& control, const QString& window)
{
    return SimpleRunAppleScript(Disable1ControlScript(inWindow(window), control));
}

OSErr Disable1ControlInBox(const QString& control, const QString& window, const QString& box)
{
    return SimpleRunAppleScript(Disable1ControlScript(inBox(window, box), control));
}

// The operations take the control first and the window second, while the composers that take a
// bare window name want the window first. Both are QStrings, so the compiler won't notice a swap.
OSErr HideProgressIndicator(const QString& indicator, const QString& window)
{
    return SimpleRunAppleScript(HideProgressIndicatorScript(window, indicator));
}

OSErr EnableProgressIndicator(const QString& indicator, const QString& window)
{
    return SimpleRunAppleScript(EnableProgressIndicatorScript(window, indicator));
}

OSErr MyEmptyPopUp(const QString& popUp, const QString& window)
{
    return SimpleRunAppleScript(MyEmptyPopUpScript(inWindow(window), popUp));
}

OSErr MyEmptyPopUpInBox(const QString& popUp, const QString& window, const QString& box)
{
    return SimpleRunAppleScript(MyEmptyPopUpScript(inBox(window, box), popUp));
}

OSErr DisableAllPopUpInBoxRows(const QString& popUp, const QString& window, const QString& box)
{
    return SimpleRunAppleScript(DisableAllPopUpInBoxRowsScript(inBox(window, box), popUp));
}

OSErr AddRowToPopUpWithText(
    const QString& popUp, const QString& window, const QString& title, bool atStart)
{
    return SimpleRunAppleScript(
        AddRowToPopUpWithTextScript(inWindow(window), popUp, title, atStart));
}

OSErr AddRowToPopUpInBoxWithText(const QString& popUp, const QString& window, const QString& box,
    const QString& title, bool atStart)
{
    return SimpleRunAppleScript(
        AddRowToPopUpWithTextScript(inBox(window, box), popUp, title, atStart));
}

OSErr AddSeparatorRow(const QString& popUp, const QString& window)
{
    return SimpleRunAppleScript(AddSeparatorRowScript(window, popUp));
}

// The index counts from 0 and the composer adds 1: index 0 addresses menu item 1.
OSErr SetPopUpRowEnabled(const QString& popUp, const QString& window, SInt32 index, bool enabled)
{
    return SimpleRunAppleScript(SetPopUpRowEnabledScript(window, popUp, index, enabled));
}

OSErr SetPopUpSelection(const QString& popUp, const QString& window, SInt32 index)
{
    return SimpleRunAppleScript(SetPopUpSelectionScript(inWindow(window), popUp, index));
}

OSErr SetPopUpInBoxSelection(
    const QString& popUp, const QString& window, const QString& box, SInt32 index)
{
    return SimpleRunAppleScript(SetPopUpSelectionScript(inBox(window, box), popUp, index));
}

// The column counts from 1 and reaches the script unchanged.
OSErr SetListColumnHeaderTitle(
    const QString& table, const QString& window, SInt32 column, const QString& title)
{
    return SimpleRunAppleScript(SetListColumnHeaderTitleScript(window, table, column, title));
}

OSErr DeleteAllListRows(const QString& table, const QString& window)
{
    return SimpleRunAppleScript(DeleteAllListRowsScript(window, table));
}

OSErr AddListRow(const QString& table, const QString& window)
{
    return SimpleRunAppleScript(AddListRowScript(window, table));
}

OSErr SetListRowText(
    const QString& table, const QString& window, SInt32 row, const QuotedList& rowText)
{
    return SimpleRunAppleScript(SetListRowTextScript(window, table, row, rowText));
}

OSErr SetListRowColumnText(const QString& table, const QString& window, SInt32 row,
    const QString& column, const QString& text)
{
    return SimpleRunAppleScript(SetListRowColumnTextScript(window, table, row, column, text));
}

// The row index counts from 0, unlike the row of SetListSelection: the row that is 7 here is 8
// there.
OSErr ScrollListToRow(const QString& table, const QString& window, SInt32 rowIndex)
{
    return SimpleRunAppleScript(ScrollListToRowScript(window, table, rowIndex));
}

OSErr DeselectListRows(const QString& table, const QString& window)
{
    return SimpleRunAppleScript(DeselectListRowsScript(window, table));
}

OSErr SetListSelection(const QString& table, const QString& window, SInt32 row)
{
    return SimpleRunAppleScript(SetListSelectionScript(window, table, row));
}

// Rows selected earlier stay selected. A caller that wants just this range has to run
// DeselectListRows first.
OSErr SetListMultiSelectExtending(
    const QString& table, const QString& window, SInt32 firstRowIndex, SInt32 count)
{
    return SimpleRunAppleScript(
        SetListMultiSelectExtendingScript(window, table, firstRowIndex, count));
}

OSErr EnableProgressBar()
{
    // Without this reset, two walks of one record each would both give maximum 1 and step 400, and
    // the second would send no update. HideProgressBar leaves the record alone, so the reset
    // belongs here.
    gShownProgress = {};
    return SimpleRunAppleScript(EnableProgressBarScript());
}

OSErr HideProgressBar()
{
    return SimpleRunAppleScript(HideProgressBarScript());
}

// With a maximum of 20,000 the step rises once per 50 records: current 0 gives 1 * 400 / 20,000 =
// 0, current 49 gives 1, and current 19,999 gives 400.
SInt32 ProgressBarShownStep(SInt32 maximum, SInt32 current)
{
    // Leaves before the division by maximum, and before a clamp whose upper bound could lie below
    // its lower one.
    if (maximum <= 0)
        return 0;
    // The script shows current + 1 of maximum.
    const qint64 shown = std::clamp<qint64>(qint64(current) + 1, 0, maximum);
    // The product is taken in 64 bits, as 32 would overflow once shown passes 5,368,709. The
    // quotient is at most 400, so narrowing it loses nothing.
    return SInt32(shown * kProgressBarSteps / maximum);
}

bool UpdateProgressBar(SInt32 maximum, SInt32 current)
{
    const ShownProgress now { maximum, ProgressBarShownStep(maximum, current) };
    // The maximum is compared too: 50 of 100 and 100 of 200 are the same step, yet the script has
    // to send the new range.
    if (now.maximum != gShownProgress.maximum || now.step != gShownProgress.step) {
        // Recorded before the run, whose status is dropped: a script that fails is not tried again
        // until the step or the maximum changes.
        gShownProgress = now;
        // The script gets the caller's own numbers; the step serves only to decide whether to run
        // it.
        SimpleRunAppleScript(UpdateProgressBarScript(maximum, current));
    }
    // Stands outside the condition so that a call that sends no script still looks for a cancel.
    // Inside it, a long walk would notice one only when the bar moves.
    return CheckEventQueueForUserCancel();
}

} // namespace scriptapp
