// The menu item under the host's tag-9 item: its title, its shortcut from the preferences,
// its enabled state, and one menu object for the XTension's life.
#include "browser/prefs/Globals.h"
#include "platform/xtkit/XTMenuTags.h"
#include "sim/quarkxpress/host/HostWindow.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Printers.h"
#include "xtension/common/OrvellaMenu.h"
#include "xtension/common/tests/HostedXTension.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

using sim::quarkxpress::test::callNames;

QList<QAction*> utilityItems(const QuarkXPressHost& host)
{
    return host.window()->utilitiesMenu()->actions();
}

// The type counts from F1, so 0 gives F1, 12 gives F13 and 14, the last one offered, gives F15. A
// type outside that range gives an empty sequence even when a modifier is set.
TEST(MenuKeystroke, FunctionKeysWithTheirModifiers)
{
    // The option flag becomes Qt's ALT, and the modifiers can be combined freely.
    const struct {
        qint64 type;
        bool shift;
        bool option;
        bool control;
        QKeySequence shortcut;
    } cases[] = {
        { 0, false, false, false, QKeySequence(Qt::Key_F1) },
        { 14, false, false, false, QKeySequence(Qt::Key_F15) },
        { 12, false, false, true, QKeySequence(Qt::CTRL | Qt::Key_F13) },
        { 4, true, false, false, QKeySequence(Qt::SHIFT | Qt::Key_F5) },
        { 6, false, true, false, QKeySequence(Qt::ALT | Qt::Key_F7) },
        { 4, true, true, true, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::CTRL | Qt::Key_F5) },
        // No function key for a type the pop-up does not offer.
        { 15, false, false, true, QKeySequence() },
        { -1, true, false, false, QKeySequence() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuKeySequence(c.type, c.shift, c.option, c.control), c.shortcut)
            << c.shortcut.toString().toStdString() << " for type " << c.type;
    }
}

TEST(OrvellaMenu, ItemUnderTagNineEnabledOnlyWithALayoutOpen)
{
    // The host starts with no project open, so the item must already be in the menu but disabled.
    HostedXTension hosted(HostedXTension::Example::closed);
    const QList<QAction*> items = utilityItems(*hosted.host);
    // Fatal, because the next line takes the first item.
    ASSERT_EQ(items.size(), 1);
    QAction* item = items[0];
    EXPECT_EQ(item, OrvellaMenu::menuItem());
    EXPECT_EQ(item->text(), "Kestrin Orvella...");
    // The default shortcut is type 12 with control, the third case of the table above.
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F13));
    EXPECT_EQ(xtkit::menuItemTag(item), 1000);
    ASSERT_EQ(hosted.host->registeredMenuItems().size(), 1);
    EXPECT_EQ(hosted.host->registeredMenuItems()[0].owner, kOrvellaXTensionID);
    EXPECT_EQ(hosted.host->registeredMenuItems()[0].command, 0);
    // The menu ID given to the host is the tag the item carries, so the two must stay equal.
    EXPECT_EQ(hosted.host->registeredMenuItems()[0].menuID, 1000);
    EXPECT_FALSE(item->isEnabled());

    const auto opened = hosted.host->openProject(hosted.example.project);
    ASSERT_TRUE(std::holds_alternative<XTProjectRef>(opened));
    // The item may follow the host a little later, so the test runs the event loop until the state
    // changes, both here and after the project closes.
    EXPECT_TRUE(testsupport::waitUntil([&] { return item->isEnabled(); }));
    hosted.host->closeProject(std::get<XTProjectRef>(opened));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !item->isEnabled(); }));
}

TEST(OrvellaMenu, ShortcutFollowsThePreferencesWithOneMenuObject)
{
    // Must be in place before the host starts, since the XTension reads its preferences then.
    // Control is switched off explicitly because the default shortcut has it on; type 4 with shift
    // then gives Shift+F5.
    const StoredPreferences stored(QVariantMap { { "menuKeystrokeType", qint64(4) },
        { "menuKeystrokeUseShift", true }, { "menuKeystrokeUseControl", false } });
    HostedXTension hosted;
    QAction* item = OrvellaMenu::menuItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));

    // A change of the shortcut reaches the item at once, through no new menu object.
    Globals::setPreferenceValue(QStringLiteral("menuKeystrokeType"), qint64(0));
    // The shift stored at the start still holds, so type 0 with option added gives Shift+Alt+F1.
    // The item is brought into line by the call that follows.
    Globals::setPreferenceValue(QStringLiteral("menuKeystrokeUseOption"), true);
    OrvellaMenu::setOrvellaMenuKeystroke();
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F1));
    // A menu update must add nothing: the two callback registrations, the one call to add menus
    // and the single item all stay as they were.
    hosted.host->updateMenus();
    EXPECT_EQ(callNames(*hosted.host).count("QXPXTCallback: register"), 2);
    EXPECT_EQ(callNames(*hosted.host).count("callback 6 add menus"), 1);
    EXPECT_EQ(utilityItems(*hosted.host).size(), 1);

    // The kit refuses a second object's registrations: its callbacks would run twice.
    const OrvellaMenu second(hosted.xtHost(), testedXTension().identity);
    // The refusal concerns the second object alone; the XTension's own menu keeps its registration
    // and goes on serving the item.
    EXPECT_FALSE(second.isRegistered());
    EXPECT_TRUE(MainXT::GetInstance()->menu()->isRegistered());
}

} // namespace
} // namespace xtension::test
