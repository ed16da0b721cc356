/*
 * Puts the XTension's item into the host's menus and keeps its shortcut and enabled state current.
 * The base class registers two callbacks that lead to the virtual addMenuItems() and
 * updateMenuItems(). Adding makes the window, loads the preferences, inserts the item and gives it
 * its shortcut, in that order. The item is shared through gMainMenuItem, so the static shortcut
 * function works without a menu object.
 */
#include "xtension/common/OrvellaMenu.h"

#include "browser/prefs/Globals.h"
#include "platform/appkit/AlertService.h"
#include "platform/xtkit/QXPXTCallback.h"
#include "platform/xtkit/XTMenuTags.h"
#include "xtension/common/OrvellaGlobals.h"
#include "xtension/common/OrvellaNib.h"
#include "xtension/common/OrvellaWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace xtension {

namespace {

constexpr std::int32_t kCallbackPriority = 200;
constexpr std::uint32_t kAddMenusFlags = 1;
constexpr std::uint32_t kUpdateMenusFlags = 7;
constexpr qint64 kLastFunctionKey = 14; // F15

// The host's menus own the item; it is gone with them.
QPointer<QAction> gMainMenuItem;

bool preference(const char* key)
{
    return Globals::preferenceValue(QLatin1String(key)).toBool();
}

} // namespace

QKeySequence MenuKeySequence(qint64 keystrokeType, bool useShift, bool useOption, bool useControl)
{
    // Checked before the addition below, which relies on Qt numbering its function keys
    // consecutively: type 12 gives F13, while -1 or 15 gives an empty sequence, that is no
    // shortcut.
    if (keystrokeType < 0 || keystrokeType > kLastFunctionKey)
        return {};
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, useShift);
    modifiers.setFlag(Qt::AltModifier, useOption);
    modifiers.setFlag(Qt::ControlModifier, useControl);
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(Qt::Key_F1 + keystrokeType)));
}

OrvellaBaseMenu::OrvellaBaseMenu(const XTHost& host, XTensionID owner)
    : host_(host)
    , owner_(owner)
{
    // The callbacks lead to pure virtual methods, so they must not run before the derived
    // constructor has finished, nor once its destructor has begun.
    xtkit::QXPXTCallback& callbacks = xtkit::QXPXTCallback::sharedInstance();
    addMenuCBObj_ = callbacks.registerCallback(owner, XT_CB_ADDMENUS, kAddMenusFlags,
        kCallbackPriority, this, &OrvellaBaseMenu::addMenuItemsCB);
    updateMenuCBObj_ = callbacks.registerCallback(owner, XT_CB_UPDATEMENUS, kUpdateMenusFlags,
        kCallbackPriority, this, &OrvellaBaseMenu::updateMenuItemsCB);
}

OrvellaBaseMenu::~OrvellaBaseMenu()
{
    xtkit::QXPXTCallback& callbacks = xtkit::QXPXTCallback::sharedInstance();
    callbacks.unRegisterCallback(addMenuCBObj_);
    callbacks.unRegisterCallback(updateMenuCBObj_);
}

QAction* OrvellaBaseMenu::insertMenuItemTo(
    QMenu* menu, const QString& title, std::int32_t commandID, int position, bool shouldRegister)
{
    // Asked for before the item is made, so no item is left behind without an id.
    const std::optional<std::int16_t> menuID = host_.newMenuID();
    if (!menu || !menuID)
        return nullptr;
    auto* item = new QAction(title, menu);
    // Being the item's parent does not put it among the menu's actions, so this list holds only
    // the items already there. With three of them, position 1 inserts before the second, and 3 or
    // -1 appends.
    const QList<QAction*> items = menu->actions();
    if (position < 0 || position >= items.size())
        menu->addAction(item);
    else
        menu->insertAction(items.at(position), item);
    xtkit::setMenuItemTag(item, *menuID);
    if (shouldRegister)
        host_.registerMenuItem(owner_, commandID, *menuID);
    return item;
}

OrvellaMenu::OrvellaMenu(const XTHost& host, const XTensionIdentity& identity)
    : OrvellaBaseMenu(host, identity.id)
    , identity_(identity)
{
}

OrvellaMenu::~OrvellaMenu() = default;

bool OrvellaMenu::loadNib()
{
    // The window is kept, so adding the menus again reuses it.
    if (nib_)
        return true;
    if (!identity_.browserProfile)
        return false;
    // The callback captures nothing, so it does not depend on this menu object's lifetime.
    nib_ = std::make_unique<OrvellaNib>(
        host(), identity_, identity_.browserProfile(), [] { setOrvellaMenuKeystroke(); });
    return true;
}

XTError OrvellaMenu::addMenuItems(void* cbparam)
{
    if (!loadNib()) {
        appkit::alertService().runAlert(
            { appkit::AlertStyle::Critical, QStringLiteral("Error loading Orvella nib file"),
                QString(), { QStringLiteral("OK") }, nullptr });
        return -1;
    }
    // Has to come before setOrvellaMenuKeystroke(), which reads the loaded values. The store
    // object is only a temporary; the values are read later through the static
    // Globals::preferenceValue().
    OrvellaGlobals(identity_.bundleIdentifier).loadPreferencesGlobals();
    const auto* bar = static_cast<const QMenuBar*>(static_cast<xtmenurec*>(cbparam)->menubar);
    // A missing bar or tagged item leaves the item null, and so does a tagged item without a
    // submenu, since insertMenuItemTo() refuses a null menu.
    const QAction* tagged = bar ? xtkit::menuItemWithTag(bar, kOrvellaHostMenuTag) : nullptr;
    QAction* item
        = tagged ? insertMenuItemTo(tagged->menu(), kOrvellaMenuItemTitle, 0, -1, true) : nullptr;
    if (!item)
        return -1;
    gMainMenuItem = item;
    // The window is the connection's context. It goes with this menu object, which ends the
    // connection, so the captured pointer is not used afterwards even if the host's menu still
    // holds the item.
    QObject::connect(item, &QAction::triggered, &nib_->window(), [this] { orvellaMenuAction(); });
    setOrvellaMenuKeystroke();
    return XT_NOERR;
}

void OrvellaMenu::orvellaMenuAction()
{
    if (nib_)
        nib_->window().invokeOrvella();
}

void OrvellaMenu::setOrvellaMenuKeystroke()
{
    // The QPointer turns null when the host's menu deletes the item, so a preference change after
    // that does nothing.
    if (!gMainMenuItem)
        return;
    gMainMenuItem->setShortcut(
        MenuKeySequence(Globals::preferenceValue(QStringLiteral("menuKeystrokeType")).toLongLong(),
            preference("menuKeystrokeUseShift"), preference("menuKeystrokeUseOption"),
            preference("menuKeystrokeUseControl")));
}

QAction* OrvellaMenu::menuItem()
{
    return gMainMenuItem;
}

XTError OrvellaMenu::updateMenuItems(void*)
{
    // A document id of 0 or more enables the item, a negative one disables it.
    if (gMainMenuItem)
        gMainMenuItem->setEnabled(host().currentDocID() >= 0);
    return XT_NOERR;
}

} // namespace xtension
