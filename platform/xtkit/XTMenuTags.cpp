/*
 * Stores an item's tag as a dynamic property on its QAction and finds an item by comparing tags
 * along the menu's own actions, without going into submenus.
 */
#include "platform/xtkit/XTMenuTags.h"

#include <QAction>
#include <QWidget>

namespace xtkit {

namespace {

constexpr char kTagProperty[] = "xtMenuTag";

} // namespace

QAction* menuItemWithTag(const QWidget* menu, int tag)
{
    if (!menu)
        return nullptr;
    for (QAction* item : menu->actions()) {
        if (menuItemTag(item) == tag)
            return item;
    }
    return nullptr;
}

void setMenuItemTag(QAction* item, int tag)
{
    item->setProperty(kTagProperty, tag);
}

int menuItemTag(const QAction* item)
{
    // An unset property reads as an invalid QVariant, which toInt() turns into 0, so a search for
    // tag 0 finds the first untagged item.
    return item->property(kTagProperty).toInt();
}

} // namespace xtkit
