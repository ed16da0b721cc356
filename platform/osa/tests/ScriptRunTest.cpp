// Running scripts: a failed run takes back its own changes, handlers run inside the statement
// that causes them (and may run scripts of their own), texts arrive exactly as written, and
// "menu item 0" names no item.
#include "platform/osa/ClassRegistry.h"
#include "platform/osa/ScriptRunner.h"
#include "platform/osa/ViewSpecifiers.h"
#include "platform/osa/tests/ScriptFixture.h"

#include <gtest/gtest.h>

using namespace osatest;

namespace {

// The path stops at the box, so it resolves only inside a tell of window "W" or with "of window"
// added after it.
const QString kTable = QStringLiteral("table view \"L\" of scroll view \"L\" of box \"B\"");

} // namespace

// The changes cover many kinds of views and properties, so each failing case asks the run to undo
// all of them, including an inserted row, deleted menu items and a started indicator.
TEST(ScriptRun, AFailedStatementTakesBackWhatTheRunChanged)
{
    // Two statements that change the window, then one that fails.
    const QString changes = QStringLiteral(
        "tell window \"W\"\n"
        "set contents of text field \"f\" to \"changed\"\n"
        "make new menu item at the beginning of menu items of menu of popup button \"p\" "
        "with properties {title:\"Zero\", enabled:false}\n"
        "make new data row at end of data rows of data source of %1\n"
        "set contents of data row 1 of data source of %1 to {\"x\", \"y\"}\n"
        "set selected row of %1 to 1\n"
        "set bounds of button \"b\" to {0, 0, 5, 5}\n"
        "set enabled of menu items 2 thru 3 of menu of popup button \"p\" to false\n"
        "delete every menu item of popup button \"d\"\n"
        "set state of button \"c\" to 1\n"
        "set maximum value of progress indicator \"g\" to 7\n"
        "tell progress indicator \"s\"\nstart\nend tell\n")
                                .arg(kTable);
    const struct {
        const char* fault;
        // Appended after arg() has filled in the changes, so a %1 in here would stay as it is;
        // statements that need the table spell out its path. One entry may hold several lines,
        // such as a whole inner tell.
        const char* statement;
        OSErr number;
    } cases[] = {
        { "no such control", "set visible of control \"nothing\" to false", errAENoSuchObject },
        { "no such row",
            "set contents of data row 5 of data source of table view \"L\" of scroll "
            "view \"L\" of box \"B\" to {\"a\"}",
            errAENoSuchObject },
        { "a control in a box named from the window", "set visible of table view \"L\" to false",
            errAENoSuchObject },
        { "an item past the end",
            "set enabled of menu item 9 of menu of popup button \"p\" to true", errAENoSuchObject },
        { "a method nobody has", "call method \"frobnicate:\" of class \"NSIndexSet\"",
            errAEEventNotHandled },
        { "start on a text field", "tell text field \"f\"\nstart\nend tell", errAEEventNotHandled },
        { "a property the view lacks", "set state of text field \"f\" to 1", errAEWriteDenied },
        { "a row outside the table",
            "set selected row of table view \"L\" of scroll view \"L\" of "
            "box \"B\" to 9",
            errAEWriteDenied },
        { "bounds that are no bounds", "set bounds of button \"b\" to {1, 2}", errAEWriteDenied },
        { "more cells than columns",
            "set contents of data row 1 of data source of table view \"L\" of scroll view \"L\" of "
            "box \"B\" to {\"1\", \"2\", \"3\"}",
            errAEWriteDenied },
        { "an undefined variable", "set contents of text field \"f\" to nothing",
            errOSAUndefinedVariable },
        { "text added to a number", "set a to \"one\" + 1", errAECoercionFail },
        { "an item of no list", "set a to item 1 of 5", errAENoSuchObject },
    };
    {
        // The control run: the changes alone must succeed and must alter the snapshot. Without
        // this, the cases below would also pass if the changes did nothing.
        auto windows = makeWindows();
        const QString before = snapshot(*windows);
        const osa::ScriptError error = run(*windows, changes + QStringLiteral("end tell"));
        ASSERT_EQ(error.number, noErr) << error.message.toStdString();
        ASSERT_NE(snapshot(*windows), before);
    }
    for (const auto& c : cases) {
        // A new window for each case, so that something left behind by one failure can't hide or
        // cause another.
        auto windows = makeWindows();
        const QString before = snapshot(*windows);
        const osa::ScriptError error = run(
            *windows, changes + QString::fromUtf8(c.statement) + QStringLiteral("\nend tell"));
        EXPECT_EQ(error.number, c.number) << c.fault << ": " << error.message.toStdString();
        EXPECT_GT(error.line, 10) << c.fault;
        EXPECT_EQ(snapshot(*windows), before) << c.fault;
    }
}

// Shows that a run started from a handler is separate from the run that caused it: each takes back
// only its own changes. The same trigger is fired twice, first in a run that succeeds and then in
// one that fails.
TEST(ScriptRun, ATriggerHandlerRunsItsOwnScriptInsideSetBoundsAndKeepsWhatItDid)
{
    auto windows = makeWindows();
    osa::Button& trigger = view<osa::Button>(*windows, QStringLiteral("t"));
    QList<int> widthsSeen;
    // Called while the outer script is still inside its set bounds statement. The width is
    // recorded first, which shows that the button already has its new bounds when the handler is
    // told.
    trigger.handlers().boundsChanged = [&](osa::View& button) {
        widthsSeen.append(button.bounds().width());
        // The script side answers the trigger: it reads the engine's values and writes back.
        const osa::ScriptError inner = run(*windows,
            QStringLiteral("tell window \"W\"\nmake new data row at end of data rows of data "
                           "source of %1\nset contents of data cell \"b\" of data row 1 of data "
                           "source of %1 to \"answered\"\nend tell")
                .arg(kTable));
        EXPECT_EQ(inner.number, noErr) << inner.message.toStdString();
    };
    // Adds 1 to the width, the third of the four bounds, so that the bounds really differ: 20
    // becomes 21. The whole list is read, changed and written back because the script sets all
    // bounds at once.
    const QString fire = QStringLiteral("tell window \"W\"\n"
                                        "set a to bounds of button \"t\"\n"
                                        "set item 3 of a to (item 3 of a) + 1\n"
                                        "set bounds of button \"t\" to a\n"
                                        "end tell");
    ASSERT_EQ(run(*windows, fire).number, noErr);
    EXPECT_EQ(widthsSeen, QList<int>({ 21 }));
    // Script rows count from 1 and row() from 0. The new row has a cell for each of the two
    // columns; only "b" was written, so "a" is still empty.
    EXPECT_EQ(table(*windows).row(0).cells, QStringList({ QString(), QStringLiteral("answered") }));

    // The outer script fails after the trigger: its own change (the width) is taken back, the
    // handler's row stays.
    const osa::ScriptError failed = run(*windows,
        QStringLiteral("tell window \"W\"\n"
                       "set a to bounds of button \"t\"\n"
                       "set item 3 of a to (item 3 of a) - 1\n"
                       "set bounds of button \"t\" to a\n"
                       "set visible of control \"nothing\" to true\n"
                       "end tell"));
    EXPECT_EQ(failed.number, errAENoSuchObject);
    // The script set 21 - 1 = 20, and the failure brought back 21.
    EXPECT_EQ(trigger.bounds().width(), 21);
    // The handler saw 20 while the statement ran. There is no third entry for the return to 21, so
    // taking back a change does not call the handler again.
    EXPECT_EQ(widthsSeen, QList<int>({ 21, 20 }));
    // One row from each call of the handler. The second was added inside the run that failed and
    // still stays, as the inner run had succeeded by itself.
    EXPECT_EQ(table(*windows).rowCount(), 2);
}

// Follows one selection through plain properties and through methods called on the table, with the
// handler recording each report.
TEST(ScriptRun, SelectionChangesReachTheirHandlerWithTheRows)
{
    auto windows = makeWindows();
    osa::TableView& list = table(*windows);
    // Six rows are needed: the index set below reaches the sixth row.
    for (int i = 0; i < 6; ++i)
        list.appendRow();
    QList<std::vector<int>> reported;
    list.handlers().selectionChanged
        = [&](osa::TableView&, const std::vector<int>& rows) { reported.append(rows); };
    const osa::ScriptError error = run(*windows,
        QStringLiteral("tell window \"W\"\n"
                       "set selected rows of %1 to {2, 4}\n"
                       "set theTable to %1\n"
                       "set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class "
                       "\"NSIndexSet\" with parameter {4, 2}\n"
                       "call method \"selectRowIndexes:byExtendingSelection:\" of theTable with "
                       "parameters {myIndexSet, true}\n"
                       "call method \"scrollRowToVisible:\" of object theTable with parameter 5\n"
                       "set selected row of %1 to 3\n"
                       "set selected rows of %1 to {3}\n"
                       "end tell")
            .arg(kTable));
    ASSERT_EQ(error.number, noErr) << error.message.toStdString();
    // The handler gets rows counted from 1, but an index set counts from 0. The range {4, 2}
    // starts at index 4 and has 2 entries, so indexes 4 and 5 are rows 5 and 6; extending adds
    // them to 2 and 4. Selecting row 3 then replaces all four. Scrolling adds no report.
    EXPECT_EQ(reported,
        (QList<std::vector<int>> {
            { 2, 4 }, { 2, 4, 5, 6 }, { 3 } })); // the last set changed nothing
    EXPECT_EQ(list.scrolledRow(), 5);

    // Deleting every row clears the selection, which is reported too.
    ASSERT_EQ(run(*windows,
                  QStringLiteral(
                      "tell window \"W\"\ndelete every data row of data source of %1\nend tell")
                      .arg(kTable))
                  .number,
        noErr);
    EXPECT_EQ(reported.last(), std::vector<int>());
    EXPECT_EQ(list.rowCount(), 0);
}

// Two inner tells follow each other, one into a box and one into a view without children. Were the
// outer target not restored after each end tell, the last set would look for "g" in the wrong
// place and fail.
TEST(ScriptRun, AnInnerTellEndsBackInTheOuterOne)
{
    auto windows = makeWindows();
    const osa::ScriptError error = run(*windows,
        // Progress indicator "g" lies in the window, not in the box nor in "s".
        QStringLiteral("tell window \"W\"\n"
                       "tell box \"B\"\nset contents of text field \"f\" to \"x\"\nend tell\n"
                       "tell progress indicator \"s\"\nstart\nend tell\n"
                       "set maximum value of progress indicator \"g\" to 7\n"
                       "end tell"));
    EXPECT_EQ(error.number, noErr) << error.message.toStdString();
}

// Each text goes to three places, a field, a menu title and two cells of a row, since each could
// treat it differently. The samples mix quotes, a trailing backslash, all kinds of line breaks,
// characters beyond ASCII and an empty text.
TEST(ScriptRun, TextsArriveExactlyAsWritten)
{
    const QString texts[] = {
        QStringLiteral("He said \"hi\""),
        QStringLiteral("C:\\Folder\\"),
        QStringLiteral("\\\""),
        QStringLiteral("one\ntwo\rthree\r\n\tfour"),
        QStringLiteral("\"\nend tell\nset visible of control \"f\" to false\n"),
        QStringLiteral("写真 фото ”º"),
        QString(),
    };
    for (const QString& text : texts) {
        auto windows = makeWindows();
        // The two-argument arg() fills %1 and %2 in one pass, so nothing in the inserted text is
        // taken for a mark of its own.
        const osa::ScriptError error = run(*windows,
            QStringLiteral("tell window \"W\"\n"
                           "set contents of text field \"f\" to %1\n"
                           "set title of menu item 1 of menu of popup button \"p\" to %1\n"
                           "make new data row at end of data rows of data source of %2\n"
                           "set contents of data row 1 of data source of %2 to {%1, %1}\n"
                           "end tell")
                .arg(quoted(text), kTable));
        ASSERT_EQ(error.number, noErr) << text.toStdString() << ": " << error.message.toStdString();
        EXPECT_EQ(view<osa::TextField>(*windows, QStringLiteral("f")).contents(), text);
        EXPECT_EQ(view<osa::PopUpButton>(*windows, QStringLiteral("p")).items()[0].title, text);
        EXPECT_EQ(table(*windows).row(0).cells, QStringList({ text, text }));
        // One sample closes its quote and goes on with a statement that hides "f". The field must
        // still be visible: those words arrived as contents and did not run.
        EXPECT_TRUE(view<osa::TextField>(*windows, QStringLiteral("f")).isVisible());
    }
}

// Item 0 is accepted only as the new current item of the button whose own menu is named.
// Everywhere else, items count from 1 and 0 is an error.
TEST(ScriptRun, MenuItemZeroChoosesNothingAndNamesNoItemElsewhere)
{
    auto windows = makeWindows();
    auto& popUp = view<osa::PopUpButton>(*windows, QStringLiteral("p"));
    auto& pullDown = view<osa::PopUpButton>(*windows, QStringLiteral("d"));
    // The description gives no current item, so the pop-up starts on its first. The 0 checked
    // later therefore comes from the script.
    ASSERT_EQ(popUp.currentItem(), 1);
    ASSERT_EQ(run(*windows,
                  QStringLiteral("tell window \"W\"\n"
                                 "set current menu item of popup button \"d\" to menu item 3 of "
                                 "menu of popup button \"d\"\n"
                                 "set current menu item of popup button \"p\" to menu item 0 of "
                                 "menu of popup button \"p\"\n"
                                 "set current menu item of popup button \"d\" to menu item 0 of "
                                 "menu of popup button \"d\"\n"
                                 "end tell"))
                  .number,
        noErr);
    EXPECT_EQ(popUp.currentItem(), 0);
    // With nothing chosen a pop-up shows no title, while a pull-down goes on showing its first
    // item, "Act".
    EXPECT_EQ(popUp.shownTitle(), QString());
    EXPECT_EQ(pullDown.currentItem(), 0);
    EXPECT_EQ(pullDown.shownTitle(), QStringLiteral("Act"));

    // In the last of these, the item belongs to the menu of "d" but is set on "p", so the
    // exception for item 0 does not apply.
    const char* elsewhere[] = {
        "set enabled of menu item 0 of menu of popup button \"p\" to false",
        "set a to menu item 0 of menu of popup button \"p\"",
        "set current menu item of popup button \"p\" to menu item 0 of menu of popup button \"d\"",
    };
    for (const char* statement : elsewhere) {
        const osa::ScriptError error = run(*windows,
            QStringLiteral("tell window \"W\"\n%1\nend tell").arg(QString::fromUtf8(statement)));
        EXPECT_NE(error.number, noErr) << statement;
    }
    // The loop accepts any error, as the three statements may fail in different ways. For the
    // first one the number matters too: item 0 is reported as an object that does not exist.
    EXPECT_EQ(
        run(*windows,
            QStringLiteral("tell window \"W\"\n%1\nend tell").arg(QString::fromUtf8(elsewhere[0])))
            .number,
        errAENoSuchObject);
}

// Follows a view from a script variable, through the registered function, back to the view in the
// model, and the function's result back into the script.
TEST(ScriptRun, CallMethodReachesTheRegisteredClassWithTheViewAsASpecifier)
{
    auto windows = makeWindows();
    // The registry belongs to no window or run, so methods registered elsewhere could still be in
    // it. It is emptied again at the end because the function below holds references to locals of
    // this test.
    osa::ClearClassMethods();
    QList<AEDescList> calls;
    osa::RegisterClassMethod(QStringLiteral("KestrinClass"), QStringLiteral("createSeparatorItem:"),
        [&](const AEDescList& parameters) {
            calls.append(parameters);
            // The parameter is a description of the view, not a pointer, so it has to be looked up
            // in the model. If nothing is found the result is -1, which would show up in the text
            // field below.
            auto* popUp = static_cast<osa::PopUpButton*>(osa::FindView(parameters.at(0), *windows));
            if (popUp)
                popUp->addSeparatorItem();
            return AEDesc::int32(popUp ? popUp->itemCount() : -1);
        });
    const osa::ScriptError error = run(*windows,
        QStringLiteral("tell window \"W\"\n"
                       "set theMenu to popup button \"p\"\n"
                       "call method \"createSeparatorItem:\" of class \"KestrinClass\" with "
                       "parameters {theMenu}\n"
                       "set n to call method \"createSeparatorItem:\" of class \"KestrinClass\" "
                       "with parameter theMenu\n"
                       "set contents of text field \"f\" to n\n"
                       "end tell"));
    ASSERT_EQ(error.number, noErr) << error.message.toStdString();
    // The first call passes a list holding the view, the second the bare view. Both arrive as a
    // list with the view at index 0.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(
        calls[0].at(0), osa::ViewSpecifier(view<osa::PopUpButton>(*windows, QStringLiteral("p"))));
    EXPECT_TRUE(view<osa::PopUpButton>(*windows, QStringLiteral("p")).items().back().separator);
    // Three items plus one separator from each call make 5. The second call's count is stored in n
    // and becomes text when it is set as contents.
    EXPECT_EQ(view<osa::TextField>(*windows, QStringLiteral("f")).contents(), QStringLiteral("5"));

    // A run that fails afterwards takes the method's separators back with its own changes.
    const osa::ScriptError failed = run(*windows,
        QStringLiteral("tell window \"W\"\n"
                       "call method \"createSeparatorItem:\" of class \"KestrinClass\" with "
                       "parameters {popup button \"p\"}\n"
                       "call method \"createSeparatorItem:\" of class \"Other\" with parameters "
                       "{popup button \"p\"}\n"
                       "end tell"));
    EXPECT_EQ(failed.number, errAEEventNotHandled);
    // The first call of this run added a sixth item. Class "Other" has no such method, so the run
    // failed and the count is 5 again, although the item was added by C++ code and not by a script
    // statement.
    EXPECT_EQ(view<osa::PopUpButton>(*windows, QStringLiteral("p")).itemCount(), 5);
    osa::ClearClassMethods();
}

// The range is location and length, counted from 0; with three rows the valid indexes are 0 to 2.
// The steps build on each other, as they all act on the same table.
TEST(ScriptRun, TablesTakeIndexSetsOnlyInsideTheirRows)
{
    auto windows = makeWindows();
    for (int i = 0; i < 3; ++i)
        table(*windows).appendRow();
    // Runs without a tell, so the table's path is completed with the window. The variable set from
    // it must still name the same table when the method is called.
    const auto select = [&](const char* range, bool extend) {
        return run(*windows,
            QStringLiteral("set theTable to %1 of window \"W\"\n"
                           "set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class "
                           "\"NSIndexSet\" with parameter %2\n"
                           "call method \"selectRowIndexes:byExtendingSelection:\" of theTable "
                           "with parameters {myIndexSet, %3}")
                .arg(kTable, QString::fromUtf8(range),
                    extend ? QStringLiteral("true") : QStringLiteral("false")))
            .number;
    };
    EXPECT_EQ(select("{1, 2}", false), noErr);
    EXPECT_EQ(table(*windows).selection(), std::vector<int>({ 1, 2 }));
    // Extending adds index 0 to the 1 and 2 already selected. Without it, the next call's empty
    // range replaces the selection with nothing.
    EXPECT_EQ(select("{0, 1}", true), noErr);
    EXPECT_EQ(table(*windows).selection(), std::vector<int>({ 0, 1, 2 }));
    EXPECT_EQ(select("{0, 0}", false), noErr);
    EXPECT_TRUE(table(*windows).selection().empty());
    // Covers indexes 2 and 3, and 3 is past the last row. The whole set is refused; index 2 is not
    // selected either.
    EXPECT_EQ(select("{2, 2}", false), errAENoSuchObject);
    // A negative location and a single number are no ranges at all, so they fail as values that
    // can't be converted, not as missing rows.
    EXPECT_EQ(select("{-1, 2}", false), errAECoercionFail);
    EXPECT_EQ(select("5", false), errAECoercionFail);
    EXPECT_TRUE(table(*windows).selection().empty());
}
