/*
 * Runs the menu calls against real QMenu objects, with items addressed by positions that start at
 * 1. The key equivalent is built up by separate setters for command, glyph and modifiers, and the
 * shown shortcut depends on all three. The pop-up test answers its own menu from a timer, because
 * the call blocks until the menu closes.
 */
#include "platform/carbon/MenuManager.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(MenuManager, KeyEquivalentsShowAsTheItemsShortcut)
{
    QMenu menu;
    menu.addAction("First");
    menu.addSeparator();
    menu.addAction("Kestrin Orvella...");
    const MenuRef ref = MenuRefOfQMenu(&menu);
    ASSERT_EQ(CountMenuItems(ref), 3); // the separator counts

    // Command is implied unless kMenuNoCommandModifier is set, so 'k' with Option alone shows Meta
    // as well. With kMenuFunctionKeyCommand the glyph picks the key: 111 shows F1 and 135 shows
    // F13.
    const struct {
        UInt16 command;
        SInt16 glyph;
        UInt8 modifiers;
        const char* shown;
    } cases[] = {
        { kMenuFunctionKeyCommand, 135, kMenuControlModifier | kMenuNoCommandModifier, "Ctrl+F13" },
        { kMenuFunctionKeyCommand, 111, kMenuNoCommandModifier, "F1" },
        { kMenuFunctionKeyCommand, 122, kMenuShiftModifier | kMenuNoCommandModifier, "Shift+F12" },
        { kMenuFunctionKeyCommand, 137,
            kMenuShiftModifier | kMenuOptionModifier | kMenuNoCommandModifier, "Alt+Shift+F15" },
        { 'k', 0, kMenuOptionModifier, "Meta+Alt+K" }, // Command unless told otherwise
        { 0, 0, 0, "" }, // a command key of 0 shows nothing
        { kMenuFunctionKeyCommand, 0, kMenuNoCommandModifier, "" }, // no glyph
    };
    // The cases share one item, so each must fully replace the shortcut left by the one before;
    // the empty ones prove that an old shortcut is cleared.
    for (const auto& c : cases) {
        EXPECT_EQ(SetItemCmd(ref, 3, c.command), noErr);
        EXPECT_EQ(SetMenuItemKeyGlyph(ref, 3, c.glyph), noErr);
        EXPECT_EQ(SetMenuItemModifiers(ref, 3, c.modifiers), noErr);
        EXPECT_EQ(MenuItemKeyEquivalentText(ref, 3), c.shown);
    }
    // The shortcut belongs to the open menu only, not to the host's windows.
    EXPECT_EQ(MenuItemAction(ref, 3)->shortcutContext(), Qt::WidgetShortcut);
    // The menu has three items numbered from 1, so 4 and 0 lie just outside either end.
    EXPECT_EQ(SetItemCmd(ref, 4, 'x'), paramErr);
    EXPECT_EQ(SetItemCmd(ref, 0, 'x'), paramErr);
}

TEST(MenuManager, ItemsAreEnabledAndDisabledByPosition)
{
    QMenu menu;
    menu.addAction("One");
    menu.addAction("Two");
    const MenuRef ref = MenuRefOfQMenu(&menu);
    DisableMenuItem(ref, 2);
    EXPECT_TRUE(IsMenuItemEnabled(ref, 1));
    EXPECT_FALSE(IsMenuItemEnabled(ref, 2));
    EnableMenuItem(ref, 2);
    EXPECT_TRUE(IsMenuItemEnabled(ref, 2));
    DisableMenuItem(ref, 9); // nothing there
    EXPECT_FALSE(IsMenuItemEnabled(ref, 9));
}

// The pop-up's answer is the item chosen from 1, 0 when it is dismissed; it opens at the point.
TEST(MenuManager, APopUpAnswersTheItemChosenOrNone)
{
    const struct {
        int key; // pressed with item 3 current
        SInt32 answer;
    } cases[] = { { Qt::Key_Return, 3 }, { Qt::Key_Escape, 0 } };
    for (const auto& c : cases) {
        QMenu menu;
        for (const char* row : { "Disk", "Folder", "file.tif" })
            menu.addAction(row);
        QPoint shownAt;
        // Queued before the blocking call and run by the event loop inside it. The captured
        // references stay valid because the call has not returned by then.
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_EQ(shown, &menu);
            shownAt = shown->pos();
            shown->setActiveAction(shown->actions().at(2));
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(shown, &press);
        });
        // The point is given as top, then left, so 40, 60 opens the menu at x 60, y 40.
        EXPECT_EQ(PopUpMenuSelect(MenuRefOfQMenu(&menu), 40, 60, 0), c.answer) << c.key;
        EXPECT_EQ(shownAt, QPoint(60, 40));
    }
    EXPECT_EQ(PopUpMenuSelect(nullptr, 0, 0, 0), 0);
}

} // namespace
