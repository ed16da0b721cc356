// The remote driver's commands: menu items found in submenus and chosen after the answer,
// disabled or unknown items refused, windows listed and closed, a window's list read with the
// rows it showed when last painted, anything else an error; and a socket path already taken
// is left alone.
#include "sim/quarkxpress/app/HostDriver.h"

#include "tests/support/EventLoop.h"
#include "tests/support/FixtureTree.h"

#include <QAction>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace sim::quarkxpress {
namespace {

TEST(HostDriver, AnswersAndActsOnEachCommand)
{
    QMenuBar bar;
    QMenu* utilities = bar.addMenu(QStringLiteral("Utilities"));
    QMenu* sub = utilities->addMenu(QStringLiteral("More"));
    QAction* item = sub->addAction(QStringLiteral("Kestrin Orvella..."));
    QAction* disabled = utilities->addAction(QStringLiteral("Usage..."));
    disabled->setEnabled(false);
    int chosen = 0;
    QObject::connect(item, &QAction::triggered, [&] { ++chosen; });
    QWidget window;
    window.setWindowTitle(QStringLiteral("Catalogue.qxp : Print"));
    HostDriver driver(bar);
    QStringListModel names({ "harbour.jpg", "boats\tnight.jpg" });
    auto* list = new QListView(&window);
    list->setModel(&names);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    QWidget empty;
    empty.setWindowTitle(QStringLiteral("Empty"));
    empty.show();
    window.show();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return driver.answer(QStringLiteral("list Catalogue.qxp : Print")) == "ok\t2\t2"; }));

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
    for (const auto& c : cases)
        EXPECT_EQ(driver.answer(QString::fromUtf8(c.command)), QString::fromUtf8(c.answer))
            << c.command;
    QStringList shown = driver.answer(QStringLiteral("windows")).split(u'\t');
    EXPECT_EQ(shown.takeFirst(), "ok");
    shown.sort();
    EXPECT_EQ(shown, (QStringList { "Catalogue.qxp : Print", "Empty" }));
    // Chosen once the answer has gone.
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return chosen == 1; }));

    // Rows come: the list tells them at once, and as painted once it is drawn again.
    names.insertRows(2, 1);
    EXPECT_EQ(driver.answer(QStringLiteral("list Catalogue.qxp : Print")), "ok\t3\t2");
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return driver.answer(QStringLiteral("list Catalogue.qxp : Print")) == "ok\t3\t3"; }));

    EXPECT_EQ(driver.answer(QStringLiteral("close-window Catalogue.qxp : Print")), "ok");
    EXPECT_TRUE(testsupport::waitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(driver.answer(QStringLiteral("windows")), "ok\tEmpty");
}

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
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "keep");

    HostDriver fresh(bar);
    EXPECT_TRUE(fresh.listen(tree.path("driver.sock"), &error)) << error.toStdString();
}

} // namespace
} // namespace sim::quarkxpress
