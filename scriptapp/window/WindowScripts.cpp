/*
 * Composes the AppleScript texts that the window operations run; nothing here runs one. Most
 * functions pass a lambda that writes their lines to inScope, directly or through inWindow, which
 * opens the scope before them and closes it after. Names and texts from callers go in wrapped as
 * Quoted, QuotedList or TableReference, which keeps them apart from the script's fixed words.
 * SetListMultiSelectExtendingScript works without a scope and names its window in a line of its
 * own.
 */
#include "scriptapp/window/WindowScripts.h"

#include "scriptapp/window/WindowNames.h"

namespace scriptapp {
namespace {

// One or more lines told to the window (and box) of the scope.
template <typename Body> QString inScope(const ScriptScope& scope, Body body)
{
    ScriptText script;
    script.openScope(scope);
    // The body runs here, before inScope returns, which is why the callers' lambdas may capture
    // their arguments by reference.
    body(script);
    // Takes the same scope as openScope, so that whatever was opened for a window, or for a window
    // and box, is closed to match.
    script.closeScope(scope);
    return script.text();
}

template <typename Body> QString inWindow(const QString& window, Body body)
{
    return inScope(ScriptScope { window, std::nullopt }, body);
}

// Menu item numbers from 0-based indexes, the index taken as 16 bits.
qint64 menuItemNumber(SInt32 index)
{
    // The cast comes first, then the addition in a wider type: 0 gives 1, -1 gives 0, 65,535 wraps
    // to -1 and also gives 0, and 32,767 gives 32,768 without overflow.
    return qint64(SInt16(index)) + 1;
}

} // namespace

QString SetTextFieldScript(const ScriptScope& scope, const QString& field, const QString& text)
{
    return inScope(scope, [&](ScriptText& s) {
        s.line("set contents of text field ", Quoted(field), " to ", Quoted(text));
    });
}

QString SetCheckButtonStateScript(const ScriptScope& scope, const QString& button, SInt32 state)
{
    return inScope(scope, [&](ScriptText& s) {
        // Any state but 0 is sent as 1, so 2 and -1 both check the button.
        s.line("set state of button ", Quoted(button), " to ", state != 0 ? 1 : 0);
    });
}

QString Hide1ControlScript(const ScriptScope& scope, const QString& control)
{
    return inScope(scope,
        [&](ScriptText& s) { s.line("set visible of control ", Quoted(control), " to false"); });
}

// Shows the control as well as enabling it, so it also undoes Hide1ControlScript.
QString Enable1ControlScript(const ScriptScope& scope, const QString& control)
{
    return inScope(scope, [&](ScriptText& s) {
        s.line("set visible of control ", Quoted(control), " to true");
        s.line("set enabled of control ", Quoted(control), " to true");
    });
}

// A disabled control is still shown: running this on a hidden one brings it back, greyed. To keep
// it out of sight, use Hide1ControlScript instead.
QString Disable1ControlScript(const ScriptScope& scope, const QString& control)
{
    return inScope(scope, [&](ScriptText& s) {
        s.line("set visible of control ", Quoted(control), " to true");
        s.line("set enabled of control ", Quoted(control), " to false");
    });
}

// Progress indicators are addressed by their own class name rather than as "control", hence a
// script apart from Hide1ControlScript.
QString HideProgressIndicatorScript(const QString& window, const QString& indicator)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set visible of progress indicator ", Quoted(indicator), " to false");
    });
}

QString EnableProgressIndicatorScript(const QString& window, const QString& indicator)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set visible of progress indicator ", Quoted(indicator), " to true");
        s.line("set enabled of progress indicator ", Quoted(indicator), " to true");
    });
}

QString MyEmptyPopUpScript(const ScriptScope& scope, const QString& popUp)
{
    return inScope(scope, [&](ScriptText& s) {
        s.line("delete every menu item of menu of popup button ", Quoted(popUp));
    });
}

QString DisableAllPopUpInBoxRowsScript(const ScriptScope& scope, const QString& popUp)
{
    return inScope(scope, [&](ScriptText& s) {
        s.line("set enabled of every menu item of popup button ", Quoted(popUp), " to false");
    });
}

// A row added at the start moves the others down, so what was menu item 1 becomes item 2 and
// indexes held by a caller go stale. New rows are enabled, even in a pop-up whose rows were all
// disabled before.
QString AddRowToPopUpWithTextScript(
    const ScriptScope& scope, const QString& popUp, const QString& title, bool atStart)
{
    return inScope(scope, [&](ScriptText& s) {
        s.line("make new menu item at the ", atStart ? FixedText("beginning") : FixedText("end"),
            " of menu items of menu of popup button ", Quoted(popUp),
            " with properties {title:", Quoted(title), ", enabled:true}");
    });
}

// The separator comes from a class method of the application, not from "make new menu item". The
// variable theMenu holds the pop-up button itself, and that is what the method receives.
QString AddSeparatorRowScript(const QString& window, const QString& popUp)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set theMenu to popup button ", Quoted(popUp));
        s.line("call method \"createSeparatorItem:\" of class \"KestrinClass\" with parameters "
               "{theMenu}");
    });
}

QString SetPopUpRowEnabledScript(
    const QString& window, const QString& popUp, SInt32 index, bool enabled)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set enabled of menu item ", menuItemNumber(index), " of menu of popup button ",
            Quoted(popUp), " to ", enabled);
    });
}

// The button is named twice because the item has to be reached through that button's own menu.
// Index 2 selects menu item 3; index -1 asks for menu item 0.
QString SetPopUpSelectionScript(const ScriptScope& scope, const QString& popUp, SInt32 index)
{
    return inScope(scope, [&](ScriptText& s) {
        s.line("set current menu item of popup button ", Quoted(popUp), " to menu item ",
            menuItemNumber(index), " of menu of popup button ", Quoted(popUp));
    });
}

QString SetListColumnHeaderTitleScript(
    const QString& window, const QString& table, SInt32 column, const QString& title)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set title of header cell of table column ", column, " of ",
            TableReference { table }, " to ", Quoted(title));
        // Told to the window after the title is set, so that it redraws with the new header.
        s.line("update");
    });
}

QString DeleteAllListRowsScript(const QString& window, const QString& table)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("delete every data row of data source of ", TableReference { table });
    });
}

// The new row goes in last and without text. Its number is then the new row count, which is what
// SetListRowTextScript needs to fill it.
QString AddListRowScript(const QString& window, const QString& table)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line(
            "make new data row at end of data rows of data source of ", TableReference { table });
    });
}

QString SetListRowTextScript(
    const QString& window, const QString& table, SInt32 row, const QuotedList& rowText)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set contents of data row ", row, " of data source of ", TableReference { table },
            " to ", rowText);
    });
}

// The column is a name here, where SetListColumnHeaderTitleScript takes a number.
QString SetListRowColumnTextScript(const QString& window, const QString& table, SInt32 row,
    const QString& column, const QString& text)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set contents of data cell ", Quoted(column), " of data row ", row,
            " of data source of ", TableReference { table }, " to ", Quoted(text));
    });
}

QString ScrollListToRowScript(const QString& window, const QString& table, SInt32 rowIndex)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set theTable to ", TableReference { table });
        // scrollRowToVisible: is a Cocoa method that counts rows from 0, so the index goes in
        // without the 1 that menu items need.
        s.line("call method \"scrollRowToVisible:\" of object theTable with parameter ", rowIndex);
    });
}

QString DeselectListRowsScript(const QString& window, const QString& table)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set selected rows of ", TableReference { table }, " to {}");
    });
}

// Uses the script's own numbering: row 8 here is row index 7 for ScrollListToRowScript.
QString SetListSelectionScript(const QString& window, const QString& table, SInt32 row)
{
    return inWindow(window, [&](ScriptText& s) {
        s.line("set selected row of ", TableReference { table }, " to ", row);
    });
}

QString SetListMultiSelectExtendingScript(
    const QString& window, const QString& table, SInt32 firstRowIndex, SInt32 count)
{
    ScriptText s;
    // With no scope around these lines, the reference has to carry the window itself.
    s.line("set theTable to ", TableReference { table }, " of window ", Quoted(window));
    s.line("set tIndexLocation to ", firstRowIndex);
    s.line("set tIndexLength to ", count);
    // The list stands for a Cocoa range of location and length, not first and last: {2, 3} covers
    // row indexes 2, 3 and 4.
    s.line("set myRange to {tIndexLocation, tIndexLength}");
    s.line("set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class \"NSIndexSet\" "
           "with parameter myRange");
    // The true asks for extending, which keeps the rows already selected; false would replace
    // them.
    s.line("call method \"selectRowIndexes:byExtendingSelection:\" of theTable with parameters "
           "{myIndexSet, true}");
    return s.text();
}

// The bar and the picture count field take turns: showing one hides the other.
// HideProgressBarScript reverses both, so the two calls belong in pairs or the count stays hidden.
QString EnableProgressBarScript()
{
    return inWindow(kMainWindow, [](ScriptText& s) {
        s.line("set visible of text field ", Quoted(kPictureCountField), " to false");
        s.line("set visible of progress indicator ", Quoted(kProgressBar), " to true");
    });
}

QString HideProgressBarScript()
{
    return inWindow(kMainWindow, [](ScriptText& s) {
        s.line("set visible of text field ", Quoted(kPictureCountField), " to true");
        s.line("set visible of progress indicator ", Quoted(kProgressBar), " to false");
        s.line("update");
    });
}

QString UpdateProgressBarScript(SInt32 maximum, SInt32 current)
{
    return inWindow(kMainWindow, [&](ScriptText& s) {
        // The range is sent before the value, so that the value is set against the new maximum and
        // not the one left by an earlier walk.
        s.line("set minimum value of progress indicator ", Quoted(kProgressBar), " to 0");
        s.line("set maximum value of progress indicator ", Quoted(kProgressBar), " to ", maximum);
        // Widened before adding, so the largest SInt32 gives 2,147,483,648 and doesn't overflow.
        // Current 0 of 100 shows 1 and current 99 shows 100. Nothing is clamped here, unlike in
        // ProgressBarShownStep.
        s.line("set contents of progress indicator ", Quoted(kProgressBar), " to ",
            qint64(current) + 1);
        s.line("update");
    });
}

} // namespace scriptapp
