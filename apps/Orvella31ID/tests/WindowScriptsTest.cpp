// The scripts the version 3.1 engine composes, run on "Main" and "Relink" as described: one
// row per form, reference and property (the window scripting operations, the fixed scripts,
// a trigger's firing, the button-status and information-panel scripts), each with the change
// it makes.
#include "apps/Orvella31ID/tests/Orvella31Windows.h"
#include "platform/osa/ClassRegistry.h"
#include "platform/osa/OSAComponent.h"
#include "platform/osa/ScriptRunner.h"
#include "platform/osa/ViewSpecifiers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvella31test;

namespace {

// Makes a script of one line per argument, with no line break at the end. String literals that
// stand side by side without a comma are one argument, so a long statement can be split in the
// source and still be one line: the five literals of SetListColumnHeaderTitle make a script of
// four lines. A comma too many or too few changes the script.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList all;
    for (const char* part : parts)
        all.append(QString::fromUtf8(part));
    return all.join(QLatin1Char('\n'));
}

using Windows = osa::WindowModel;

// For views directly in "Main". The result is dereferenced unasked, so the name must be one the
// window has.
osa::View& mainView(Windows& windows, const char* name)
{
    return *find(windows, QStringLiteral("Main"), { QString::fromUtf8(name) });
}

// The same for views in the box LEFTPLACARD, the ones a script reaches by a "tell box" inside its
// "tell window".
osa::View& placardView(Windows& windows, const char* name)
{
    return *find(windows, QStringLiteral("Main"),
        { QStringLiteral("LEFTPLACARD"), QString::fromUtf8(name) });
}

// An unchecked cast: the view passed must really be a pop-up button.
osa::PopUpButton& popUp(osa::View& view)
{
    return static_cast<osa::PopUpButton&>(view);
}

// Unchecked as well: for text fields only.
osa::TextField& field(osa::View& view)
{
    return static_cast<osa::TextField&>(view);
}

// A separator is listed as "-", so it keeps its place and the position in the list matches the
// item's number in the menu.
QStringList titles(const osa::PopUpButton& popUp)
{
    QStringList all;
    for (const osa::MenuItem& item : popUp.items())
        all.append(item.separator ? QStringLiteral("-") : item.title);
    return all;
}

// One character per item in menu order, separators included, 1 for enabled. The first character is
// the scripts' menu item 1: "110" means that of three items only the third is disabled.
QString enabledItems(const osa::PopUpButton& popUp)
{
    QString flags;
    for (const osa::MenuItem& item : popUp.items())
        flags += item.enabled ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

// Adds to the rows already there. As each case starts with freshly loaded windows and an empty
// list, the count given is also the number of rows the case has.
void addRows(Windows& windows, int count)
{
    for (int i = 0; i < count; ++i)
        pictureList(windows).appendRow();
}

// One case of the table. It needs no regard for the cases before or after it, because the test
// loads new windows for each.
struct Row {
    const char* what;
    QStringList scripts; // run one after the other, as the engine does
    // Brings the windows into a state the script has to change; null when the state they are
    // loaded in will do.
    std::function<void(Windows&)> before;
    // Called without a test for null, so every case must have one.
    std::function<void(Windows&)> expect;
};

// The scripts count rows, columns and menu items from 1, while the lists read in the checks count
// from 0: data row 2 is row(1), table column 7 is columns()[6]. A pop-up's current item is the
// exception, counted from 1 here too, with 0 for none.
std::vector<Row> rows()
{
    return {
        { "SetTextField",
            { lines({ "tell window \"Main\"",
                "set contents of text field \"imainwap_findeditfield\" to \"boats.jpg\"",
                "end tell" }) },
            nullptr,
            [](Windows& w) {
                EXPECT_EQ(field(mainView(w, "imainwap_findeditfield")).contents(), "boats.jpg");
            } },
        { "SetTextFieldInBoxText",
            { lines({ "tell window \"Main\"", "tell box \"LEFTPLACARD\"",
                "set contents of text field \"LEFTPLACARD_PAGE\" to \"3\"", "end tell",
                "end tell" }) },
            nullptr,
            [](Windows& w) {
                EXPECT_EQ(field(placardView(w, "LEFTPLACARD_PAGE")).contents(), "3");
            } },
        { "SetCheckButtonState",
            { lines({ "tell window \"Main\"",
                "set state of button \"imainwap_showmasterpagepictures\" to 1", "end tell" }) },
            nullptr,
            [](Windows& w) {
                EXPECT_EQ(static_cast<osa::Button&>(mainView(w, "imainwap_showmasterpagepictures"))
                              .state(),
                    1);
            } },
        { "SetCheckButtonInBoxState",
            { lines({ "tell window \"Main\"", "tell box \"LEFTPLACARD\"",
                "set state of button \"LEFTPLACARD_ALLOWRENAMINGBUTTON\" to 0", "end tell",
                "end tell" }) },
            [](Windows& w) {
                // Switched on first, so that the 0 expected below can only come from the script.
                static_cast<osa::Button&>(placardView(w, "LEFTPLACARD_ALLOWRENAMINGBUTTON"))
                    .setState(1);
            },
            [](Windows& w) {
                EXPECT_EQ(
                    static_cast<osa::Button&>(placardView(w, "LEFTPLACARD_ALLOWRENAMINGBUTTON"))
                        .state(),
                    0);
            } },
        { "Hide1Control (a progress indicator as a control)",
            { lines({ "tell window \"Main\"",
                "set visible of control \"imainwap_findchasingarrows\" to false", "end tell" }) },
            nullptr,
            [](Windows& w) {
                EXPECT_FALSE(mainView(w, "imainwap_findchasingarrows").isVisible());
            } },
        { "Hide1ControlInBox",
            { lines({ "tell window \"Main\"", "tell box \"LEFTPLACARD\"",
                "set visible of control \"LEFTPLACARD_NAMEEDIT\" to false", "end tell",
                "end tell" }) },
            nullptr,
            [](Windows& w) { EXPECT_FALSE(placardView(w, "LEFTPLACARD_NAMEEDIT").isVisible()); } },
        { "Enable1Control",
            { lines({ "tell window \"Main\"",
                "set visible of control \"MAINWAP_ITEM_findrelinkbutton\" to true",
                "set enabled of control \"MAINWAP_ITEM_findrelinkbutton\" to true", "end tell" }) },
            nullptr,
            [](Windows& w) {
                // The engine's enabling also shows the control: the script sets visible and then
                // enabled, and both are checked.
                EXPECT_TRUE(mainView(w, "MAINWAP_ITEM_findrelinkbutton").isVisible());
                EXPECT_TRUE(mainView(w, "MAINWAP_ITEM_findrelinkbutton").isEnabled());
            } },
        { "Disable1ControlInBox",
            { lines({ "tell window \"Main\"", "tell box \"LEFTPLACARD\"",
                "set visible of control \"LEFTPLACARD_PATHPOPUP\" to true",
                "set enabled of control \"LEFTPLACARD_PATHPOPUP\" to false", "end tell",
                "end tell" }) },
            nullptr,
            [](Windows& w) { EXPECT_FALSE(placardView(w, "LEFTPLACARD_PATHPOPUP").isEnabled()); } },
        { "HideProgressIndicator",
            { lines({ "tell window \"Main\"",
                "set visible of progress indicator \"iprogressbar\" to false", "end tell" }) },
            [](Windows& w) { mainView(w, "iprogressbar").setVisible(true); },
            [](Windows& w) { EXPECT_FALSE(mainView(w, "iprogressbar").isVisible()); } },
        { "EnableProgressIndicator",
            { lines({ "tell window \"Main\"",
                "set visible of progress indicator \"imainwap_findchasingarrows\" to true",
                "set enabled of progress indicator \"imainwap_findchasingarrows\" to true",
                "end tell" }) },
            [](Windows& w) { mainView(w, "imainwap_findchasingarrows").setEnabled(false); },
            [](Windows& w) {
                EXPECT_TRUE(mainView(w, "imainwap_findchasingarrows").isEnabled());
            } },
        { "MyEmptyPopUp",
            { lines({ "tell window \"Main\"",
                "delete every menu item of menu of popup button \"imainwap_findvolumespopup\"",
                "end tell" }) },
            nullptr,
            [](Windows& w) {
                // Deleting every item must also drop the choice, as no item is left that could be
                // the current one; 0 stands for that.
                EXPECT_EQ(popUp(mainView(w, "imainwap_findvolumespopup")).itemCount(), 0);
                EXPECT_EQ(popUp(mainView(w, "imainwap_findvolumespopup")).currentItem(), 0);
            } },
        { "AddRowToPopUpWithText at the end, AddSeparatorRow",
            { lines({ "tell window \"Main\"",
                "make new menu item at the end of menu items of menu of popup button "
                "\"imainwap_findvolumespopup\" with properties {title:\"Macintosh HD\", "
                "enabled:true}",
                "set theMenu to popup button \"imainwap_findvolumespopup\"",
                "call method \"createSeparatorItem:\" of class \"KestrinClass\" with parameters "
                "{theMenu}",
                "end tell" }) },
            nullptr,
            [](Windows& w) {
                // "All" comes from the window's description. The new item goes after it, and the
                // separator, added by the class method that the test registers, goes last.
                EXPECT_EQ(titles(popUp(mainView(w, "imainwap_findvolumespopup"))),
                    QStringList({ "All", "Macintosh HD", "-" }));
            } },
        { "MyEmptyPopUpInBox, AddRowToPopUpInBoxWithText at the beginning (the path pop-up)",
            { lines({ "tell window \"Main\"", "tell box \"LEFTPLACARD\"",
                "delete every menu item of menu of popup button \"LEFTPLACARD_PATHPOPUP\"",
                "make new menu item at the beginning of menu items of menu of popup button "
                "\"LEFTPLACARD_PATHPOPUP\" with properties {title:\"Disk\", enabled:true}",
                "make new menu item at the beginning of menu items of menu of popup button "
                "\"LEFTPLACARD_PATHPOPUP\" with properties {title:\"Folder\", enabled:true}",
                "make new menu item at the beginning of menu items of menu of popup button "
                "\"LEFTPLACARD_PATHPOPUP\" with properties {title:\"photo.tif\", enabled:true}",
                "end tell", "end tell" }) },
            nullptr,
            [](Windows& w) {
                const osa::PopUpButton& path = popUp(placardView(w, "LEFTPLACARD_PATHPOPUP"));
                // Each item is put in front of the ones before it, so the engine sends the path
                // from the disk inwards and the menu reads from the file outwards: Disk, then
                // Folder and Disk, then photo.tif, Folder and Disk.
                EXPECT_EQ(titles(path), QStringList({ "photo.tif", "Folder", "Disk" }));
                // "Disk" becomes the current item when it enters the empty menu as item 1. Each
                // insertion in front of it moves it down one place, and the choice moves along: 1,
                // 2, 3.
                EXPECT_EQ(path.currentItem(), 3); // the first item it gained stays chosen
            } },
        { "DisableAllPopUpInBoxRows",
            { lines({ "tell window \"Main\"", "tell box \"LEFTPLACARD\"",
                "set enabled of every menu item of popup button \"LEFTPLACARD_DIMENSIONSPOPUP\" to "
                "false",
                "end tell", "end tell" }) },
            nullptr,
            [](Windows& w) {
                // This script says "every menu item of popup button", without the "of menu" that
                // the other forms have, and must reach the same items. The seven characters are
                // the pop-up's seven items, none left enabled.
                EXPECT_EQ(
                    enabledItems(popUp(placardView(w, "LEFTPLACARD_DIMENSIONSPOPUP"))), "0000000");
            } },
        { "SetPopUpRowEnabled",
            { lines({ "tell window \"Main\"",
                "set enabled of menu item 3 of menu of popup button "
                "\"MAINWAP_ITEM_REVEALPOPDOWNBUTTON\" to false",
                "end tell" }) },
            nullptr,
            [](Windows& w) {
                // Only item 3 is named, so the first two flags keep the value they were loaded
                // with.
                EXPECT_EQ(
                    enabledItems(popUp(mainView(w, "MAINWAP_ITEM_REVEALPOPDOWNBUTTON"))), "110");
            } },
        { "SetPopUpSelection with index 2",
            { lines({ "tell window \"Main\"",
                "set current menu item of popup button \"MAINWAP_ITEM_findstopsearchpopup\" to "
                "menu item 3 of menu of popup button \"MAINWAP_ITEM_findstopsearchpopup\"",
                "end tell" }) },
            nullptr,
            [](Windows& w) {
                // The engine counts the choice from 0 and adds 1 for the script, so index 2 is
                // written as menu item 3, whose title is "5 matches".
                EXPECT_EQ(popUp(mainView(w, "MAINWAP_ITEM_findstopsearchpopup")).shownTitle(),
                    "5 matches");
            } },
        { "SetPopUpInBoxSelection with index -1 (menu item 0)",
            { lines({ "tell window \"Main\"", "tell box \"LEFTPLACARD\"",
                "set current menu item of popup button \"LEFTPLACARD_DIMENSIONSPOPUP\" to menu "
                "item 0 of menu of popup button \"LEFTPLACARD_DIMENSIONSPOPUP\"",
                "end tell", "end tell" }) },
            nullptr,
            [](Windows& w) {
                // By the same sum the engine's -1, no choice, becomes menu item 0. The script must
                // accept that number and clear the choice, not fail for want of such an item.
                EXPECT_EQ(popUp(placardView(w, "LEFTPLACARD_DIMENSIONSPOPUP")).currentItem(), 0);
            } },
        { "SetListColumnHeaderTitle",
            { lines({ "tell window \"Main\"",
                "set title of header cell of table column 7 of table view \"imainwap_list\" of "
                "scroll view \"imainwap_list\" to \"Modified\"",
                "update", "end tell" }) },
            nullptr, [](Windows& w) { EXPECT_EQ(pictureList(w).columns()[6].title, "Modified"); } },
        { "DeleteAllListRows",
            { lines({ "tell window \"Main\"",
                "delete every data row of data source of table view \"imainwap_list\" of scroll "
                "view \"imainwap_list\"",
                "end tell" }) },
            [](Windows& w) {
                addRows(w, 3);
                // The second row is selected before the rows go, to see that the selection goes
                // with them and does not keep pointing at a row that is no longer there.
                pictureList(w).select({ 1 }, false);
            },
            [](Windows& w) {
                EXPECT_EQ(pictureList(w).rowCount(), 0);
                EXPECT_TRUE(pictureList(w).selection().empty());
            } },
        { "AddListRow, SetListRowText",
            { lines({ "tell window \"Main\"",
                  "make new data row at end of data rows of data source of table view "
                  "\"imainwap_list\" of scroll view \"imainwap_list\"",
                  "end tell" }),
                lines({ "tell window \"Main\"",
                    "set contents of data row 1 of data source of table view \"imainwap_list\" of "
                    "scroll view \"imainwap_list\" to {\"1\", \"boats.jpg\", \"1.2M\", \"JPEG\", "
                    "\"RGB\", \"300 dpi\", \"4.2 x 3.1 cm\", \"OK\"}",
                    "end tell" }) },
            nullptr,
            [](Windows& w) {
                // Asserted because row(0) is read next. The row comes from the first script and
                // its texts from the second, which can only fill a row that exists, so the order
                // of the two counts.
                ASSERT_EQ(pictureList(w).rowCount(), 1);
                // The eight texts of the list fill the eight columns from left to right.
                EXPECT_EQ(pictureList(w).row(0).cells,
                    QStringList({ "1", "boats.jpg", "1.2M", "JPEG", "RGB", "300 dpi",
                        "4.2 x 3.1 cm", "OK" }));
            } },
        { "SetListRowColumnText",
            { lines({ "tell window \"Main\"",
                "set contents of data cell \"status\" of data row 2 of data source of table view "
                "\"imainwap_list\" of scroll view \"imainwap_list\" to \"Missing\"",
                "end tell" }) },
            [](Windows& w) { addRows(w, 2); },
            [](Windows& w) { EXPECT_EQ(pictureList(w).row(1).cells[7], "Missing"); } },
        { "ScrollListToRow",
            { lines({ "tell window \"Main\"",
                "set theTable to table view \"imainwap_list\" of scroll view \"imainwap_list\"",
                "call method \"scrollRowToVisible:\" of object theTable with parameter 4",
                "end tell" }) },
            [](Windows& w) { addRows(w, 6); },
            [](Windows& w) { EXPECT_EQ(pictureList(w).scrolledRow(), 4); } },
        { "selected rows as a list",
            { lines({ "tell window \"Main\"",
                "set selected rows of table view \"imainwap_list\" of scroll view "
                "\"imainwap_list\" to {2, 3}",
                "end tell" }) },
            [](Windows& w) { addRows(w, 4); },
            [](Windows& w) {
                // Rows 2 and 3 of the script are indexes 1 and 2 here.
                EXPECT_EQ(pictureList(w).selection(), std::vector<int>({ 1, 2 }));
            } },
        { "DeselectListRows",
            { lines({ "tell window \"Main\"",
                "set selected rows of table view \"imainwap_list\" of scroll view "
                "\"imainwap_list\" to {}",
                "end tell" }) },
            [](Windows& w) {
                addRows(w, 3);
                // Two rows that are not neighbours are selected first, so the empty list in the
                // script has something to clear.
                pictureList(w).select({ 0, 2 }, false);
            },
            [](Windows& w) { EXPECT_TRUE(pictureList(w).selection().empty()); } },
        { "SetListSelection",
            { lines({ "tell window \"Main\"",
                "set selected row of table view \"imainwap_list\" of scroll view \"imainwap_list\" "
                "to 3",
                "end tell" }) },
            [](Windows& w) {
                addRows(w, 4);
                // Row 0 is selected beforehand to show that "selected row" replaces the selection
                // and does not add to it: only index 2, the script's row 3, is left.
                pictureList(w).select({ 0 }, false);
            },
            [](Windows& w) { EXPECT_EQ(pictureList(w).selection(), std::vector<int>({ 2 })); } },
        { "SetListMultiSelectExtending with first row 4 and count 1, then rows 8 and 9",
            { lines({ "set theTable to table view \"imainwap_list\" of scroll view "
                      "\"imainwap_list\" of window \"Main\"",
                "set tIndexLocation to 4", "set tIndexLength to 1",
                "set myRange to {tIndexLocation, tIndexLength}",
                "set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class "
                "\"NSIndexSet\" with parameter myRange",
                "call method \"selectRowIndexes:byExtendingSelection:\" of theTable with "
                "parameters {myIndexSet, true}",
                "set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class "
                "\"NSIndexSet\" with parameter {8, 2}",
                "call method \"selectRowIndexes:byExtendingSelection:\" of theTable with "
                "parameters {myIndexSet, true}" }) },
            [](Windows& w) {
                // Twelve rows, so that the highest index the script asks for, 9, exists.
                addRows(w, 12);
                // This row must survive both calls, as they extend the selection.
                pictureList(w).select({ 0 }, false);
            },
            [](Windows& w) {
                // Here the script passes ranges of a start and a length straight to the table's
                // own method, which counts rows from 0, so nothing is shifted by one: {4, 1} is
                // row 4 and {8, 2} is rows 8 and 9. Together with the row 0 selected before they
                // make four rows.
                EXPECT_EQ(pictureList(w).selection(), std::vector<int>({ 0, 4, 8, 9 }));
            } },
        { "EnableProgressBar",
            { lines({ "tell window \"Main\"",
                "set visible of text field \"imainwap_picturecountandselectedstatic\" to false",
                "set visible of progress indicator \"iprogressbar\" to true", "end tell" }) },
            nullptr,
            [](Windows& w) {
                // The progress bar takes the place of the picture count: the script hides the one
                // as it shows the other, and the script that hides the bar brings the count back.
                EXPECT_FALSE(mainView(w, "imainwap_picturecountandselectedstatic").isVisible());
                EXPECT_TRUE(mainView(w, "iprogressbar").isVisible());
            } },
        { "UpdateProgressBar, then HideProgressBar",
            { lines({ "tell window \"Main\"",
                  "set minimum value of progress indicator \"iprogressbar\" to 0",
                  "set maximum value of progress indicator \"iprogressbar\" to 250",
                  "set contents of progress indicator \"iprogressbar\" to 18", "update",
                  "end tell" }),
                lines({ "tell window \"Main\"",
                    "set visible of text field \"imainwap_picturecountandselectedstatic\" to true",
                    "set visible of progress indicator \"iprogressbar\" to false", "update",
                    "end tell" }) },
            [](Windows& w) { mainView(w, "iprogressbar").setVisible(true); },
            [](Windows& w) {
                // Read after the second script has hidden the bar: hiding it leaves its range and
                // value as the first script set them, 18 on a scale from 0 to 250.
                const auto& bar = static_cast<osa::ProgressIndicator&>(mainView(w, "iprogressbar"));
                EXPECT_EQ(bar.minimum(), 0);
                EXPECT_EQ(bar.maximum(), 250);
                EXPECT_EQ(bar.value(), 18);
                EXPECT_FALSE(bar.isVisible());
            } },
        { "StartChasingArrows",
            { lines(
                { "tell window \"Main\"", "tell progress indicator \"imainwap_findchasingarrows\"",
                    "start", "end tell", "update", "end tell" }) },
            nullptr,
            [](Windows& w) {
                // "start" is a bare command, aimed at the indicator only by the "tell" around it.
                EXPECT_TRUE(
                    static_cast<osa::ProgressIndicator&>(mainView(w, "imainwap_findchasingarrows"))
                        .isAnimating());
            } },
        { "StopChasingArrows",
            { lines(
                { "tell window \"Main\"", "tell progress indicator \"imainwap_findchasingarrows\"",
                    "stop", "end tell", "end tell" }) },
            [](Windows& w) {
                // Set going first, since stopping an indicator at rest would show nothing.
                static_cast<osa::ProgressIndicator&>(mainView(w, "imainwap_findchasingarrows"))
                    .start();
            },
            [](Windows& w) {
                EXPECT_FALSE(
                    static_cast<osa::ProgressIndicator&>(mainView(w, "imainwap_findchasingarrows"))
                        .isAnimating());
            } },
        { "ExpandTriggerButton then ContractTriggerButton",
            { lines({ "tell window \"Main\"", "set a to bounds of button \"Trigger3-ReimportPic\"",
                  "set item 3 of a to (item 3 of a) + 1",
                  "set bounds of button \"Trigger3-ReimportPic\" to a", "end tell" }),
                lines({ "tell window \"Main\"", "set a to bounds of button \"Trigger1-Relink\"",
                    "set item 3 of a to (item 3 of a) - 1",
                    "set bounds of button \"Trigger1-Relink\" to a", "end tell" }) },
            nullptr,
            [](Windows& w) {
                // The bounds a script gets are left, top, right and bottom, so item 3 is the right
                // edge and adding 1 to it widens the button by one pixel, from 20 to 21. The other
                // trigger goes from 20 to 19. A script that reads the bounds, changes one item and
                // writes them back must leave the rest as it was.
                EXPECT_EQ(mainView(w, "Trigger3-ReimportPic").bounds().width(), 21);
                EXPECT_EQ(mainView(w, "Trigger1-Relink").bounds().width(), 19);
            } },
        { "UpdateButtonStatus for one embedded picture",
            { lines({ "tell window \"Main\"",
                "set enabled of menu item 2 of menu of popup button "
                "\"MAINWAP_ITEM_REVEALPOPDOWNBUTTON\" to true",
                "set enabled of menu item 3 of menu of popup button "
                "\"MAINWAP_ITEM_REVEALPOPDOWNBUTTON\" to false",
                "set enabled of menu item 2 of menu of popup button "
                "\"MAINWAP_ITEM_LINKPOPDOWNBUTTON\" to false",
                "set enabled of menu item 2 of menu of popup button "
                "\"MAINWAP_ITEM_UPDATEPOPDOWNBUTTON\" to false",
                "set enabled of menu item 4 of menu of popup button "
                "\"MAINWAP_ITEM_LINKPOPDOWNBUTTON\" to false",
                "set enabled of menu item 5 of menu of popup button "
                "\"MAINWAP_ITEM_LINKPOPDOWNBUTTON\" to false",
                "set enabled of menu items 2 thru 5 of menu of popup button "
                "\"MAINWAP_ITEM_MOVEPOPDOWNBUTTON\" to false",
                "set current menu item of popup button \"MAINWAP_ITEM_SELECTPOPDOWNBUTTON\" to "
                "menu item 0 of menu of popup button \"MAINWAP_ITEM_SELECTPOPDOWNBUTTON\"",
                "set enabled of menu items 6 thru 23 of menu of popup button "
                "\"MAINWAP_ITEM_SELECTPOPDOWNBUTTON\" to true",
                "end tell" }) },
            [](Windows& w) {
                auto& select = popUp(mainView(w, "MAINWAP_ITEM_SELECTPOPDOWNBUTTON"));
                // Index 5 is menu item 6, the first of the attributes. All of them are switched
                // off and one item is chosen, the reverse of what the script should leave behind.
                for (int i = 5; i < select.itemCount(); ++i)
                    select.setItemEnabled(i, false);
                select.setCurrentItem(7);
            },
            [](Windows& w) {
                // The script names items 2 and 3 here, one to be on and one off; item 1, the
                // title, is left alone.
                EXPECT_EQ(
                    enabledItems(popUp(mainView(w, "MAINWAP_ITEM_REVEALPOPDOWNBUTTON"))), "110");
                // Items 2, 4 and 5 are switched off one by one. Item 3 is not named in the script
                // and stays enabled.
                EXPECT_EQ(
                    enabledItems(popUp(mainView(w, "MAINWAP_ITEM_LINKPOPDOWNBUTTON"))), "10100");
                // Only item 2 is switched off.
                EXPECT_EQ(
                    enabledItems(popUp(mainView(w, "MAINWAP_ITEM_UPDATEPOPDOWNBUTTON"))), "1011");
                // "menu items 2 thru 5" takes in both ends, so of the five items only the title
                // stays enabled.
                EXPECT_EQ(
                    enabledItems(popUp(mainView(w, "MAINWAP_ITEM_MOVEPOPDOWNBUTTON"))), "10000");
                const auto& select = popUp(mainView(w, "MAINWAP_ITEM_SELECTPOPDOWNBUTTON"));
                // The single 0 is item 5. Neither the preparation, which starts at item 6, nor the
                // script touches it, so it is disabled from the window's description on. The 18
                // characters after it are items 6 to 23, switched on again by the range.
                EXPECT_EQ(enabledItems(select), "11110111111111111111111");
                // Menu item 0 clears the choice of item 7 made beforehand. As the pop-up pulls
                // down, it goes on showing its first item's title even with nothing chosen.
                EXPECT_EQ(select.currentItem(), 0);
                EXPECT_EQ(select.shownTitle(), "Select");
            } },
        { "SetNoneAndMultipleSelectionLeftPanelControls for no selection",
            { lines({ "tell window \"Main\"", "tell box \"LEFTPLACARD\"",
                "set contents of text field \"LEFTPLACARD_NAMENOTEDITABLE\" to \"\"",
                "set contents of text field \"LEFTPLACARD_NAMEEDIT\" to \"\"",
                "delete every menu item of menu of popup button \"LEFTPLACARD_PATHPOPUP\"",
                "set contents of text field \"LEFTPLACARD_PAGE\" to \"\"",
                "set enabled of control \"LEFTPLACARD_NAMEEDIT\" to false",
                "set enabled of control \"LEFTPLACARD_SUPPRESSPOPUP\" to false",
                "set visible of control \"LEFTPLACARD_STATUSICON\" to false",
                "delete image of image view \"LEFTPLACARD_PREVIEW\"",
                "set contents of text field \"LEFTPLACARD_SELECTIONLABEL\" to \"No Selection\"",
                "set visible of control \"LEFTPLACARD_SELECTIONLABEL\" to true",
                "set enabled of control \"LEFTPLACARD_SELECTIONLABEL\" to true", "end tell",
                "update", "end tell" }) },
            [](Windows& w) {
                // The preview, the page and the path are given contents first, as if a picture had
                // been selected, so that each clearing statement has something to remove. The
                // image is filled because a new QImage has undefined pixels.
                QImage preview(8, 8, QImage::Format_RGB32);
                preview.fill(Qt::red);
                static_cast<osa::ImageView&>(placardView(w, "LEFTPLACARD_PREVIEW"))
                    .setImage(preview);
                field(placardView(w, "LEFTPLACARD_PAGE")).setContents(QStringLiteral("7"));
                popUp(placardView(w, "LEFTPLACARD_PATHPOPUP"))
                    .insertItem(0, QStringLiteral("Disk"), true);
            },
            [](Windows& w) {
                // "delete image" must leave the view with no image at all, not with a blank one.
                EXPECT_TRUE(static_cast<osa::ImageView&>(placardView(w, "LEFTPLACARD_PREVIEW"))
                                .image()
                                .isNull());
                EXPECT_EQ(field(placardView(w, "LEFTPLACARD_PAGE")).contents(), "");
                EXPECT_EQ(popUp(placardView(w, "LEFTPLACARD_PATHPOPUP")).itemCount(), 0);
                // Two separate properties: this pop-up stays in sight but cannot be used, while
                // the status icon is taken out of sight.
                EXPECT_FALSE(placardView(w, "LEFTPLACARD_SUPPRESSPOPUP").isEnabled());
                EXPECT_FALSE(placardView(w, "LEFTPLACARD_STATUSICON").isVisible());
                EXPECT_EQ(
                    field(placardView(w, "LEFTPLACARD_SELECTIONLABEL")).contents(), "No Selection");
            } },
        { "LoadEditWithApplicationListPopUp for one picture",
            { lines({ "tell window \"Main\"",
                "delete every menu item of menu of popup button "
                "\"MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON\"",
                "make new menu item at the end of menu items of menu of popup button "
                "\"MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON\" with properties {title:\"Open with\", "
                "enabled:true}",
                "make new menu item at the end of menu items of menu of popup button "
                "\"MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON\" with properties {title:\"Unknown "
                "Creator\", enabled:true}",
                "set enabled of menu item 2 of menu of popup button "
                "\"MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON\" to false",
                "make new menu item at the end of menu items of menu of popup button "
                "\"MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON\" with properties {title:\"Other...\", "
                "enabled:true}",
                "set theMenu to popup button \"MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON\"",
                "call method \"createSeparatorItem:\" of class \"KestrinClass\" with parameters "
                "{theMenu}",
                "make new menu item at the end of menu items of menu of popup button "
                "\"MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON\" with properties {title:\"Viewer "
                "\\\"2\\\"\", enabled:true}",
                "end tell" }) },
            nullptr,
            [](Windows& w) {
                const auto& openWith = popUp(mainView(w, "MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON"));
                // Deleting every item takes the title along, so the script puts "Open with" back
                // first and the others after it. The quotes around the 2 are escaped once for C++
                // and once for the script: the script holds \"2\", and the title has plain quotes.
                EXPECT_EQ(titles(openWith),
                    QStringList(
                        { "Open with", "Unknown Creator", "Other...", "-", "Viewer \"2\"" }));
                // Item 2 is disabled after it was made as an enabled one. The fourth character is
                // the separator, which counts as enabled.
                EXPECT_EQ(enabledItems(openWith), "10111");
                // The title shown is that of the new first item, although the menu was empty in
                // between.
                EXPECT_EQ(openWith.shownTitle(), "Open with");
            } },
        { "HandleRelinkLoadControls",
            { lines({ "tell window \"Relink\"",
                "set contents of text field \"RELINK_ITEM_OLDNAME\" to \"boats.jpg\"",
                "set contents of text field \"RELINK_ITEM_NEWNAME\" to \"boats copy.jpg\"",
                "set state of button \"RELINK_ITEM_REPLACEALLOCCURRENCES\" to 1",
                "set visible of control \"RELINK_ITEM_WARNING\" to false", "end tell" }) },
            nullptr,
            [](Windows& w) {
                // "Relink" has no box around its controls, so one name is the whole path.
                EXPECT_EQ(field(*find(w, QStringLiteral("Relink"),
                                    { QStringLiteral("RELINK_ITEM_NEWNAME") }))
                              .contents(),
                    "boats copy.jpg");
                // Hidden through the general "control", though the view is a text field; reading
                // it shows that the script changed the same view.
                EXPECT_FALSE(
                    find(w, QStringLiteral("Relink"), { QStringLiteral("RELINK_ITEM_WARNING") })
                        ->isVisible());
                EXPECT_EQ(static_cast<osa::Button&>(
                              *find(w, QStringLiteral("Relink"),
                                  { QStringLiteral("RELINK_ITEM_REPLACEALLOCCURRENCES") }))
                              .state(),
                    1);
            } },
    };
}

} // namespace

TEST(Orvella31Scripts, EachScriptOfTheEngineMakesItsChange)
{
    // The engine's separator method, as it will register it: a separator at the end of the
    // pop-up's menu.
    osa::ClearClassMethods();
    osa::RegisterClassMethod(QStringLiteral("KestrinClass"), QStringLiteral("createSeparatorItem:"),
        [](const AEDescList& parameters) {
            osa::View* view = parameters.empty()
                ? nullptr
                : osa::FindView(parameters[0], osa::ApplicationWindows());
            if (view && view->kind() == osa::ViewKind::PopUpButton)
                static_cast<osa::PopUpButton*>(view)->addSeparatorItem();
            return AEDesc();
        });
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what);
        auto windows = loadWindows();
        osa::SetApplicationWindows(windows.get());
        if (row.before)
            row.before(*windows);
        for (const QString& script : row.scripts) {
            const osa::ScriptError error = osa::RunScriptText(script, *windows);
            ASSERT_EQ(error.number, noErr)
                << error.message.toStdString() << " at line " << error.line;
        }
        row.expect(*windows);
        osa::SetApplicationWindows(nullptr);
    }
    osa::ClearClassMethods();
}
