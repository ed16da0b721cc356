/*
 * Drives the key map and button state with synthetic Qt events, then reads them back through the
 * Carbon-style queries. The fixture installs the monitor on the application object, so an event
 * sent to a plain widget is enough to change the state. That state outlives a single test, which
 * is why teardown sends a deactivation. The last test needs no events: it checks the tables that
 * turn Qt keys, modifiers and text into Mac values.
 */
#include "platform/carbon/KeyMap.h"

#include "platform/carbon/MacVirtualKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A key event as the window system delivers it to a widget of the application.
void send(QWidget& widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
}

class KeyMapTest : public testing::Test {
protected:
    // Runs before each test on the same application object, so installing the monitor again must
    // do no harm.
    void SetUp() override { InstallKeyMapMonitor(QCoreApplication::instance()); }
    void TearDown() override
    {
        // Nothing held is left for the next test.
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(&widget, &deactivate);
    }
    QWidget widget;
};

TEST_F(KeyMapTest, KeysHeldInAnyWidgetSetTheirBitsUntilReleased)
{
    EXPECT_FALSE(IsThisKeyPhysicallyPressed(122));
    send(widget, QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_TRUE(IsThisKeyPhysicallyPressed(122));
    KeyMapByteArray keys;
    // The map has one bit per key code, the lowest bit first: 122 = 15 * 8 + 2, so the mask is 1
    // << 2 = 0x04.
    GetKeys(keys);
    EXPECT_EQ(keys[15], 0x04); // 122: bit 2 of byte 15
    send(widget, QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    EXPECT_FALSE(IsThisKeyPhysicallyPressed(122));
}

TEST_F(KeyMapTest, ModifiersAreTheMacKeysCtrlCountingAsCommandToo)
{
    const struct {
        Qt::KeyboardModifiers held;
        std::vector<UInt8> down;
        std::vector<UInt8> up;
    } cases[] = {
        { Qt::AltModifier, { kVK_Option }, { kVK_Command, kVK_Control, kVK_Shift } },
        { Qt::ControlModifier, { kVK_Control, kVK_Command }, { kVK_Option } },
        { Qt::MetaModifier, { kVK_Command }, { kVK_Control } },
        { Qt::ShiftModifier | Qt::AltModifier, { kVK_Shift, kVK_Option }, { kVK_Command } },
    };
    // The release still reports the modifiers as held, so they carry over into the next case. Each
    // later case lists as up a key that the one before held, which proves that a new event
    // replaces the old modifiers: Option from the first must be gone in the second.
    for (const auto& c : cases) {
        send(widget, QEvent::KeyPress, Qt::Key_A, c.held);
        for (const UInt8 key : c.down)
            EXPECT_TRUE(IsThisKeyPhysicallyPressed(key)) << int(key);
        for (const UInt8 key : c.up)
            EXPECT_FALSE(IsThisKeyPhysicallyPressed(key)) << int(key);
        send(widget, QEvent::KeyRelease, Qt::Key_A, c.held);
    }
    // Releasing the modifier itself lets it go.
    send(widget, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(IsThisKeyPhysicallyPressed(kVK_Option));
    // The event still carries AltModifier although Alt is the key going up, so the key itself has
    // to decide, not the modifiers.
    send(widget, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_FALSE(IsThisKeyPhysicallyPressed(kVK_Option));
}

TEST_F(KeyMapTest, ATestCanHoldKeysInPlaceOfTheKeyboard)
{
    send(widget, QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    {
        // While this object lives its keys replace the real ones, so the held F2 (120) reads as
        // up. It shows again once the scope ends.
        const ScopedHeldKeys held { kVK_Command, kVK_Option, kVK_Shift };
        EXPECT_TRUE(IsThisKeyPhysicallyPressed(kVK_Command));
        EXPECT_TRUE(IsThisKeyPhysicallyPressed(kVK_Shift));
        EXPECT_FALSE(IsThisKeyPhysicallyPressed(120));
    }
    EXPECT_TRUE(IsThisKeyPhysicallyPressed(120));
    EXPECT_FALSE(IsThisKeyPhysicallyPressed(200)); // no such key
}

TEST_F(KeyMapTest, TheButtonIsDownFromItsPressToItsRelease)
{
    // button is the one that changed and held is the set still down after the event, so a move has
    // no button and a release of the last one has none held.
    const auto mouse = [this](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(1, 1), QPointF(1, 1), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    };
    EXPECT_FALSE(Button());
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(Button());
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton); // a drag
    EXPECT_TRUE(Button());
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(Button());
    // Only the left button counts.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(Button());
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(&widget, &deactivate);
    EXPECT_FALSE(Button()); // a release made elsewhere is not seen
}

TEST(MacVirtualKeys, QtKeysGiveTheMacCodesModifiersAndCharacters)
{
    // The keypad modifier tells two keys with the same Qt code apart: 5 is 23 on the main row and
    // 87 on the keypad.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } keys[] = {
        { Qt::Key_F1, {}, 122 },
        { Qt::Key_F4, {}, 118 },
        { Qt::Key_F13, {}, 105 },
        { Qt::Key_F15, {}, 113 },
        { Qt::Key_A, {}, 0 },
        { Qt::Key_Return, {}, 36 },
        { Qt::Key_5, {}, 23 },
        { Qt::Key_5, Qt::KeypadModifier, 87 },
        { Qt::Key_Enter, Qt::KeypadModifier, 76 },
        { Qt::Key_PageDown, {}, 121 },
        { Qt::Key_Up, {}, 126 },
        { Qt::Key_Space, {}, 49 },
    };
    for (const auto& k : keys)
        EXPECT_EQ(MacVirtualKeyForQtKey(k.key, k.modifiers), std::optional<UInt8>(k.code)) << k.key;
    // A is code 0, so a missing key needs nullopt; 0 could not tell the two apart.
    EXPECT_EQ(MacVirtualKeyForQtKey(Qt::Key_MediaPlay), std::nullopt);
    // Here Ctrl gives controlKey alone, unlike the key map, where it also holds Command down.
    EXPECT_EQ(MacModifiersForQt(Qt::ControlModifier | Qt::AltModifier), controlKey | optionKey);
    EXPECT_EQ(MacModifiersForQt(Qt::MetaModifier | Qt::ShiftModifier), cmdKey | shiftKey);
    EXPECT_EQ(MacCharacterForKey(Qt::Key_F13, {}), 0x10);
    EXPECT_EQ(MacCharacterForKey(Qt::Key_Left, {}), 0x1C);
    EXPECT_EQ(MacCharacterForKey(Qt::Key_E, QString::fromUtf8("é")), 0x8E);
    EXPECT_EQ(MacCharacterForKey(Qt::Key_unknown, QString::fromUtf8("東")), 0);
}

} // namespace
