// The host's window over the example: its layouts, the drawn layout, clicks that select and a
// shown box scrolled into view. A screenshot goes to build/screenshots/.
#include "sim/quarkxpress/host/HostWindow.h"

#include "sim/quarkxpress/host/LayoutView.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "tests/support/EventLoop.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace sim::quarkxpress::test {
namespace {

void click(QWidget* widget, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

TEST(HostWindow, ShowsTheLayoutAndSelectsTheClickedBox)
{
    ExampleHost example;
    HostWindow& window = *example.host->window();
    window.show();
    window.refresh();
    EXPECT_EQ(window.windowTitle(), "QuarkXPress — Catalogue.qxp");
    const auto* layouts = window.findChild<QComboBox*>();
    ASSERT_NE(layouts, nullptr);
    EXPECT_EQ(layouts->count(), 2);
    EXPECT_EQ(layouts->currentText(), "Print");

    LayoutView& view = *window.layoutView();
    const QRect harbour = view.boxRect(101);
    ASSERT_FALSE(harbour.isEmpty());
    EXPECT_TRUE(view.boxRect(107).isEmpty()); // on a master spread, not shown with the pages
    click(&view, harbour.center());
    EXPECT_EQ(example.current().selection, QList<BoxId> { 101 });
    click(&view, view.boxRect(106).center()); // a grouped box selects its group
    EXPECT_EQ(example.current().selection, QList<BoxId> { 130 });

    // Showing a box far down the layout scrolls it into view.
    auto* scroll = window.findChild<QScrollArea*>();
    window.resize(400, 300);
    example.host->showBox(115);
    ASSERT_TRUE(testsupport::waitUntil([&] { return scroll->verticalScrollBar()->value() > 0; }));

    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(shots);
    window.resize(760, 620);
    example.host->showBox(101);
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_TRUE(window.grab().save(shots + "/quarkxpress-host.png"));
}

TEST(HostWindow, ChoosingALayoutMakesItCurrent)
{
    HostOptions options;
    options.xtensionFiles = { xtensionPath("XTTest.so") };
    ExampleHost example(options);
    testsupport::waitUntil([] { return false; }, 50);
    HostWindow& window = *example.host->window();
    auto* layouts = window.findChild<QComboBox*>();
    ASSERT_NE(layouts, nullptr);
    emit layouts->activated(1);
    EXPECT_EQ(example.current().name, "Web");
    example.host->callLog().clear();
    // The XTensions hear of it at the next menu update.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !callNames(*example.host).isEmpty(); }));
}

} // namespace
} // namespace sim::quarkxpress::test
