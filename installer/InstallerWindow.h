#pragma once

// The installer's window as its nib lays it out: the application's icon, name and path with
// the choose button above, the outcome's icon and message and how to use the product below,
// Uninstall and Install at the bottom. It makes the Installer, connects its outlets and
// actions, and tells its delegate when it closes.

#include "installer/Installer.h"

#include <QWidget>

#include <functional>

namespace installer {

class InstallerWindow : public QWidget {
public:
    // An installer without an application delegate (InstallerProfile::startsFromAppDelegate)
    // is its window's delegate and starts once the window is made.
    InstallerWindow(const InstallerProfile& profile, InstallerResources resources);

    Installer& installer() { return *installer_; }

    // What runs when the window closes: the delegate's windowWillClose.
    void setWindowWillClose(std::function<void()> handler)
    {
        windowWillClose_ = std::move(handler);
    }

    // The size the window opens at.
    static QSize defaultSize();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Installer* installer_;
    std::function<void()> windowWillClose_;
};

} // namespace installer
