// The remote driver's commands: menu items found in submenus and chosen after the answer,
// disabled or unknown items refused, windows listed and closed, a window's list read with the
// rows it showed when last painted, anything else an error; and a socket path already taken
// is left alone.
#include "sim/quarkxpress/app/HostDriver.h"

#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace sim::quarkxpress {
namespace {

// Runs the commands through answer() directly, without a socket. Acting commands only queue their
// work, so the test checks the answer first and then lets the event loop run to see the effect.
TEST(HostDriver, AnswersAndActsOnEachCommand)
{
    QMenuBar bar;
    QMenu* utilities = bar.addMenu(QStringLiteral("Utilities"));
    QMenu* sub = utilities->addMenu(QStringLiteral("More"));
    QAction* item = sub->addAction(QStringLiteral("Kestrin Orvella..."));
    QAction* disabled = utilities->addAction(QStringLiteral("Usage..."));
    // A disabled item is still found by its title, so it gets its own error instead of the one for
    // an unknown title.
    disabled->setEnabled(false);
    int chosen = 0;
    QObject::connect(item, &QAction::triggered, [&] { ++chosen; });
    QWidget window;
    window.setWindowTitle(QStringLiteral("Catalogue.qxp : Print"));
    HostDriver driver(bar);
    // The tab in the second name is deliberate: tabs separate the fields of an answer, so the
    // driver has to give the name with a space, or one row would read as two.
    QStringListModel names({ "harbour.jpg", "boats\tnight.jpg" });
    auto* list = new QListView(&window);
    list->setModel(&names);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    // A window without a list, to tell "shows no list" from "no window titled".
    QWidget empty;
    empty.setWindowTitle(QStringLiteral("Empty"));
    empty.show();
    window.show();
    // The first number is the rows in the model, the second the rows shown at the last paint. The
    // second is right only once the window has been drawn, so the test waits here before it relies
    // on either.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return driver.answer(QStringLiteral("list Catalogue.qxp : Print")) == "ok\t2\t2"; }));

    // "More" is refused because it opens a submenu and is no item to choose. Columns count from 0,
    // so column 1 of a one-column list is already out of range. "windows now" is unknown because
    // the command takes no argument.
    const struct {
        const char* command;
        const char* answer;
    } cases[] = {
        { "choose-menu-item Kestrin Orvella...", "ok" },
        { "choose-menu-item Usage...", "error: \"Usage...\" is disabled" },
        { "choose-menu-item More", "error: no menu item titled \"More\"" },
        { "menu-item Kestrin Orvella...", "ok\tenabled" },
        { "menu-item Usage...", "ok\tdisabled" },
        { "menu-item More", "error: no menu item titled \"More\"" },
        { "list-column 0 Catalogue.qxp : Print", "ok\tharbour.jpg\tboats night.jpg" },
        { "list-column 1 Catalogue.qxp : Print", "error: the list has 1 columns" },
        { "list-column x Catalogue.qxp : Print", "error: expected a column number" },
        { "list Empty", "error: \"Empty\" shows no list" },
        { "list Other", "error: no window titled \"Other\"" },
        { "windows now", "error: unknown command \"windows\"" },
        { "close-window Other", "error: no window titled \"Other\"" },
        { "quit", "error: unknown command \"quit\"" },
        { "", "error: unknown command \"\"" },
    };
    // This loop does not run the event loop, so the item chosen by the first case has not been
    // triggered when the loop ends.
    for (const auto& c : cases)
        EXPECT_EQ(driver.answer(QString::fromUtf8(c.command)), QString::fromUtf8(c.answer))
            << c.command;
    // The order of the windows is not part of the answer's promise, so they are sorted before
    // comparing. "ok" is taken off first, or it would be sorted in among the titles.
    QStringList shown = driver.answer(QStringLiteral("windows")).split(u'\t');
    EXPECT_EQ(shown.takeFirst(), "ok");
    shown.sort();
    EXPECT_EQ(shown, (QStringList { "Catalogue.qxp : Print", "Empty" }));
    // Chosen once the answer has gone.
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return chosen == 1; }));

    // Rows come: the list tells them at once, and as painted once it is drawn again.
    names.insertRows(2, 1);
    // Asked before the event loop runs again: the model has three rows already, but the last paint
    // still showed two.
    EXPECT_EQ(driver.answer(QStringLiteral("list Catalogue.qxp : Print")), "ok\t3\t2");
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return driver.answer(QStringLiteral("list Catalogue.qxp : Print")) == "ok\t3\t3"; }));

    EXPECT_EQ(driver.answer(QStringLiteral("close-window Catalogue.qxp : Print")), "ok");
    // Closing also waits for the event loop, so the list of windows is asked for only after the
    // window has gone.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(driver.answer(QStringLiteral("windows")), "ok\tEmpty");
}

// The front window's items by their object names, a tab page's below its tab item: typed
// into as keys, pressed, keys sent, rows chosen, each after the answer; what is not there, is
// disabled or is of another kind refused.
TEST(HostDriver, WorksTheFrontWindowsItems)
{
    QMenuBar bar;
    HostDriver driver(bar);
    QDialog window;
    auto* page = new QWidget(&window);
    // Object names form the path in a command: "page1/item2" is the field item2 inside the page
    // page1.
    page->setObjectName("page1");
    auto* edit = new QLineEdit("old", page);
    edit->setObjectName("item2");
    // A button in a QDialog starts out as auto-default, so Return typed in the field could click
    // it as well and spoil the count of presses.
    auto* find = new QPushButton("Find", &window);
    find->setObjectName("item3");
    find->setAutoDefault(false); // Return in the field is the field's alone
    auto* off = new QPushButton("Off", &window);
    off->setObjectName("item4");
    off->setEnabled(false);
    auto* popup = new QComboBox(&window);
    popup->setObjectName("item5");
    popup->addItems({ "All", "Disk", "Select..." });
    auto* layout = new QVBoxLayout(&window);
    // The casts give the braced list a single element type; without them the loop would not
    // compile, as the four pointers differ in type.
    for (QWidget* w : { static_cast<QWidget*>(page), static_cast<QWidget*>(find),
             static_cast<QWidget*>(off), static_cast<QWidget*>(popup) })
        layout->addWidget(w);
    // chosen starts at -1, which is no row, so a choice of row 0 would be noticed too.
    int edited = 0, returns = 0, presses = 0, chosen = -1;
    // textEdited is emitted for a user's edits but not for setText, so this count shows that the
    // text came in as keys.
    QObject::connect(edit, &QLineEdit::textEdited, [&] { ++edited; });
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++returns; });
    QObject::connect(find, &QPushButton::clicked, [&] { ++presses; });
    QObject::connect(popup, &QComboBox::activated, [&](int row) { chosen = row; });
    // Set before show(), since Qt does not apply a new modality to a window already visible. Being
    // modal makes the dialog the activeModalWidget, so the wait below does not depend on which
    // window the desktop has activated.
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return QApplication::activeModalWidget() == &window; }));

    // The four accepted commands come first and are carried out later, in this order. Rows count
    // from 0, so "last" of three is row 2 and row 3 is one too many. An empty step in a path, as
    // in "page1//item2", is refused and not skipped.
    const struct {
        const char* command;
        const char* answer;
    } cases[] = {
        { "type-into page1/item2 harbour view", "ok" },
        { "press-key page1/item2 return", "ok" },
        { "press-item item3", "ok" },
        { "select-row item5 last", "ok" },
        { "type-into item3 x", "error: \"item3\" is not a text field" },
        { "press-key page1/item2 space", "error: no key \"space\"" },
        { "press-item item4", "error: \"item4\" is disabled" },
        { "press-item item9", "error: no item \"item9\" in the front window" },
        { "press-item page1//item2", "error: no item \"page1//item2\" in the front window" },
        { "select-row item5 3", "error: \"item5\" has no row 3" },
        { "select-row item5 x", "error: \"item5\" has no row x" },
        { "select-row item3 0", "error: \"item3\" is no list or pop-up" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(driver.answer(QString::fromUtf8(c.command)), QString::fromUtf8(c.answer))
            << c.command;
    EXPECT_EQ(presses, 0) << "acted before the answer went";
    // select-row is the last accepted command, so once its row has arrived the typing, the Return
    // and the press before it are done and need no waits of their own.
    EXPECT_TRUE(testsupport::waitUntil([&] { return chosen == 2; }));
    EXPECT_EQ(edit->text(), "harbour view");
    // "harbour view" has 12 characters, which with the clearing makes 13.
    EXPECT_EQ(edited, 13) << "the old text cleared, then one edit a character";
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(presses, 1);
}

// Listening must fail on a path that is taken, without removing or emptying what is there.
TEST(HostDriver, LeavesAFileAtTheSocketPathAlone)
{
    testsupport::FixtureTree tree;
    const QString path = tree.path("taken");
    QFile taken(path);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("keep");
    taken.close();
    QMenuBar bar;
    HostDriver driver(bar);
    QString error;
    EXPECT_FALSE(driver.listen(path, &error));
    EXPECT_TRUE(error.contains("exists already")) << error.toStdString();
    // Reading the file back shows that the refusal did not touch its contents; the error alone
    // would not.
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "keep");

    // A free path in the same folder works, so the refusal above came from the existing file and
    // not from the folder.
    HostDriver fresh(bar);
    EXPECT_TRUE(fresh.listen(tree.path("driver.sock"), &error)) << error.toStdString();
}

} // namespace
} // namespace sim::quarkxpress
