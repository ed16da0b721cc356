#pragma once

// The XTension's place in the host's menus. OrvellaBaseMenu registers the add-menu and
// update-menu callbacks with QXPXTCallback for as long as it lives and inserts items into
// host menus under menu ids the host hands out. OrvellaMenu is the XTension's one menu
// object: adding the menus makes the XTension's window (hidden until it is opened), loads the
// preferences and appends "Kestrin Orvella..." with its function-key shortcut to the submenu
// of the host's item with tag 9; updating them enables the item only while a layout is open;
// choosing it opens the window.
//
// The shortcut is set by a plain function of the preferences (setOrvellaMenuKeystroke), so
// whoever changes the shortcut never needs a menu object of its own: a second one would have
// its callbacks registered twice.

#include "xtension/common/XTHost.h"
#include "xtension/common/XTensionIdentity.h"

#include <QKeySequence>

#include <memory>

class QAction;
class QMenu;

namespace xtkit {
class QXPXTCallbackRegistration;
}

namespace xtension {

class OrvellaNib;

inline const QString kOrvellaMenuItemTitle = QStringLiteral("Kestrin Orvella...");
inline constexpr int kOrvellaHostMenuTag = 9;

// The shortcut of the preferences: F1 to F15 for "menuKeystrokeType" 0 to 14, with Shift,
// Option (Alt) and Control as the three switches say; never Command. No shortcut for a type
// outside 0 to 14.
QKeySequence MenuKeySequence(qint64 keystrokeType, bool useShift, bool useOption, bool useControl);

class OrvellaBaseMenu {
public:
    OrvellaBaseMenu(const XTHost& host, XTensionID owner);
    virtual ~OrvellaBaseMenu();
    OrvellaBaseMenu(const OrvellaBaseMenu&) = delete;
    OrvellaBaseMenu& operator=(const OrvellaBaseMenu&) = delete;

    // Whether both callbacks were registered.
    bool isRegistered() const { return addMenuCBObj_ && updateMenuCBObj_; }

    // An item titled `title` at the end of the menu (position -1) or at that index, tagged with
    // a new host menu id and registered with the host when asked; nullptr when the host hands
    // out no menu id. The menu owns the item.
    QAction* insertMenuItemTo(QMenu* menu, const QString& title, std::int32_t commandID,
        int position, bool shouldRegister);

protected:
    virtual XTError addMenuItems(void* cbparam) = 0;
    virtual XTError updateMenuItems(void* cbparam) = 0;

    const XTHost& host() const { return host_; }

private:
    XTError addMenuItemsCB(void* cbparam) { return addMenuItems(cbparam); }
    XTError updateMenuItemsCB(void* cbparam) { return updateMenuItems(cbparam); }

    const XTHost& host_;
    XTensionID owner_;
    xtkit::QXPXTCallbackRegistration* addMenuCBObj_ = nullptr;
    xtkit::QXPXTCallbackRegistration* updateMenuCBObj_ = nullptr;
};

class OrvellaMenu final : public OrvellaBaseMenu {
public:
    OrvellaMenu(const XTHost& host, const XTensionIdentity& identity);
    // The window goes with the menu object.
    ~OrvellaMenu() override;

    // Applies the shortcut preferences to the inserted item; nothing before it is inserted.
    static void setOrvellaMenuKeystroke();
    // The inserted item (gMainMenuItem); nullptr before it is inserted and once the host's
    // menus are gone.
    static QAction* menuItem();

    // Opens the window (it returns once the window is closed).
    void orvellaMenuAction();
    // The window made when the menus were added; nullptr before.
    OrvellaNib* nib() const { return nib_.get(); }

protected:
    // 0; -1 when the window cannot be made (an alert says so), when the host has no item with
    // tag 9 holding a submenu, or gives no menu id.
    XTError addMenuItems(void* cbparam) override;
    XTError updateMenuItems(void* cbparam) override;

private:
    bool loadNib();

    XTensionIdentity identity_;
    std::unique_ptr<OrvellaNib> nib_;
};

} // namespace xtension
