// The window operations on the script side's windows as described: for sample arguments the
// exact text each composes and the change its run makes; and the quoting that keeps outside
// text inside its quotes.

#include "scriptapp/window/WindowScripts.h"

#include "platform/carbon/UserCancel.h"
#include "scriptapp/scriptside/fakes/ScriptSideTestWindows.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowOperations.h"
#include "tests/support/DocumentReaders.h"
#include "tests/support/Printers.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>

namespace scriptapp {
namespace {

using scriptside::ScriptSideTestWindows;
using Windows = ScriptSideTestWindows;

// Checks the window operations from two sides: the exact script text a composer returns, and the
// change the matching operation makes to a set of fake windows. A table of cases holds both sides
// for each operation, and one test walks it. The remaining tests take scripts that fail, long
// texts, the answer to the cancel keys, and the quoting every name and text must pass through. The
// names below are those of controls the fake windows already have, so a case finds its control
// without building it.
const QString kMainName = QStringLiteral("Main");
const QString kBox = QStringLiteral("LEFTPLACARD");
const QString kList = QStringLiteral("imainwap_list");
const QString kCustomPopUp = QStringLiteral("MAINWAP_ITEM_optionscustomcolumnpopup");
const QString kVolumes = QStringLiteral("imainwap_findvolumespopup");
// No box: the composed text has a single tell block, the window's.
const ScriptScope kMain { kMainName, std::nullopt };
// Closes the quotes with its own quote, goes on to a second statement on a new line, and ends in a
// backslash that would swallow the closing quote. Unquoted, the statement would run and give the
// button Trigger4-EmbedPic a width of 9.
const QString kHostileName
    = QStringLiteral("a\"\nset bounds of button \"Trigger4-EmbedPic\" to {0, 0, 9, 9}\n\\");
// With a box the same composers nest a "tell box" block inside the window's, and the text ends
// with two "end tell" lines.
const ScriptScope kPlacard { kMainName, kBox };

// The path runs from the outside in: the name of the control alone, or the box first and then the
// control. The reference belongs to w, so it must not be kept after w is gone.
osa::TextField& field(Windows& w, const QStringList& path)
{
    return w.in<osa::TextField>(path);
}
osa::Button& button(Windows& w, const QStringList& path)
{
    return w.in<osa::Button>(path);
}
osa::PopUpButton& popUp(Windows& w, const QStringList& path)
{
    return w.in<osa::PopUpButton>(path);
}
// Takes a single name, as the progress indicators used here sit directly in the window and not in
// a box.
osa::ProgressIndicator& indicator(Windows& w, const QString& name)
{
    return w.in<osa::ProgressIndicator>({ name });
}
// Gives the items in menu order with a separator shown as "-", so that one comparison checks
// titles, order and separators together.
QStringList titles(const osa::PopUpButton& p)
{
    QStringList all;
    for (const osa::MenuItem& item : p.items())
        all.append(item.separator ? QStringLiteral("-") : item.title);
    return all;
}
// Appends to the picture list of the main window. Cases that name a row must first add at least
// that many, as they start from a list without rows.
void addRows(Windows& w, int count)
{
    for (int i = 0; i < count; ++i)
        w.pictureList().appendRow();
}

// One operation seen from both sides. compose gives the text that must equal text to the letter;
// run performs the operation and must return noErr; expect looks at the windows afterwards. before
// prepares the windows ahead of run, mostly by putting them in the opposite state, so that expect
// can hold only if the script did its work.
struct OperationCase {
    const char* name;
    std::function<QString()> compose;
    const char* text;
    std::function<OSErr()> run;
    std::function<void(Windows&)> expect;
    // Does nothing by default, so a case may leave it out. An empty std::function would throw when
    // the walk calls it.
    std::function<void(Windows&)> before = [](Windows&) {};
};

// Builds the whole table, while nothing in it runs until the test calls it. Popup indexes come in
// counted from 0 and go into the script counted from 1, after being cut to 16 bits: 2 becomes menu
// item 3, and 65537, which is 65536 + 1, is taken as 1 and becomes menu item 2. Data rows are
// already counted from 1 and pass unchanged.
std::vector<OperationCase> operationCases()
{
    return {
        { "SetTextField",
            [] {
                // The composer takes the scope first and then the control; the operation itself
                // takes the control first and then the window. All the cases keep these two
                // orders.
                return SetTextFieldScript(
                    kMain, QStringLiteral("imainwap_findeditfield"), QStringLiteral("boats.jpg"));
            },
            "tell window \"Main\"\n"
            "set contents of text field \"imainwap_findeditfield\" to \"boats.jpg\"\n"
            "end tell",
            [] {
                return SetTextField(QStringLiteral("imainwap_findeditfield"), kMainName,
                    QStringLiteral("boats.jpg"));
            },
            [](Windows& w) {
                EXPECT_EQ(field(w, { "imainwap_findeditfield" }).contents(), "boats.jpg");
            } },
        // A name that closes its quotes and adds a statement stays one text.
        { "SetTextField with a name that tries to close its quotes",
            [] {
                // In the composed text the quote becomes \", the newline the two characters \n and
                // the backslash a pair, so the whole name stays on one line inside one pair of
                // quotes.
                return SetTextFieldScript(
                    kMain, QStringLiteral("imainwap_findeditfield"), kHostileName);
            },
            "tell window \"Main\"\n"
            "set contents of text field \"imainwap_findeditfield\" to \"a\\\"\\nset bounds of "
            "button "
            "\\\"Trigger4-EmbedPic\\\" to {0, 0, 9, 9}\\n\\\\\"\n"
            "end tell",
            [] {
                return SetTextField(
                    QStringLiteral("imainwap_findeditfield"), kMainName, kHostileName);
            },
            [](Windows& w) {
                // The script side undoes the escaping, so the field holds the name as it was
                // given, with its real newline and single backslash.
                EXPECT_EQ(field(w, { "imainwap_findeditfield" }).contents(), kHostileName);
                // The button still has its first width of 20; had the statement inside the name
                // run, it would be 9.
                EXPECT_EQ(w.find({ "Trigger4-EmbedPic" })->bounds().width(), 20);
            } },
        { "SetTextFieldInBoxText",
            [] {
                // The box operation has no composer of its own: the same one is called with a
                // scope that names a box.
                return SetTextFieldScript(
                    kPlacard, QStringLiteral("LEFTPLACARD_NAMEEDIT"), QStringLiteral("a.tif"));
            },
            "tell window \"Main\"\n"
            "tell box \"LEFTPLACARD\"\n"
            "set contents of text field \"LEFTPLACARD_NAMEEDIT\" to \"a.tif\"\n"
            "end tell\n"
            "end tell",
            [] {
                return SetTextFieldInBoxText(QStringLiteral("LEFTPLACARD_NAMEEDIT"), kMainName,
                    kBox, QStringLiteral("a.tif"));
            },
            [](Windows& w) {
                EXPECT_EQ(field(w, { "LEFTPLACARD", "LEFTPLACARD_NAMEEDIT" }).contents(), "a.tif");
            } },
        { "SetCheckButtonState, state 2 writes 1",
            [] {
                // The state is taken as on or off, not as a number to pass on: 2 is written as 1,
                // and 0 below stays 0.
                return SetCheckButtonStateScript(
                    kMain, QStringLiteral("imainwap_showduplicateentries"), 2);
            },
            "tell window \"Main\"\n"
            "set state of button \"imainwap_showduplicateentries\" to 1\n"
            "end tell",
            [] {
                return SetCheckButtonState(
                    QStringLiteral("imainwap_showduplicateentries"), kMainName, 2);
            },
            [](Windows& w) {
                EXPECT_EQ(button(w, { "imainwap_showduplicateentries" }).state(), 1);
            } },
        { "SetCheckButtonInBoxState, state 0",
            [] {
                return SetCheckButtonStateScript(
                    kPlacard, QStringLiteral("LEFTPLACARD_ALLOWRENAMINGBUTTON"), 0);
            },
            "tell window \"Main\"\n"
            "tell box \"LEFTPLACARD\"\n"
            "set state of button \"LEFTPLACARD_ALLOWRENAMINGBUTTON\" to 0\n"
            "end tell\n"
            "end tell",
            [] {
                return SetCheckButtonInBoxState(
                    QStringLiteral("LEFTPLACARD_ALLOWRENAMINGBUTTON"), kMainName, kBox, 0);
            },
            [](Windows& w) {
                EXPECT_EQ(
                    button(w, { "LEFTPLACARD", "LEFTPLACARD_ALLOWRENAMINGBUTTON" }).state(), 0);
            },
            [](Windows& w) {
                // Switched on beforehand, so that the 0 found afterwards is the script's doing.
                button(w, { "LEFTPLACARD", "LEFTPLACARD_ALLOWRENAMINGBUTTON" }).setState(1);
            } },
        { "Hide1Control",
            [] { return Hide1ControlScript(kMain, QStringLiteral("imainwap_findbutton")); },
            "tell window \"Main\"\n"
            "set visible of control \"imainwap_findbutton\" to false\n"
            "end tell",
            [] { return Hide1Control(QStringLiteral("imainwap_findbutton"), kMainName); },
            [](Windows& w) { EXPECT_FALSE(w.find({ "imainwap_findbutton" })->isVisible()); } },
        { "Hide1ControlInBox",
            [] { return Hide1ControlScript(kPlacard, QStringLiteral("LEFTPLACARD_NAMEEDIT")); },
            "tell window \"Main\"\n"
            "tell box \"LEFTPLACARD\"\n"
            "set visible of control \"LEFTPLACARD_NAMEEDIT\" to false\n"
            "end tell\n"
            "end tell",
            [] {
                return Hide1ControlInBox(QStringLiteral("LEFTPLACARD_NAMEEDIT"), kMainName, kBox);
            },
            [](Windows& w) {
                // Looked up with find and not as a text field, since the script speaks of a
                // "control" and hiding works on any kind.
                EXPECT_FALSE(w.find({ "LEFTPLACARD", "LEFTPLACARD_NAMEEDIT" })->isVisible());
            } },
        { "Enable1Control",
            [] {
                // Enabling also shows: the script sets visible before enabled, so a caller need
                // not show a hidden control first.
                return Enable1ControlScript(kMain, QStringLiteral("MAINWAP_ITEM_findrelinkbutton"));
            },
            "tell window \"Main\"\n"
            "set visible of control \"MAINWAP_ITEM_findrelinkbutton\" to true\n"
            "set enabled of control \"MAINWAP_ITEM_findrelinkbutton\" to true\n"
            "end tell",
            [] {
                return Enable1Control(QStringLiteral("MAINWAP_ITEM_findrelinkbutton"), kMainName);
            },
            [](Windows& w) {
                // The control was hidden beforehand, so this is the check that needs the script's
                // first statement; the case in the box below disables its control beforehand and
                // so needs the second.
                EXPECT_TRUE(w.find({ "MAINWAP_ITEM_findrelinkbutton" })->isVisible());
                EXPECT_TRUE(w.find({ "MAINWAP_ITEM_findrelinkbutton" })->isEnabled());
            },
            [](Windows& w) { w.find({ "MAINWAP_ITEM_findrelinkbutton" })->setVisible(false); } },
        { "Enable1ControlInBox",
            [] { return Enable1ControlScript(kPlacard, QStringLiteral("LEFTPLACARD_PATHPOPUP")); },
            "tell window \"Main\"\n"
            "tell box \"LEFTPLACARD\"\n"
            "set visible of control \"LEFTPLACARD_PATHPOPUP\" to true\n"
            "set enabled of control \"LEFTPLACARD_PATHPOPUP\" to true\n"
            "end tell\n"
            "end tell",
            [] {
                return Enable1ControlInBox(
                    QStringLiteral("LEFTPLACARD_PATHPOPUP"), kMainName, kBox);
            },
            [](Windows& w) {
                EXPECT_TRUE(w.find({ "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP" })->isEnabled());
            },
            [](Windows& w) {
                // Disabled but not hidden, the other half of what enabling has to undo.
                w.find({ "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP" })->setEnabled(false);
            } },
        { "Disable1Control",
            [] { return Disable1ControlScript(kMain, QStringLiteral("imainwap_findbutton")); },
            "tell window \"Main\"\n"
            "set visible of control \"imainwap_findbutton\" to true\n"
            "set enabled of control \"imainwap_findbutton\" to false\n"
            "end tell",
            [] { return Disable1Control(QStringLiteral("imainwap_findbutton"), kMainName); },
            [](Windows& w) {
                // Disabling is not hiding: the script sets visible to true as well, so a control
                // that was hidden comes back greyed.
                EXPECT_TRUE(w.find({ "imainwap_findbutton" })->isVisible());
                EXPECT_FALSE(w.find({ "imainwap_findbutton" })->isEnabled());
            } },
        { "Disable1ControlInBox",
            [] { return Disable1ControlScript(kPlacard, QStringLiteral("LEFTPLACARD_PATHPOPUP")); },
            "tell window \"Main\"\n"
            "tell box \"LEFTPLACARD\"\n"
            "set visible of control \"LEFTPLACARD_PATHPOPUP\" to true\n"
            "set enabled of control \"LEFTPLACARD_PATHPOPUP\" to false\n"
            "end tell\n"
            "end tell",
            [] {
                return Disable1ControlInBox(
                    QStringLiteral("LEFTPLACARD_PATHPOPUP"), kMainName, kBox);
            },
            [](Windows& w) {
                EXPECT_FALSE(w.find({ "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP" })->isEnabled());
            } },
        { "HideProgressIndicator",
            [] {
                // Takes the window's name where the other composers take a scope, so there is no
                // form for a box. The script must also say "progress indicator" and not "control".
                return HideProgressIndicatorScript(
                    kMainName, QStringLiteral("imainwap_findchasingarrows"));
            },
            "tell window \"Main\"\n"
            "set visible of progress indicator \"imainwap_findchasingarrows\" to false\n"
            "end tell",
            [] {
                return HideProgressIndicator(
                    QStringLiteral("imainwap_findchasingarrows"), kMainName);
            },
            [](Windows& w) {
                // It was made visible beforehand, so false here comes from the script.
                EXPECT_FALSE(indicator(w, "imainwap_findchasingarrows").isVisible());
            },
            [](Windows& w) { indicator(w, "imainwap_findchasingarrows").setVisible(true); } },
        { "EnableProgressIndicator",
            [] {
                return EnableProgressIndicatorScript(
                    kMainName, QStringLiteral("imainwap_findchasingarrows"));
            },
            "tell window \"Main\"\n"
            "set visible of progress indicator \"imainwap_findchasingarrows\" to true\n"
            "set enabled of progress indicator \"imainwap_findchasingarrows\" to true\n"
            "end tell",
            [] {
                return EnableProgressIndicator(
                    QStringLiteral("imainwap_findchasingarrows"), kMainName);
            },
            [](Windows& w) {
                EXPECT_TRUE(indicator(w, "imainwap_findchasingarrows").isVisible());
                // Only the enabled flag was cleared beforehand, which makes this the check that
                // shows the second statement ran.
                EXPECT_TRUE(indicator(w, "imainwap_findchasingarrows").isEnabled());
            },
            [](Windows& w) { indicator(w, "imainwap_findchasingarrows").setEnabled(false); } },
        { "MyEmptyPopUp", [] { return MyEmptyPopUpScript(kMain, kVolumes); },
            "tell window \"Main\"\n"
            "delete every menu item of menu of popup button \"imainwap_findvolumespopup\"\n"
            "end tell",
            [] { return MyEmptyPopUp(kVolumes, kMainName); },
            [](Windows& w) { EXPECT_EQ(popUp(w, { kVolumes }).itemCount(), 0); } },
        { "MyEmptyPopUpInBox",
            [] { return MyEmptyPopUpScript(kPlacard, QStringLiteral("LEFTPLACARD_PATHPOPUP")); },
            "tell window \"Main\"\n"
            "tell box \"LEFTPLACARD\"\n"
            "delete every menu item of menu of popup button \"LEFTPLACARD_PATHPOPUP\"\n"
            "end tell\n"
            "end tell",
            [] {
                return MyEmptyPopUpInBox(QStringLiteral("LEFTPLACARD_PATHPOPUP"), kMainName, kBox);
            },
            [](Windows& w) {
                EXPECT_EQ(popUp(w, { "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP" }).itemCount(), 0);
            },
            [](Windows& w) {
                // This popup starts without items, so one is put in; otherwise the count of 0
                // would hold even if the script had deleted nothing.
                popUp(w, { "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP" })
                    .insertItem(0, "photo.tif", true);
            } },
        { "DisableAllPopUpInBoxRows",
            [] {
                // The script reaches the items as "menu item of popup button", without the "of
                // menu" that the scripts for deleting and adding use. The text is compared to the
                // letter, so the two forms must not be made alike here alone.
                return DisableAllPopUpInBoxRowsScript(
                    kPlacard, QStringLiteral("LEFTPLACARD_DIMENSIONSPOPUP"));
            },
            "tell window \"Main\"\n"
            "tell box \"LEFTPLACARD\"\n"
            "set enabled of every menu item of popup button \"LEFTPLACARD_DIMENSIONSPOPUP\" to "
            "false\n"
            "end tell\n"
            "end tell",
            [] {
                return DisableAllPopUpInBoxRows(
                    QStringLiteral("LEFTPLACARD_DIMENSIONSPOPUP"), kMainName, kBox);
            },
            [](Windows& w) {
                for (const osa::MenuItem& item :
                    popUp(w, { "LEFTPLACARD", "LEFTPLACARD_DIMENSIONSPOPUP" }).items())
                    EXPECT_FALSE(item.enabled) << qPrintable(item.title);
            } },
        { "AddRowToPopUpWithText at the end",
            [] {
                // The last argument chooses the place: false composes "at the end", true "at the
                // beginning", as the next case shows. A new item is enabled from the start.
                return AddRowToPopUpWithTextScript(
                    kMain, kVolumes, QStringLiteral("Backup"), false);
            },
            "tell window \"Main\"\n"
            "make new menu item at the end of menu items of menu of popup button "
            "\"imainwap_findvolumespopup\" with properties {title:\"Backup\", enabled:true}\n"
            "end tell",
            [] {
                return AddRowToPopUpWithText(kVolumes, kMainName, QStringLiteral("Backup"), false);
            },
            [](Windows& w) {
                // "All" is there from the start and must stay in front of the added row.
                EXPECT_EQ(titles(popUp(w, { kVolumes })), QStringList({ "All", "Backup" }));
            } },
        { "AddRowToPopUpInBoxWithText at the beginning",
            [] {
                return AddRowToPopUpWithTextScript(kPlacard,
                    QStringLiteral("LEFTPLACARD_PATHPOPUP"), QStringLiteral("Disk"), true);
            },
            "tell window \"Main\"\n"
            "tell box \"LEFTPLACARD\"\n"
            "make new menu item at the beginning of menu items of menu of popup button "
            "\"LEFTPLACARD_PATHPOPUP\" with properties {title:\"Disk\", enabled:true}\n"
            "end tell\n"
            "end tell",
            [] {
                return AddRowToPopUpInBoxWithText(QStringLiteral("LEFTPLACARD_PATHPOPUP"),
                    kMainName, kBox, QStringLiteral("Disk"), true);
            },
            [](Windows& w) {
                EXPECT_EQ(titles(popUp(w, { "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP" })),
                    QStringList({ "Disk", "photo.tif" }));
            },
            [](Windows& w) {
                // One item is needed beforehand to tell the two places apart: in an empty menu a
                // row added at the beginning and one added at the end look the same.
                popUp(w, { "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP" })
                    .insertItem(0, "photo.tif", true);
            } },
        { "AddSeparatorRow", [] { return AddSeparatorRowScript(kMainName, kVolumes); },
            "tell window \"Main\"\n"
            "set theMenu to popup button \"imainwap_findvolumespopup\"\n"
            "call method \"createSeparatorItem:\" of class \"KestrinClass\" with parameters "
            "{theMenu}\n"
            "end tell",
            [] { return AddSeparatorRow(kVolumes, kMainName); },
            [](Windows& w) {
                // A separator is not made with "make new menu item" but by a method call that is
                // handed the popup button. It lands after the items already there, here after
                // "All".
                EXPECT_EQ(titles(popUp(w, { kVolumes })), QStringList({ "All", "-" }));
            } },
        { "SetPopUpRowEnabled, index 1 is item 2",
            [] {
                // Index 1 counted from 0 is "menu item 2" in the script, and items() counts from 0
                // again, so the row to look at is items[1].
                return SetPopUpRowEnabledScript(
                    kMainName, QStringLiteral("MAINWAP_ITEM_LINKPOPDOWNBUTTON"), 1, false);
            },
            "tell window \"Main\"\n"
            "set enabled of menu item 2 of menu of popup button \"MAINWAP_ITEM_LINKPOPDOWNBUTTON\" "
            "to false\n"
            "end tell",
            [] {
                return SetPopUpRowEnabled(
                    QStringLiteral("MAINWAP_ITEM_LINKPOPDOWNBUTTON"), kMainName, 1, false);
            },
            [](Windows& w) {
                const auto& items = popUp(w, { "MAINWAP_ITEM_LINKPOPDOWNBUTTON" }).items();
                // The neighbour is checked too: an index that was not raised by one would have
                // disabled this row instead.
                EXPECT_TRUE(items[0].enabled);
                EXPECT_FALSE(items[1].enabled);
            } },
        { "SetPopUpSelection, index 2 is item 3",
            [] { return SetPopUpSelectionScript(kMain, kCustomPopUp, 2); },
            "tell window \"Main\"\n"
            "set current menu item of popup button \"MAINWAP_ITEM_optionscustomcolumnpopup\" to "
            "menu item 3 "
            "of menu of popup button \"MAINWAP_ITEM_optionscustomcolumnpopup\"\n"
            "end tell",
            [] { return SetPopUpSelection(kCustomPopUp, kMainName, 2); },
            [](Windows& w) { EXPECT_EQ(popUp(w, { kCustomPopUp }).currentItem(), 3); } },
        { "SetPopUpSelection, index taken as 16 bits",
            [] { return SetPopUpSelectionScript(kMain, kCustomPopUp, 65537); },
            "tell window \"Main\"\n"
            "set current menu item of popup button \"MAINWAP_ITEM_optionscustomcolumnpopup\" to "
            "menu item 2 "
            "of menu of popup button \"MAINWAP_ITEM_optionscustomcolumnpopup\"\n"
            "end tell",
            [] { return SetPopUpSelection(kCustomPopUp, kMainName, 65537); },
            [](Windows& w) { EXPECT_EQ(popUp(w, { kCustomPopUp }).currentItem(), 2); } },
        { "SetPopUpInBoxSelection, index -1 is item 0",
            [] {
                // -1 + 1 gives 0, and the script is composed and run with it like any other
                // number. As menu items count from 1, item 0 is none of them, and the operation
                // still returns noErr.
                return SetPopUpSelectionScript(
                    kPlacard, QStringLiteral("LEFTPLACARD_DIMENSIONSPOPUP"), -1);
            },
            "tell window \"Main\"\n"
            "tell box \"LEFTPLACARD\"\n"
            "set current menu item of popup button \"LEFTPLACARD_DIMENSIONSPOPUP\" to menu item 0 "
            "of menu of popup button \"LEFTPLACARD_DIMENSIONSPOPUP\"\n"
            "end tell\n"
            "end tell",
            [] {
                return SetPopUpInBoxSelection(
                    QStringLiteral("LEFTPLACARD_DIMENSIONSPOPUP"), kMainName, kBox, -1);
            },
            [](Windows& w) {
                EXPECT_EQ(
                    popUp(w, { "LEFTPLACARD", "LEFTPLACARD_DIMENSIONSPOPUP" }).currentItem(), 0);
            } },
        { "SetListColumnHeaderTitle",
            [] {
                // The column counts from 1 and goes into the script unchanged, so column 7 is
                // columns()[6] on the window's side. The "update" line at the end is part of the
                // exact text.
                return SetListColumnHeaderTitleScript(
                    kMainName, kList, 7, QStringLiteral("Eff. Resolution"));
            },
            "tell window \"Main\"\n"
            "set title of header cell of table column 7 of table view \"imainwap_list\" of scroll "
            "view "
            "\"imainwap_list\" to \"Eff. Resolution\"\n"
            "update\n"
            "end tell",
            [] {
                return SetListColumnHeaderTitle(
                    kList, kMainName, 7, QStringLiteral("Eff. Resolution"));
            },
            [](Windows& w) { EXPECT_EQ(w.pictureList().columns()[6].title, "Eff. Resolution"); } },
        { "DeleteAllListRows", [] { return DeleteAllListRowsScript(kMainName, kList); },
            "tell window \"Main\"\n"
            "delete every data row of data source of table view \"imainwap_list\" of scroll view "
            "\"imainwap_list\"\n"
            "end tell",
            [] { return DeleteAllListRows(kList, kMainName); },
            [](Windows& w) { EXPECT_EQ(w.pictureList().rowCount(), 0); },
            [](Windows& w) { addRows(w, 3); } },
        { "AddListRow", [] { return AddListRowScript(kMainName, kList); },
            "tell window \"Main\"\n"
            "make new data row at end of data rows of data source of table view \"imainwap_list\" "
            "of scroll "
            "view \"imainwap_list\"\n"
            "end tell",
            [] { return AddListRow(kList, kMainName); },
            [](Windows& w) { EXPECT_EQ(w.pictureList().rowCount(), 3); },
            [](Windows& w) { addRows(w, 2); } },
        { "SetListRowText",
            [] {
                // The row's texts are handed over as a QuotedList, already quoted one by one, so
                // that a comma or quote in a file name cannot split a cell. Row 3 of the script is
                // row(2) of the list, and three rows have to exist for it.
                return SetListRowTextScript(kMainName, kList, 3,
                    QuotedList({ QStringLiteral("1"), QStringLiteral("boats.jpg"),
                        QStringLiteral("OK") }));
            },
            "tell window \"Main\"\n"
            "set contents of data row 3 of data source of table view \"imainwap_list\" of scroll "
            "view "
            "\"imainwap_list\" to {\"1\", \"boats.jpg\", \"OK\"}\n"
            "end tell",
            [] {
                return SetListRowText(kList, kMainName, 3,
                    QuotedList({ QStringLiteral("1"), QStringLiteral("boats.jpg"),
                        QStringLiteral("OK") }));
            },
            [](Windows& w) {
                // Only the first three cells are compared: a row has more columns than the three
                // texts given.
                EXPECT_EQ(w.pictureList().row(2).cells.mid(0, 3),
                    QStringList({ "1", "boats.jpg", "OK" }));
            },
            [](Windows& w) { addRows(w, 3); } },
        { "SetListRowColumnText",
            [] {
                // The cell is chosen by the column's name and the row by its number from 1, so
                // "data row 2" is row(1). The column "custom" is the seventh, at position 6;
                // value(6) would give an empty string, and not stop the program, if the row were
                // shorter.
                return SetListRowColumnTextScript(
                    kMainName, kList, 2, QStringLiteral("custom"), QStringLiteral("720 x 360"));
            },
            "tell window \"Main\"\n"
            "set contents of data cell \"custom\" of data row 2 of data source of table view "
            "\"imainwap_list\" of scroll view \"imainwap_list\" to \"720 x 360\"\n"
            "end tell",
            [] {
                return SetListRowColumnText(
                    kList, kMainName, 2, QStringLiteral("custom"), QStringLiteral("720 x 360"));
            },
            [](Windows& w) { EXPECT_EQ(w.pictureList().row(1).cells.value(6), "720 x 360"); },
            [](Windows& w) { addRows(w, 2); } },
        { "ScrollListToRow", [] { return ScrollListToRowScript(kMainName, kList, 41); },
            "tell window \"Main\"\n"
            "set theTable to table view \"imainwap_list\" of scroll view \"imainwap_list\"\n"
            "call method \"scrollRowToVisible:\" of object theTable with parameter 41\n"
            "end tell",
            [] { return ScrollListToRow(kList, kMainName, 41); },
            [](Windows& w) { EXPECT_EQ(w.pictureList().scrolledRow(), 41); },
            [](Windows& w) { addRows(w, 50); } },
        { "DeselectListRows", [] { return DeselectListRowsScript(kMainName, kList); },
            "tell window \"Main\"\n"
            "set selected rows of table view \"imainwap_list\" of scroll view \"imainwap_list\" to "
            "{}\n"
            "end tell",
            [] { return DeselectListRows(kList, kMainName); },
            [](Windows& w) { EXPECT_TRUE(w.pictureList().selection().empty()); },
            [](Windows& w) {
                addRows(w, 4);
                // Two rows are selected first, so that the empty selection afterwards is a change.
                w.pictureList().select({ 1, 3 }, false);
            } },
        { "SetListSelection", [] { return SetListSelectionScript(kMainName, kList, 5); },
            "tell window \"Main\"\n"
            "set selected row of table view \"imainwap_list\" of scroll view \"imainwap_list\" to "
            "5\n"
            "end tell",
            [] { return SetListSelection(kList, kMainName, 5); },
            [](Windows& w) { EXPECT_EQ(w.pictureList().selection(), std::vector<int>({ 4 })); },
            [](Windows& w) {
                addRows(w, 9);
                // Another row is selected first, to show that the script replaces the selection.
                // "selected row" counts from 1 and selection() from 0, so 5 has to leave row 4
                // alone.
                w.pictureList().select({ 1 }, false);
            } },
        // The length is the count: row 4 with a count of 1 adds row 4 alone.
        { "SetListMultiSelectExtending",
            [] { return SetListMultiSelectExtendingScript(kMainName, kList, 4, 1); },
            "set theTable to table view \"imainwap_list\" of scroll view \"imainwap_list\" of "
            "window \"Main\"\n"
            "set tIndexLocation to 4\n"
            "set tIndexLength to 1\n"
            "set myRange to {tIndexLocation, tIndexLength}\n"
            "set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class \"NSIndexSet\" "
            "with "
            "parameter myRange\n"
            "call method \"selectRowIndexes:byExtendingSelection:\" of theTable with parameters "
            "{myIndexSet, true}",
            [] { return SetListMultiSelectExtending(kList, kMainName, 4, 1); },
            [](Windows& w) {
                // The index set counts from 0, so 4 is row 4 here, while SetListSelection reaches
                // the same row with 5. Row 1, selected beforehand, stays because the second
                // parameter of the call is true. A caller that mixes up the two ways of counting
                // is off by one row.
                EXPECT_EQ(w.pictureList().selection(), std::vector<int>({ 1, 4 }));
            },
            [](Windows& w) {
                addRows(w, 12);
                w.pictureList().select({ 1 }, false);
            } },
        { "EnableProgressBar", [] { return EnableProgressBarScript(); },
            "tell window \"Main\"\n"
            "set visible of text field \"imainwap_picturecountandselectedstatic\" to false\n"
            "set visible of progress indicator \"iprogressbar\" to true\n"
            "end tell",
            [] { return EnableProgressBar(); },
            [](Windows& w) {
                // The count text and the bar take turns: showing the one hides the other, and
                // HideProgressBar turns both back.
                EXPECT_FALSE(w.find({ "imainwap_picturecountandselectedstatic" })->isVisible());
                EXPECT_TRUE(indicator(w, "iprogressbar").isVisible());
            } },
        { "HideProgressBar", [] { return HideProgressBarScript(); },
            "tell window \"Main\"\n"
            "set visible of text field \"imainwap_picturecountandselectedstatic\" to true\n"
            "set visible of progress indicator \"iprogressbar\" to false\n"
            "update\n"
            "end tell",
            [] { return HideProgressBar(); },
            [](Windows& w) {
                EXPECT_TRUE(w.find({ "imainwap_picturecountandselectedstatic" })->isVisible());
                EXPECT_FALSE(indicator(w, "iprogressbar").isVisible());
            },
            [](Windows& w) {
                // Sets up by hand what EnableProgressBar leaves behind, so the case depends on no
                // other operation.
                w.find({ "imainwap_picturecountandselectedstatic" })->setVisible(false);
                indicator(w, "iprogressbar").setVisible(true);
            } },
        { "UpdateProgressBar shows current + 1", [] { return UpdateProgressBarScript(20, 6); },
            "tell window \"Main\"\n"
            "set minimum value of progress indicator \"iprogressbar\" to 0\n"
            "set maximum value of progress indicator \"iprogressbar\" to 20\n"
            "set contents of progress indicator \"iprogressbar\" to 7\n"
            "update\n"
            "end tell",
            [] { return OSErr(UpdateProgressBar(20, 6) ? 1 : 0); },
            [](Windows& w) {
                // The minimum was set to 5 beforehand, so 0 shows that the script wrote it. The
                // bar shows the record being worked on, counted from 1: current 6 is shown as 7 of
                // 20. The operation answers whether the user cancelled and not an error, so run
                // turns that into 0 for "not cancelled" to fit the walk's check for noErr.
                EXPECT_EQ(indicator(w, "iprogressbar").minimum(), 0);
                EXPECT_EQ(indicator(w, "iprogressbar").maximum(), 20);
                EXPECT_EQ(indicator(w, "iprogressbar").value(), 7);
            },
            [](Windows& w) { indicator(w, "iprogressbar").setMinimum(5); } },
        { "ExpandTriggerButton",
            [] { return ExpandTriggerButtonScript(QStringLiteral("Trigger1-Relink")); },
            "tell window \"Main\"\n"
            "set a to bounds of button \"Trigger1-Relink\"\n"
            "set item 3 of a to (item 3 of a) + 1\n"
            "set bounds of button \"Trigger1-Relink\" to a\n"
            "end tell",
            [] { return ExpandTriggerButton(QStringLiteral("Trigger1-Relink")); },
            [](Windows& w) { EXPECT_EQ(w.find({ "Trigger1-Relink" })->bounds().width(), 21); } },
        { "ContractTriggerButton",
            [] { return ContractTriggerButtonScript(QStringLiteral("Trigger7-Suppress")); },
            "tell window \"Main\"\n"
            "set a to bounds of button \"Trigger7-Suppress\"\n"
            "set item 3 of a to (item 3 of a) - 1\n"
            "set bounds of button \"Trigger7-Suppress\" to a\n"
            "end tell",
            [] { return ContractTriggerButton(QStringLiteral("Trigger7-Suppress")); },
            [](Windows& w) { EXPECT_EQ(w.find({ "Trigger7-Suppress" })->bounds().width(), 19); } },
    };
}

// Walks the table. For each case the text is composed and compared first, before any window
// exists, since composing needs none. Then before, run and expect follow in that order on the
// case's own windows. The checks are EXPECTs, so a case that fails does not keep the later ones
// from running.
TEST(WindowOperations, EachComposesItsExactTextAndMakesItsChange)
{
    // Every composed text is also written to this file, emptied at each run, so that the scripts
    // can be read or tried as a whole.
    QFile sample(testsupport::samplesFolder() + QStringLiteral("/orvella31-scripts.txt"));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const OperationCase& c : operationCases()) {
        SCOPED_TRACE(c.name);
        const QString text = c.compose();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        // The name goes in as a "--" line, which AppleScript reads as a comment. The text written
        // is the one composed, not the one expected, even where the two differ.
        sample.write("-- " + QByteArray(c.name) + "\n" + text.toUtf8() + "\n\n");
        // Fresh windows for each case, so no case sees the changes of the one before. They have to
        // exist before run, since a script without a window to talk to fails.
        ScriptSideTestWindows windows;
        c.before(windows);
        EXPECT_EQ(c.run(), noErr);
        c.expect(windows);
    }
}

// A script that cannot run changes nothing and says why; the operations never stop at a
// length: a long text arrives whole.
TEST(WindowOperations, FailuresChangeNothingAndLongTextsArriveWhole)
{
    ScriptSideTestWindows windows;
    auto& find = field(windows, { "imainwap_findeditfield" });
    find.setContents(QStringLiteral("before"));
    // The window exists but has no such field; the next call names a field that exists in a window
    // that does not. Both must return an error.
    EXPECT_NE(SetTextField(QStringLiteral("no such field"), kMainName, QStringLiteral("x")), noErr);
    EXPECT_NE(SetTextField(QStringLiteral("imainwap_findeditfield"), QStringLiteral("Other"),
                  QStringLiteral("x")),
        noErr);
    // Neither failure may fall back on the field that does exist.
    EXPECT_EQ(find.contents(), "before");

    // 600 letters and five more characters, well past the 255 bytes of a Pascal string. The
    // accented letter near the end shows that the tail arrives, and that it is not damaged on the
    // way.
    const QString longText = QString(600, QLatin1Char('n')) + QStringLiteral("\u00e9.tif");
    EXPECT_EQ(SetTextField(QStringLiteral("imainwap_findeditfield"), kMainName, longText), noErr);
    EXPECT_EQ(find.contents(), longText);
}

TEST(WindowOperations, UpdateProgressBarAnswersTheCancelKeysWhateverTheScriptDid)
{
    InstallUserCancelMonitor(QCoreApplication::instance());
    // Delivers what earlier tests left in the event queue; the call after it then takes up any
    // press seen so far. Without both, the first answer below could come from an old key press.
    QCoreApplication::processEvents();
    CheckEventQueueForUserCancel(); // no press left from before
    QObject target;
    // The queue owns the event from here on, so it must be made with new and not deleted. The
    // target has to live until the event is delivered.
    QCoreApplication::postEvent(
        &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // The script fails as there is no window, yet the key press is still looked for and answered.
    // A walk can therefore be stopped even when its bar cannot be drawn.
    EXPECT_TRUE(UpdateProgressBar(10, 1)) << "no window at all: the script failed";
    {
        ScriptSideTestWindows windows;
        EnableProgressBar(); // as each walk starts: the bar is scripted at its first update
        // The press was used up by the call before: one press cancels once.
        EXPECT_FALSE(UpdateProgressBar(10, 1));
        // Record 1 is shown as 2. The arguments are those of the failed call, so without
        // EnableProgressBar the step could count as already shown.
        EXPECT_EQ(indicator(windows, "iprogressbar").value(), 2);
    }
}

// Each case is a text and the literal it must become. Quotes and backslashes get a backslash in
// front; newline, return and tab become \n, \r and \t, so a literal never spans two lines. "Disk\"
// shows why backslashes are doubled: a single one at the end would escape the closing quote. Curly
// quotes, accented letters, Japanese and an emoji pass unchanged, as none of them can end a
// literal.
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
    // No items still give a valid list, "{}", which is also how an empty selection is written.
    EXPECT_EQ(QuotedList({}).literal(), QStringLiteral("{}"));
    // Each item is quoted by itself before the list is joined, so the quote inside the first
    // cannot reach the comma or the second.
    EXPECT_EQ(QuotedList({ QStringLiteral("a\""), QStringLiteral("b") }).literal(),
        QStringLiteral("{\"a\\\"\", \"b\"}"));
}

// Every name of a script goes through the quoting, the window's and the box's too.
TEST(WindowScripts, NamesOfWindowsBoxesAndControlsAreQuoted)
{
    // Would close the window's block and open one for another window if it got out of its quotes.
    // It holds two newlines, which makes a leak easy to count.
    const QString hostile = QStringLiteral("x\"\nend tell\ntell window \"Relink");
    // The same text serves as window, box, field and contents, the four places where a text enters
    // this script.
    const QString script = SetTextFieldScript({ hostile, hostile }, hostile, hostile);
    // Five lines, two that open the blocks, one statement and two that close them, have four
    // newlines between them. Each place that let the text through raw would add two more.
    EXPECT_EQ(script.count(QLatin1Char('\n')), 4) << qPrintable(script);
    // All four places must hold the quoted form. The count of lines alone would not notice a name
    // that was dropped or changed.
    EXPECT_EQ(script.count(QuotedScriptText(hostile)), 4) << qPrintable(script);
}

} // namespace
} // namespace scriptapp
