/*
 * Lets Menu Manager calls work on Qt menus by casting the menu reference to a QMenu and turning
 * the item number into one of its actions. The Mac key settings of an item are kept as dynamic
 * properties on its QAction, so no table beside the menu has to be kept in step. Each setter
 * stores one property and then rebuilds the whole shortcut from all three, which is why they may
 * be called in any order.
 */
#include "platform/carbon/MenuManager.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QVariant>

#include <optional>

namespace {

constexpr const char* kCommandProperty = "macItemCommand";
constexpr const char* kGlyphProperty = "macItemGlyph";
constexpr const char* kModifiersProperty = "macItemModifiers";

// Maps both glyph ranges by their offset: 113 is 111 + 2 and gives F3, 136 gives F14. A glyph in
// the gap between them, such as 123, gives nothing.
std::optional<Qt::Key> functionKeyOfGlyph(SInt16 glyph)
{
    if (glyph >= kMenuF1Glyph && glyph <= kMenuF12Glyph)
        return Qt::Key(Qt::Key_F1 + (glyph - kMenuF1Glyph));
    if (glyph >= kMenuF13Glyph && glyph <= kMenuF15Glyph)
        return Qt::Key(Qt::Key_F13 + (glyph - kMenuF13Glyph));
    return std::nullopt;
}

// The shortcut of the item's command key, glyph and modifiers.
QKeySequence keySequenceOf(const QAction& action)
{
    // A property that was never set reads as 0, so an item with only a glyph or modifiers has no
    // shortcut until its command key is set.
    const UInt16 command = UInt16(action.property(kCommandProperty).toUInt());
    const SInt16 glyph = SInt16(action.property(kGlyphProperty).toInt());
    const UInt8 modifiers = UInt8(action.property(kModifiersProperty).toUInt());
    int key = 0;
    if (command == kMenuFunctionKeyCommand) {
        const std::optional<Qt::Key> function = functionKeyOfGlyph(glyph);
        if (!function)
            return {};
        key = *function;
    } else if (command >= 0x20 && command < 0x7F) {
        // Qt's key values for printable ASCII are the upper-case characters, so 'a' and 'A' both
        // become Key_A.
        key = QChar(command).toUpper().unicode();
    } else {
        return {};
    }
    Qt::KeyboardModifiers qt;
    if (modifiers & kMenuShiftModifier)
        qt |= Qt::ShiftModifier;
    if (modifiers & kMenuOptionModifier)
        qt |= Qt::AltModifier;
    if (modifiers & kMenuControlModifier)
        qt |= Qt::ControlModifier;
    // Command is the one modifier whose flag works in reverse: modifiers 0 means Command alone,
    // while 12 (Control 4 + no-Command 8) means Control alone.
    if (!(modifiers & kMenuNoCommandModifier))
        qt |= Qt::MetaModifier;
    return QKeySequence(QKeyCombination(qt, Qt::Key(key)));
}

// Common path of the three key setters. The property must be stored before the shortcut is built,
// because keySequenceOf reads it back from the action.
OSStatus setProperty(MenuRef menu, MenuItemIndex item, const char* name, const QVariant& value)
{
    QAction* action = MenuItemAction(menu, item);
    if (!action)
        return paramErr;
    action->setProperty(name, value);
    // The narrow context keeps the shortcut from firing across the window, where the host handles
    // keys itself.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcut(keySequenceOf(*action));
    return noErr;
}

} // namespace

MenuRef MenuRefOfQMenu(QMenu* menu)
{
    return reinterpret_cast<MenuRef>(menu);
}

QMenu* QMenuOfMenuRef(MenuRef menu)
{
    return reinterpret_cast<QMenu*>(menu);
}

UInt16 CountMenuItems(MenuRef menu)
{
    QMenu* qmenu = QMenuOfMenuRef(menu);
    return qmenu ? UInt16(qmenu->actions().size()) : 0;
}

QAction* MenuItemAction(MenuRef menu, MenuItemIndex item)
{
    QMenu* qmenu = QMenuOfMenuRef(menu);
    if (!qmenu || item < 1)
        return nullptr;
    // The list is indexed from 0 and items from 1, so item 1 is actions[0]; a number past the end
    // gives nullptr.
    const QList<QAction*> actions = qmenu->actions();
    return item <= actions.size() ? actions[item - 1] : nullptr;
}

void EnableMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (QAction* action = MenuItemAction(menu, item))
        action->setEnabled(true);
}

void DisableMenuItem(MenuRef menu, MenuItemIndex item)
{
    if (QAction* action = MenuItemAction(menu, item))
        action->setEnabled(false);
}

bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item)
{
    const QAction* action = MenuItemAction(menu, item);
    return action && action->isEnabled();
}

OSStatus SetItemCmd(MenuRef menu, MenuItemIndex item, UInt16 command)
{
    return setProperty(menu, item, kCommandProperty, uint(command));
}

OSStatus SetMenuItemKeyGlyph(MenuRef menu, MenuItemIndex item, SInt16 glyph)
{
    return setProperty(menu, item, kGlyphProperty, int(glyph));
}

OSStatus SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8 modifiers)
{
    return setProperty(menu, item, kModifiersProperty, uint(modifiers));
}

OSStatus ClearMenuItemIcon(MenuRef menu, MenuItemIndex item)
{
    QAction* action = MenuItemAction(menu, item);
    if (!action)
        return paramErr;
    action->setIcon({});
    return noErr;
}

QString MenuItemKeyEquivalentText(MenuRef menu, MenuItemIndex item)
{
    const QAction* action = MenuItemAction(menu, item);
    return action ? action->shortcut().toString(QKeySequence::PortableText) : QString();
}

// Deletes only a menu without a parent. A parented menu belongs to its Qt parent, which would
// otherwise be left to manage a deleted child.
void ReleaseMenu(MenuRef menu)
{
    QMenu* qmenu = QMenuOfMenuRef(menu);
    if (qmenu && !qmenu->parent())
        delete qmenu;
}

SInt32 PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem)
{
    QMenu* qmenu = QMenuOfMenuRef(menu);
    if (!qmenu)
        return 0;
    // Blocks until the menu closes. A popUpItem of 0 finds no action, so no item starts as the
    // current one.
    const QAction* chosen
        = qmenu->exec(QPoint(left, top), MenuItemAction(menu, MenuItemIndex(popUpItem)));
    // An action chosen in a submenu is not in this menu's own list, so it gives -1 and is answered
    // as 0, like a dismissal.
    const qsizetype index = chosen ? qmenu->actions().indexOf(chosen) : -1;
    return index < 0 ? 0 : SInt32(index + 1);
}
