// The keyboard shortcut: the keyinforec built from a key event, the key equivalent shown on
// the menu item, and the idle-time test of the host's current event against the stored one.
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/KeyboardShortcut.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/tests/HostedCarbon.h"
#include "platform/carbon/KeyMap.h"
#include "platform/carbon/MacVirtualKeys.h"
#include "sim/quarkxpress/host/CarbonEvents.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace carbon::test {
namespace {

// The key is built without an event, so character and label stay 0. That does no harm, as keys are
// compared by virtual key, modifiers and type only.
keyinforec key(UInt16 virtualKey, UInt16 modifiers)
{
    keyinforec made {};
    made.virtualKey = virtualKey;
    made.modifiers = modifiers;
    made.rawModifiers = modifiers;
    made.keyType = GetKeyType(virtualKey);
    return made;
}

// Several cases are neighbours that differ in type: 116 is a navigation key but 117 is not, and 10
// lies between the letters 0 and 46 without being one.
TEST(KeyboardShortcut, KeyTypesByVirtualKey)
{
    const struct {
        UInt16 virtualKey;
        UInt16 type;
    } cases[] = { { 122, kFunctionKey }, { 113, kFunctionKey }, { 105, kFunctionKey },
        { 82, kKeypadDigit }, { 92, kKeypadDigit }, { 90, kOtherKey }, { 116, kNavigationKey },
        { 117, kOtherKey }, { 123, kArrowKey }, { 0, kLetterKey }, { 10, kOtherKey },
        { 46, kLetterKey }, { 50, kPunctuationKey }, { 36, kReturnKey }, { 76, kReturnKey },
        { 49, kSpaceKey }, { 29, kDigitKey }, { 127, kOtherKey } };
    for (const auto& c : cases)
        EXPECT_EQ(GetKeyType(c.virtualKey), c.type) << c.virtualKey;
}

// An event word normally has the virtual key in its high byte and the character in its low byte.
// For some function keys the two come swapped, and only the key map can tell which reading is
// right.
TEST(KeyboardShortcut, TheRecordOfAnEventKeepsItsModifiersAndReadsTheSwappedFunctionKeys)
{
    const keyinforec standard = GetOrvellaDefaultKeyInfo();
    EXPECT_EQ(standard.virtualKey, 105);
    EXPECT_EQ(standard.character, 0x10);
    // The raw field keeps the modifiers as they came; the other one drops the bit 0x0080, so
    // 0x1080 becomes 0x1000, Control alone.
    EXPECT_EQ(standard.rawModifiers, 0x1080);
    EXPECT_EQ(standard.modifiers, 0x1000);
    EXPECT_EQ(standard.keyType, kFunctionKey);
    EXPECT_EQ(standard.label, 0);

    keyinforec f1 {};
    {
        // The scope ends the holding of F1 before the same word is read a second time.
        const ScopedHeldKeys held { 122 };
        EXPECT_TRUE(IsKeyPressed(122));
        EXPECT_FALSE(IsKeyPressed(120));
        // A Carbon key map has 128 keys, so 0x1FF lies outside it and must count as not pressed.
        EXPECT_FALSE(IsKeyPressed(0x1FF));
        // The low byte 0x7A is 122, the code of F1, which is held. So it becomes the virtual key
        // and the high byte 0x06 the character.
        FillKeyInfoRec({ 0x067A, 0x0080 }, f1);
    }
    EXPECT_EQ(f1.virtualKey, 122);
    EXPECT_EQ(f1.character, 0x06);
    EXPECT_EQ(f1.modifiers, 0);
    EXPECT_EQ(f1.keyType, kFunctionKey);
    // Without F1 held the same word is another key: the swap is told by the key map.
    keyinforec other {};
    FillKeyInfoRec({ 0x067A, 0 }, other);
    EXPECT_EQ(other.virtualKey, 0x06);
    // Equal keys need equal virtual keys, modifiers and key types only.
    keyinforec sameKey = standard;
    sameKey.character = 'x';
    sameKey.rawModifiers = 0;
    EXPECT_TRUE(AreKeysEqual(sameKey, standard));
    EXPECT_FALSE(AreKeysEqual(key(105, 0), standard));
    // The parts go back in the normal order: 105 is 0x69, which gives 0x69 above 0x10.
    EXPECT_EQ(BuildKeyFromVirtualKeyAndMacascii(105, 0x10), 0x6910);
    // The low bytes 0x7A, 0x78, 0x63 and 0x76 are the codes of F1 to F4.
    for (const UInt16 word : { 0x067A, 0x0778, 0x0863, 0x0976 })
        EXPECT_TRUE(IsMacKeyEventAnFKeyWithNoModifiers(word));
    // Here the code of F1 is in the high byte, the normal order, so this is not the swapped form.
    EXPECT_FALSE(IsMacKeyEventAnFKeyWithNoModifiers(0x7A10));
}

TEST(KeyboardShortcut, FunctionKeysShowTheirGlyphWithoutCommandOtherKeysShowNothing)
{
    QMenu menu;
    menu.addAction("Kestrin Orvella...");
    const MenuRef ref = MenuRefOfQMenu(&menu);
    // The virtual codes follow no order, so the place in this list gives the number: index 12
    // holds 105 and must show as F13.
    const UInt16 functionKeys[]
        = { 122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113 };
    for (int n = 0; n < 15; ++n) {
        SetOneMenuShortcut(ref, 1, key(functionKeys[n], shiftKey | controlKey));
        EXPECT_EQ(MenuItemKeyEquivalentText(ref, 1), QString("Ctrl+Shift+F%1").arg(n + 1));
    }
    SetOneMenuShortcut(ref, 1, key(105, optionKey));
    EXPECT_EQ(MenuItemKeyEquivalentText(ref, 1), "Alt+F13");
    // The item still shows Alt+F13 from the step before, so the empty text proves that setting a
    // letter also removes the old equivalent.
    SetOneMenuShortcut(ref, 1, key(40, controlKey)); // K, a letter: no key equivalent
    EXPECT_EQ(MenuItemKeyEquivalentText(ref, 1), "");
}

// The word goes into the event as its message, with the virtual key in the high byte unless a case
// swaps it on purpose.
xteventrec keyDown(UInt16 word, UInt16 modifiers, UInt16 what = XT_EVENT_KEYDOWN)
{
    return { what, word, 0, { 0, 0 }, modifiers };
}

// Each case stores a shortcut, passes one event to the host's idle callback and looks for the main
// dialog. Key-down and auto-key both count.
TEST(KeyboardShortcut, TheIdleTestOpensTheMainDialogForTheStoredShortcutOnly)
{
    // Two cases need the key map: the swapped word of F1, and Option, which is held but missing
    // from the event's modifiers. In the last case 0x286B is virtual key 40 with the character k,
    // so a letter works as a shortcut although the menu does not show it.
    const struct {
        const char* name;
        keyinforec stored;
        xteventrec event;
        std::vector<UInt8> held;
        bool opens;
    } cases[] = {
        { "Control-F13, the default", GetOrvellaDefaultKeyInfo(), keyDown(0x6910, 0x1000), {},
            true },
        { "auto-key", GetOrvellaDefaultKeyInfo(), keyDown(0x6910, 0x1000, XT_EVENT_AUTOKEY), {},
            true },
        { "F13 alone", GetOrvellaDefaultKeyInfo(), keyDown(0x6910, 0), {}, false },
        { "key-up", GetOrvellaDefaultKeyInfo(), keyDown(0x6910, 0x1000, XT_EVENT_KEYUP), {},
            false },
        { "F1 as the host reports it", key(122, 0), keyDown(0x067A, 0), { 122 }, true },
        { "Option held but not reported", key(105, optionKey), keyDown(0x6910, 0), { 58 }, true },
        { "a letter key", GetOrvellaDefaultKeyInfo(), keyDown(0x0061, 0x1000), {}, false },
        { "a stored letter", key(40, controlKey), keyDown(0x286B, 0x1000), {}, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostedOrvella5 hosted;
        // The shortcut is stored after set-up, which would otherwise load the preferences over it.
        SetStoredShortcut(c.stored);
        // The keys are held from here to the end of the round, and not while the host is being set
        // up. Only the first key of a case is used.
        std::optional<ScopedHeldKeys> held;
        if (!c.held.empty())
            held.emplace(std::initializer_list<UInt8> { c.held.front() });
        // This stays false when no dialog comes up, because the second function runs only for a
        // window that shows.
        bool opened = false;
        whileDialogShows(
            *hosted.host, [&] { hosted.host->carbonEvents()->idle(c.event); },
            [&](QWidget& window) { opened = window.windowTitle() == "Kestrin Orvella"; });
        EXPECT_EQ(opened, c.opens);
    }
}

TEST(KeyboardShortcut, NothingOpensWithoutADocumentOrWhileADialogIsUp)
{
    {
        // The matching key press alone is not enough: this host has no project open.
        HostedOrvella5 hosted(HostedOrvella5::Example::closed);
        hosted.host->callLog().clear();
        hosted.host->carbonEvents()->idle(keyDown(0x6910, 0x1000));
        EXPECT_FALSE(callsFrom(*hosted.host).contains("xtxdcore 1 open dialog"));
    }
    HostedOrvella5 hosted;
    int opened = 0;
    // The shortcut is sent from inside the About dialog, and the calls are counted before that
    // dialog closes.
    whileDialogShows(
        *hosted.host,
        [&] {
            Host<xtkit::XTOp::xdOpenDialog>(gXtaboutwapcbcode, std::int32_t(0), std::int32_t(0));
        },
        [&](QWidget&) {
            hosted.host->carbonEvents()->idle(keyDown(0x6910, 0x1000));
            opened = int(callsFrom(*hosted.host).count("xtxdcore 1 open dialog"));
        });
    EXPECT_EQ(opened, 0); // the About dialog's own open ends only after it closes
}

} // namespace
} // namespace carbon::test
