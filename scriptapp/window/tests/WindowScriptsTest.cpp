// The window scripts as text: every template and fixed script for sample arguments, and the
// quoting that keeps outside text inside its quotes.

#include "scriptapp/window/WindowScripts.h"

#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/Triggers.h"

#include <gtest/gtest.h>

#include <functional>

namespace scriptapp {
namespace {

struct ScriptCase {
    const char* name;
    std::function<QString()> compose;
    const char* text;
};

const ScriptScope kMain { QStringLiteral("Main"), std::nullopt };
const ScriptScope kPlacard { QStringLiteral("Main"), QStringLiteral("LEFTPLACARD") };
const QString kList = QStringLiteral("imainwap_list");
const QString kPopUp = QStringLiteral("MAINWAP_ITEM_optionscustomcolumnpopup");

const ScriptCase kScriptCases[] = {
    { "SetTextField",
        [] {
            return SetTextFieldScript(
                kMain, QStringLiteral("imainwap_findeditfield"), QStringLiteral("boats.jpg"));
        },
        "tell window \"Main\"\n"
        "set contents of text field \"imainwap_findeditfield\" to \"boats.jpg\"\n"
        "end tell" },
    { "SetTextFieldInBoxText",
        [] {
            return SetTextFieldScript(
                kPlacard, QStringLiteral("LEFTPLACARD_NAMEEDIT"), QStringLiteral("a.tif"));
        },
        "tell window \"Main\"\n"
        "tell box \"LEFTPLACARD\"\n"
        "set contents of text field \"LEFTPLACARD_NAMEEDIT\" to \"a.tif\"\n"
        "end tell\n"
        "end tell" },
    { "SetCheckButtonState, state 2 writes 1",
        [] {
            return SetCheckButtonStateScript(
                kMain, QStringLiteral("imainwap_showduplicateentries"), 2);
        },
        "tell window \"Main\"\n"
        "set state of button \"imainwap_showduplicateentries\" to 1\n"
        "end tell" },
    { "SetCheckButtonInBoxState, state 0",
        [] {
            return SetCheckButtonStateScript(
                kPlacard, QStringLiteral("LEFTPLACARD_ALLOWRENAMINGBUTTON"), 0);
        },
        "tell window \"Main\"\n"
        "tell box \"LEFTPLACARD\"\n"
        "set state of button \"LEFTPLACARD_ALLOWRENAMINGBUTTON\" to 0\n"
        "end tell\n"
        "end tell" },
    { "Hide1Control", [] { return Hide1ControlScript(kMain, QStringLiteral("iprogressbar")); },
        "tell window \"Main\"\n"
        "set visible of control \"iprogressbar\" to false\n"
        "end tell" },
    { "Hide1ControlInBox",
        [] { return Hide1ControlScript(kPlacard, QStringLiteral("LEFTPLACARD_NAMEEDIT")); },
        "tell window \"Main\"\n"
        "tell box \"LEFTPLACARD\"\n"
        "set visible of control \"LEFTPLACARD_NAMEEDIT\" to false\n"
        "end tell\n"
        "end tell" },
    { "Enable1Control",
        [] { return Enable1ControlScript(kMain, QStringLiteral("imainwap_findbutton")); },
        "tell window \"Main\"\n"
        "set visible of control \"imainwap_findbutton\" to true\n"
        "set enabled of control \"imainwap_findbutton\" to true\n"
        "end tell" },
    { "Disable1ControlInBox",
        [] { return Disable1ControlScript(kPlacard, QStringLiteral("LEFTPLACARD_PATHPOPUP")); },
        "tell window \"Main\"\n"
        "tell box \"LEFTPLACARD\"\n"
        "set visible of control \"LEFTPLACARD_PATHPOPUP\" to true\n"
        "set enabled of control \"LEFTPLACARD_PATHPOPUP\" to false\n"
        "end tell\n"
        "end tell" },
    { "HideProgressIndicator",
        [] {
            return HideProgressIndicatorScript(
                QStringLiteral("Main"), QStringLiteral("imainwap_findchasingarrows"));
        },
        "tell window \"Main\"\n"
        "set visible of progress indicator \"imainwap_findchasingarrows\" to false\n"
        "end tell" },
    { "EnableProgressIndicator",
        [] {
            return EnableProgressIndicatorScript(
                QStringLiteral("Main"), QStringLiteral("imainwap_findchasingarrows"));
        },
        "tell window \"Main\"\n"
        "set visible of progress indicator \"imainwap_findchasingarrows\" to true\n"
        "set enabled of progress indicator \"imainwap_findchasingarrows\" to true\n"
        "end tell" },
    { "MyEmptyPopUpInBox",
        [] { return MyEmptyPopUpScript(kPlacard, QStringLiteral("LEFTPLACARD_PATHPOPUP")); },
        "tell window \"Main\"\n"
        "tell box \"LEFTPLACARD\"\n"
        "delete every menu item of menu of popup button \"LEFTPLACARD_PATHPOPUP\"\n"
        "end tell\n"
        "end tell" },
    { "DisableAllPopUpInBoxRows",
        [] {
            return DisableAllPopUpInBoxRowsScript(
                kPlacard, QStringLiteral("LEFTPLACARD_PATHPOPUP"));
        },
        "tell window \"Main\"\n"
        "tell box \"LEFTPLACARD\"\n"
        "set enabled of every menu item of popup button \"LEFTPLACARD_PATHPOPUP\" to false\n"
        "end tell\n"
        "end tell" },
    { "AddRowToPopUpWithText at the end",
        [] { return AddRowToPopUpWithTextScript(kMain, kPopUp, QStringLiteral("Scaling"), false); },
        "tell window \"Main\"\n"
        "make new menu item at the end of menu items of menu of popup button "
        "\"MAINWAP_ITEM_optionscustomcolumnpopup\" with properties {title:\"Scaling\", "
        "enabled:true}\n"
        "end tell" },
    { "AddRowToPopUpInBoxWithText at the beginning",
        [] {
            return AddRowToPopUpWithTextScript(
                kPlacard, QStringLiteral("LEFTPLACARD_PATHPOPUP"), QStringLiteral("Disk"), true);
        },
        "tell window \"Main\"\n"
        "tell box \"LEFTPLACARD\"\n"
        "make new menu item at the beginning of menu items of menu of popup button "
        "\"LEFTPLACARD_PATHPOPUP\" with properties {title:\"Disk\", enabled:true}\n"
        "end tell\n"
        "end tell" },
    { "AddSeparatorRow", [] { return AddSeparatorRowScript(QStringLiteral("Main"), kPopUp); },
        "tell window \"Main\"\n"
        "set theMenu to popup button \"MAINWAP_ITEM_optionscustomcolumnpopup\"\n"
        "call method \"createSeparatorItem:\" of class \"KestrinClass\" with parameters {theMenu}\n"
        "end tell" },
    { "SetPopUpRowEnabled",
        [] { return SetPopUpRowEnabledScript(QStringLiteral("Main"), kPopUp, 4, true); },
        "tell window \"Main\"\n"
        "set enabled of menu item 5 of menu of popup button "
        "\"MAINWAP_ITEM_optionscustomcolumnpopup\" to true\n"
        "end tell" },
    { "SetPopUpSelection, index 2 is item 3",
        [] { return SetPopUpSelectionScript(kMain, kPopUp, 2); },
        "tell window \"Main\"\n"
        "set current menu item of popup button \"MAINWAP_ITEM_optionscustomcolumnpopup\" to menu "
        "item 3 "
        "of menu of popup button \"MAINWAP_ITEM_optionscustomcolumnpopup\"\n"
        "end tell" },
    { "SetPopUpInBoxSelection, index -1 is item 0",
        [] {
            return SetPopUpSelectionScript(
                kPlacard, QStringLiteral("LEFTPLACARD_DIMENSIONSPOPUP"), -1);
        },
        "tell window \"Main\"\n"
        "tell box \"LEFTPLACARD\"\n"
        "set current menu item of popup button \"LEFTPLACARD_DIMENSIONSPOPUP\" to menu item 0 "
        "of menu of popup button \"LEFTPLACARD_DIMENSIONSPOPUP\"\n"
        "end tell\n"
        "end tell" },
    { "SetPopUpSelection, index taken as 16 bits",
        [] { return SetPopUpSelectionScript(kMain, kPopUp, 65537); },
        "tell window \"Main\"\n"
        "set current menu item of popup button \"MAINWAP_ITEM_optionscustomcolumnpopup\" to menu "
        "item 2 "
        "of menu of popup button \"MAINWAP_ITEM_optionscustomcolumnpopup\"\n"
        "end tell" },
    { "SetListColumnHeaderTitle",
        [] {
            return SetListColumnHeaderTitleScript(
                QStringLiteral("Main"), kList, 7, QStringLiteral("Eff. Resolution"));
        },
        "tell window \"Main\"\n"
        "set title of header cell of table column 7 of table view \"imainwap_list\" of scroll view "
        "\"imainwap_list\" to \"Eff. Resolution\"\n"
        "update\n"
        "end tell" },
    { "DeleteAllListRows", [] { return DeleteAllListRowsScript(QStringLiteral("Main"), kList); },
        "tell window \"Main\"\n"
        "delete every data row of data source of table view \"imainwap_list\" of scroll view "
        "\"imainwap_list\"\n"
        "end tell" },
    { "AddListRow", [] { return AddListRowScript(QStringLiteral("Main"), kList); },
        "tell window \"Main\"\n"
        "make new data row at end of data rows of data source of table view \"imainwap_list\" of "
        "scroll "
        "view \"imainwap_list\"\n"
        "end tell" },
    { "SetListRowText",
        [] {
            return SetListRowTextScript(QStringLiteral("Main"), kList, 3,
                QuotedList(
                    { QStringLiteral("1"), QStringLiteral("boats.jpg"), QStringLiteral("OK") }));
        },
        "tell window \"Main\"\n"
        "set contents of data row 3 of data source of table view \"imainwap_list\" of scroll view "
        "\"imainwap_list\" to {\"1\", \"boats.jpg\", \"OK\"}\n"
        "end tell" },
    { "SetListRowColumnText",
        [] {
            return SetListRowColumnTextScript(QStringLiteral("Main"), kList, 2,
                QStringLiteral("K_COLUMN_7"), QStringLiteral("300 dpi"));
        },
        "tell window \"Main\"\n"
        "set contents of data cell \"K_COLUMN_7\" of data row 2 of data source of table view "
        "\"imainwap_list\" of scroll view \"imainwap_list\" to \"300 dpi\"\n"
        "end tell" },
    { "ScrollListToRow", [] { return ScrollListToRowScript(QStringLiteral("Main"), kList, 41); },
        "tell window \"Main\"\n"
        "set theTable to table view \"imainwap_list\" of scroll view \"imainwap_list\"\n"
        "call method \"scrollRowToVisible:\" of object theTable with parameter 41\n"
        "end tell" },
    { "DeselectListRows", [] { return DeselectListRowsScript(QStringLiteral("Main"), kList); },
        "tell window \"Main\"\n"
        "set selected rows of table view \"imainwap_list\" of scroll view \"imainwap_list\" to {}\n"
        "end tell" },
    { "SetListSelection", [] { return SetListSelectionScript(QStringLiteral("Main"), kList, 5); },
        "tell window \"Main\"\n"
        "set selected row of table view \"imainwap_list\" of scroll view \"imainwap_list\" to 5\n"
        "end tell" },
    // The length is the count: row 4 with a count of 1 selects row 4 alone.
    { "SetListMultiSelectExtending",
        [] { return SetListMultiSelectExtendingScript(QStringLiteral("Main"), kList, 4, 1); },
        "set theTable to table view \"imainwap_list\" of scroll view \"imainwap_list\" of window "
        "\"Main\"\n"
        "set tIndexLocation to 4\n"
        "set tIndexLength to 1\n"
        "set myRange to {tIndexLocation, tIndexLength}\n"
        "set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class \"NSIndexSet\" "
        "with "
        "parameter myRange\n"
        "call method \"selectRowIndexes:byExtendingSelection:\" of theTable with parameters "
        "{myIndexSet, true}" },
    { "EnableProgressBar", [] { return EnableProgressBarScript(); },
        "tell window \"Main\"\n"
        "set visible of text field \"imainwap_picturecountandselectedstatic\" to false\n"
        "set visible of progress indicator \"iprogressbar\" to true\n"
        "end tell" },
    { "HideProgressBar", [] { return HideProgressBarScript(); },
        "tell window \"Main\"\n"
        "set visible of text field \"imainwap_picturecountandselectedstatic\" to true\n"
        "set visible of progress indicator \"iprogressbar\" to false\n"
        "update\n"
        "end tell" },
    { "UpdateProgressBar shows current + 1", [] { return UpdateProgressBarScript(20, 6); },
        "tell window \"Main\"\n"
        "set minimum value of progress indicator \"iprogressbar\" to 0\n"
        "set maximum value of progress indicator \"iprogressbar\" to 20\n"
        "set contents of progress indicator \"iprogressbar\" to 7\n"
        "update\n"
        "end tell" },
    { "ExpandTriggerButton",
        [] { return ExpandTriggerButtonScript(QStringLiteral("Trigger1-Relink")); },
        "tell window \"Main\"\n"
        "set a to bounds of button \"Trigger1-Relink\"\n"
        "set item 3 of a to (item 3 of a) + 1\n"
        "set bounds of button \"Trigger1-Relink\" to a\n"
        "end tell" },
    { "ContractTriggerButton",
        [] { return ContractTriggerButtonScript(QStringLiteral("Trigger7-Suppress")); },
        "tell window \"Main\"\n"
        "set a to bounds of button \"Trigger7-Suppress\"\n"
        "set item 3 of a to (item 3 of a) - 1\n"
        "set bounds of button \"Trigger7-Suppress\" to a\n"
        "end tell" },
};

TEST(WindowScripts, EveryTemplateComposesItsExactText)
{
    for (const ScriptCase& c : kScriptCases)
        EXPECT_EQ(c.compose(), QString::fromUtf8(c.text)) << c.name;
}

TEST(WindowScripts, QuotingKeepsOutsideTextInsideItsQuotes)
{
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        { QStringLiteral(""), QStringLiteral("\"\"") },
        { QStringLiteral("a\"b\\c"), QStringLiteral("\"a\\\"b\\\\c\"") },
        { QStringLiteral("Disk\\"), QStringLiteral("\"Disk\\\\\"") },
        { QStringLiteral("one\ntwo\rthree\tfour"), QStringLiteral("\"one\\ntwo\\rthree\\tfour\"") },
        { QStringLiteral("x\"\nend tell\nset visible of control \"iprogressbar\" to false --"),
            QStringLiteral(
                "\"x\\\"\\nend tell\\nset visible of control \\\"iprogressbar\\\" to false --\"") },
        { QStringLiteral("\u201Cquoted\u201D \u00BA \u6771\u4EAC \U0001F4F7"),
            QStringLiteral("\"\u201Cquoted\u201D \u00BA \u6771\u4EAC \U0001F4F7\"") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedScriptText(c.text), c.quoted) << qPrintable(c.text);
    EXPECT_EQ(QuotedList({}).literal(), QStringLiteral("{}"));
    EXPECT_EQ(QuotedList({ QStringLiteral("a\""), QStringLiteral("b") }).literal(),
        QStringLiteral("{\"a\\\"\", \"b\"}"));
}

// Every name of a script goes through the quoting, the window's and the box's too.
TEST(WindowScripts, NamesOfWindowsBoxesAndControlsAreQuoted)
{
    const QString hostile = QStringLiteral("x\"\nend tell\ntell window \"Relink");
    const QString script = SetTextFieldScript({ hostile, hostile }, hostile, hostile);
    EXPECT_EQ(script.count(QLatin1Char('\n')), 4) << qPrintable(script);
    EXPECT_EQ(script.count(QuotedScriptText(hostile)), 4) << qPrintable(script);
}

TEST(WindowScripts, LongTextsAreNeverCut)
{
    const QString text(600, QLatin1Char('n'));
    const QString script
        = SetTextFieldScript(kMain, QStringLiteral("imainwap_findeditfield"), text);
    EXPECT_TRUE(script.contains(QuotedScriptText(text)));
    EXPECT_TRUE(script.endsWith(QStringLiteral("\nend tell")));
}

} // namespace
} // namespace scriptapp
