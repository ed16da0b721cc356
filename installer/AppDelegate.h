#pragma once

// The application delegate of the QuarkXPress installers: it starts the installer once the
// application has finished launching, and quits when the window closes.

#include <QObject>

namespace installer {

class Installer;
class InstallerWindow;

class AppDelegate : public QObject {
public:
    AppDelegate(InstallerWindow* window, Installer* installer, QObject* parent = nullptr);

    InstallerWindow* window;
    Installer* installerOutlet;

    void applicationDidFinishLaunching();
    void windowWillClose();
};

} // namespace installer
