#pragma once

// The texts of the window operations: one script per kind of change to a control of the
// script side's windows, addressed by the window's name, the box's (for the forms that work
// inside one) and the control's. Row and item numbers are the scripts' own, from 1, unless
// an argument says "index" (from 0). Pop-up indexes are taken as 16-bit numbers, so -1 names
// item 0.

#include "platform/carbon/MacTypes.h"
#include "scriptapp/window/ScriptText.h"

#include <QString>

namespace scriptapp {

QString SetTextFieldScript(const ScriptScope& scope, const QString& field, const QString& text);
QString SetCheckButtonStateScript(const ScriptScope& scope, const QString& button, SInt32 state);
QString Hide1ControlScript(const ScriptScope& scope, const QString& control);
QString Enable1ControlScript(const ScriptScope& scope, const QString& control);
QString Disable1ControlScript(const ScriptScope& scope, const QString& control);
QString HideProgressIndicatorScript(const QString& window, const QString& indicator);
QString EnableProgressIndicatorScript(const QString& window, const QString& indicator);

QString MyEmptyPopUpScript(const ScriptScope& scope, const QString& popUp);
QString DisableAllPopUpInBoxRowsScript(const ScriptScope& scope, const QString& popUp);
QString AddRowToPopUpWithTextScript(
    const ScriptScope& scope, const QString& popUp, const QString& title, bool atStart);
QString AddSeparatorRowScript(const QString& window, const QString& popUp);
QString SetPopUpRowEnabledScript(
    const QString& window, const QString& popUp, SInt32 index, bool enabled);
QString SetPopUpSelectionScript(const ScriptScope& scope, const QString& popUp, SInt32 index);

QString SetListColumnHeaderTitleScript(
    const QString& window, const QString& table, SInt32 column, const QString& title);
QString DeleteAllListRowsScript(const QString& window, const QString& table);
QString AddListRowScript(const QString& window, const QString& table);
QString SetListRowTextScript(
    const QString& window, const QString& table, SInt32 row, const QuotedList& rowText);
QString SetListRowColumnTextScript(const QString& window, const QString& table, SInt32 row,
    const QString& column, const QString& text);
QString ScrollListToRowScript(const QString& window, const QString& table, SInt32 rowIndex);
QString DeselectListRowsScript(const QString& window, const QString& table);
QString SetListSelectionScript(const QString& window, const QString& table, SInt32 row);
// Adds count rows from the first row index to the table's selection.
QString SetListMultiSelectExtendingScript(
    const QString& window, const QString& table, SInt32 firstRowIndex, SInt32 count);

// The progress bar of window "Main"; the bar shows current + 1 of maximum.
QString EnableProgressBarScript();
QString HideProgressBarScript();
QString UpdateProgressBarScript(SInt32 maximum, SInt32 current);

} // namespace scriptapp
