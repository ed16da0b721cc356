/*
 * Borrows the window and the installer as plain pointers and does not delete them.
 */
#include "installer/AppDelegate.h"

#include "installer/Installer.h"
#include "installer/InstallerWindow.h"

#include <QCoreApplication>

namespace installer {

AppDelegate::AppDelegate(InstallerWindow* window, Installer* installer, QObject* parent)
    : QObject(parent)
    , window(window)
    , installerOutlet(installer)
{
    // The callback captures this, so the delegate must still exist when the window closes.
    window->setWindowWillClose([this] { windowWillClose(); });
}

void AppDelegate::applicationDidFinishLaunching()
{
    installerOutlet->initializeInstaller();
}

void AppDelegate::windowWillClose()
{
    QCoreApplication::quit();
}

} // namespace installer
