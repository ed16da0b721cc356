// The built plug-in, loaded by the simulated QuarkXPress in the test's process from the host
// bundle's XTensions folder, with its resource bundle beside it.
#include "sim/quarkxpress/host/HostWindow.h"
#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using namespace sim::quarkxpress;
using test::callNames;

HostOptions withOrvella7()
{
    HostOptions options;
    options.xtensionFiles = { QStringLiteral(ORVELLA7_PLUGIN_PATH) };
    return options;
}

TEST(Orvella7Plugin, ExportsItsActivationOnly)
{
    void* plugin = dlopen(ORVELLA7_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    EXPECT_NE(dlsym(plugin, "XTActivateCallback"), nullptr);
    EXPECT_EQ(
        dlsym(plugin, "_ZN8xtension16ActivateXTensionEP13xtactivaterecRKNS_16XTensionIdentityE"),
        nullptr);
    dlclose(plugin);
}

TEST(Orvella7Plugin, LoadsWithItsResourcesAddsItsItemAndLeavesNothingBehind)
{
    test::PreparedExample example;
    QuarkXPressHost host(withOrvella7());
    host.start();
    ASSERT_EQ(host.xtensions().size(), 1u);
    const XTensionRecord& xtension = *host.xtensions().front();
    ASSERT_EQ(xtension.state, XTensionRecord::State::active) << xtension.problem.toStdString();
    EXPECT_EQ(xtension.id, 0x5854524Bu);

    // Its bundle and string table open; the host's log shows where.
    QString opened;
    for (const CallRecord& record : host.callLog().records()) {
        if (record.op == HostOp::xrmOpenBundle || record.op == HostOp::xrmOpenStringTable)
            opened += record.text() + '\n';
    }
    EXPECT_EQ(opened,
        "xtxrm 1 open resource bundle (\"com.kestrinsoftware.XTension.Orvella7.Bundle\", 1) -> 0\n"
        "xtxrm 5 open string table (\"Master.strings\") -> 0\n");
    EXPECT_EQ(host.handles().live().bundles, 1);
    EXPECT_EQ(host.handles().live().strings, 0);

    const QList<QAction*> items = host.window()->utilitiesMenu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), "Kestrin Orvella...");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F13));
    EXPECT_FALSE(items[0]->isEnabled());
    ASSERT_TRUE(std::holds_alternative<XTProjectRef>(host.openProject(example.project)));
    EXPECT_TRUE(testsupport::waitUntil([&] { return items[0]->isEnabled(); }));

    // The information and rename panels show the bundle's toolbar image.
    const QImage toolbar(QStringLiteral(ORVELLA7_PLUGIN_PATH).replace(".so", ".bundle")
        + "/Contents/Resources/OrvellaToolbar.png");
    ASSERT_FALSE(toolbar.isNull());
    for (const char* name : { "leftPanelToolbar", "bottomToolbar" }) {
        const QLabel* shown = nullptr;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!shown)
                shown = window->findChild<QLabel*>(QString::fromLatin1(name));
        }
        ASSERT_TRUE(shown) << name;
        EXPECT_EQ(shown->pixmap().toImage().convertToFormat(toolbar.format()), toolbar) << name;
    }

    host.callLog().clear();
    host.quit();
    EXPECT_EQ(callNames(host).mid(0, 4).join('\n'),
        "callback 4 deactivate\nxtxrm 2 close resource bundle\nQXPXTCallback: unregister\n"
        "QXPXTCallback: unregister");
    EXPECT_EQ(host.handles().live(), LiveHandles {});
}

} // namespace
