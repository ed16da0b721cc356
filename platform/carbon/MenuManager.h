#pragma once

// The Menu Manager over the host's Qt menus: a MenuRef is a QMenu, its items (separators
// included) are numbered from 1. An item's key equivalent is its command key, key glyph and
// modifier set; the menu shows it as the item's shortcut, triggered only from the open menu
// (the host's own key handling stays the host's). Modifiers: Shift, Option (Alt), Control
// (Ctrl), and Command (Meta) unless the no-Command flag is set.

#include "platform/carbon/MacTypes.h"

#include <QString>

using MenuRef = struct OpaqueMenuRef*;
using MenuItemIndex = UInt16;

class QAction;
class QMenu;

enum : UInt8 {
    kMenuShiftModifier = 1,
    kMenuOptionModifier = 2,
    kMenuControlModifier = 4,
    kMenuNoCommandModifier = 8,
};

// The command key that asks for the key glyph instead of a character.
inline constexpr UInt16 kMenuFunctionKeyCommand = 0x19;

// Key glyphs of the function keys: F1 to F12 are 111 to 122, F13 to F15 135 to 137.
enum : SInt16 {
    kMenuF1Glyph = 111,
    kMenuF12Glyph = 122,
    kMenuF13Glyph = 135,
    kMenuF15Glyph = 137,
};

MenuRef MenuRefOfQMenu(QMenu* menu);
QMenu* QMenuOfMenuRef(MenuRef menu);

UInt16 CountMenuItems(MenuRef menu);
// The item's action; nullptr for no such item.
QAction* MenuItemAction(MenuRef menu, MenuItemIndex item);

void EnableMenuItem(MenuRef menu, MenuItemIndex item);
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);

// Each answers paramErr (the set-ups nothing) for no such item.
OSStatus SetItemCmd(MenuRef menu, MenuItemIndex item, UInt16 command);
OSStatus SetMenuItemKeyGlyph(MenuRef menu, MenuItemIndex item, SInt16 glyph);
OSStatus SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8 modifiers);
// The item shows no icon (the only icon this platform sets).
OSStatus ClearMenuItemIcon(MenuRef menu, MenuItemIndex item);

// The shortcut an item shows, "" for none ("Ctrl+F13").
QString MenuItemKeyEquivalentText(MenuRef menu, MenuItemIndex item);

// Frees a menu made for a caller (one loaded from resources), which no menu bar holds.
void ReleaseMenu(MenuRef menu);

// Shows the menu with its top left at the global point, item popUpItem (from 1; 0 none)
// current, until a choice or a dismissal: the item chosen in the low word, 0 for none (the
// high word, the menu's id, is 0: these menus have none).
SInt32 PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem);
