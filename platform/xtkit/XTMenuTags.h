#pragma once

// The host's menus are Qt menus; each item carries its host tag (a 16-bit number) in the
// action's "xtMenuTag" property. The host tags the items of its menu bar; an XTension tags the
// items it inserts with the menu ids the host hands out.

class QAction;
class QWidget;

namespace xtkit {

// The first item of the menu bar or menu with the tag; nullptr when there is none.
QAction* menuItemWithTag(const QWidget* menu, int tag);

void setMenuItemTag(QAction* item, int tag);
// 0 when the item has no tag.
int menuItemTag(const QAction* item);

} // namespace xtkit
