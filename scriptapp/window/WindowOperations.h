#pragma once

// The window operations: each composes its script (WindowScripts.h) and runs it, answering
// the run's status. A script that fails changes nothing and shows no message.

#include "platform/carbon/MacTypes.h"
#include "scriptapp/window/ScriptText.h"

#include <QString>

namespace scriptapp {

OSErr SetTextField(const QString& field, const QString& window, const QString& text);
OSErr SetTextFieldInBoxText(
    const QString& field, const QString& window, const QString& box, const QString& text);
OSErr SetCheckButtonState(const QString& button, const QString& window, SInt32 state);
OSErr SetCheckButtonInBoxState(
    const QString& button, const QString& window, const QString& box, SInt32 state);
OSErr Hide1Control(const QString& control, const QString& window);
OSErr Hide1ControlInBox(const QString& control, const QString& window, const QString& box);
OSErr Enable1Control(const QString& control, const QString& window);
OSErr Enable1ControlInBox(const QString& control, const QString& window, const QString& box);
OSErr Disable1Control(const QString& control, const QString& window);
OSErr Disable1ControlInBox(const QString& control, const QString& window, const QString& box);
OSErr HideProgressIndicator(const QString& indicator, const QString& window);
OSErr EnableProgressIndicator(const QString& indicator, const QString& window);

OSErr MyEmptyPopUp(const QString& popUp, const QString& window);
OSErr MyEmptyPopUpInBox(const QString& popUp, const QString& window, const QString& box);
OSErr DisableAllPopUpInBoxRows(const QString& popUp, const QString& window, const QString& box);
OSErr AddRowToPopUpWithText(
    const QString& popUp, const QString& window, const QString& title, bool atStart);
OSErr AddRowToPopUpInBoxWithText(const QString& popUp, const QString& window, const QString& box,
    const QString& title, bool atStart);
OSErr AddSeparatorRow(const QString& popUp, const QString& window);
OSErr SetPopUpRowEnabled(const QString& popUp, const QString& window, SInt32 index, bool enabled);
OSErr SetPopUpSelection(const QString& popUp, const QString& window, SInt32 index);
OSErr SetPopUpInBoxSelection(
    const QString& popUp, const QString& window, const QString& box, SInt32 index);

OSErr SetListColumnHeaderTitle(
    const QString& table, const QString& window, SInt32 column, const QString& title);
OSErr DeleteAllListRows(const QString& table, const QString& window);
OSErr AddListRow(const QString& table, const QString& window);
OSErr SetListRowText(
    const QString& table, const QString& window, SInt32 row, const QuotedList& rowText);
OSErr SetListRowColumnText(const QString& table, const QString& window, SInt32 row,
    const QString& column, const QString& text);
OSErr ScrollListToRow(const QString& table, const QString& window, SInt32 rowIndex);
OSErr DeselectListRows(const QString& table, const QString& window);
OSErr SetListSelection(const QString& table, const QString& window, SInt32 row);
OSErr SetListMultiSelectExtending(
    const QString& table, const QString& window, SInt32 firstRowIndex, SInt32 count);

OSErr EnableProgressBar();
OSErr HideProgressBar();
// Shows the progress, then answers whether the user asked to cancel (Ctrl+. or Esc), whatever
// the script did. The script runs only when the bar would show another value (a step of the
// bar's width, or another maximum) than it shows since the bar was last enabled: a walk of
// 20,000 records scripts the bar a few hundred times, not 20,000.
bool UpdateProgressBar(SInt32 maximum, SInt32 current);
// The bar's shown value of current of maximum.
SInt32 ProgressBarShownStep(SInt32 maximum, SInt32 current);

} // namespace scriptapp
