#pragma once

// The installer: the user picks the host application, which is judged by its name, its major
// version and whether it runs; an earlier copy of the product beside it is found; then the
// product item is installed, updated or removed. Every question goes through the alert
// service; the work on disk runs on the installer's worker thread (ProductFiles.h), the
// window waiting meanwhile with its buttons disabled.

#include "installer/InstallerProfile.h"
#include "installer/ProductFiles.h"
#include "installer/Worker.h"

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace installer {

class PathControl;

// Where the installer's bundle keeps what it needs.
struct InstallerResources {
    QString productFolder; // "KestrinProduct"
    QString completedSound;
    QString stopImage;
};

class Installer : public QObject {
    Q_OBJECT

public:
    Installer(
        const InstallerProfile& profile, InstallerResources resources, QObject* parent = nullptr);

    // The outlets, set by the window.
    QLabel* applicationIcon = nullptr;
    QPushButton* chooseApplicationButton = nullptr;
    PathControl* applicationPathControl = nullptr;
    QLabel* applicationName = nullptr;
    QPushButton* installButton = nullptr;
    QPushButton* uninstallButton = nullptr;
    QLabel* afterInstallationMessage = nullptr;
    QLabel* afterInstallationIcon = nullptr;
    QLabel* howToUseProductTextField = nullptr;
    QProgressBar* workingIndicator = nullptr; // the window's own: shown while work runs

    const InstallerProfile& profile() const { return profile_; }

    // Start: the prompt, the unknown item's icon, Install and Uninstall disabled.
    void initializeInstaller();
    // The start of an installer whose window makes it (no application delegate).
    void awakeFromNib();

    void chooseApplicationButtonAction();
    void installButtonAction();
    void uninstallButtonAction();
    // Closing the window quits the installer.
    void windowWillClose();

    // Caution alert with two buttons; true when the first was pressed.
    bool displayCautionAlertTwoButtons(const QString& message, const QString& detail,
        const QString& firstButton, const QString& secondButton);
    // The chosen Scripts folder; nothing when the panel was cancelled.
    std::optional<QString> chooseFolder();

    // Where the product folder is opened after a failure; the session bus unless a test says.
    void setFileViewerBus(const QDBusConnection& bus) { fileViewerBus_ = bus; }
    bool isWorking() const { return working_; }

signals:
    // The outcome of an install, update or removal is shown: the user's wait is over (an
    // earlier copy may still be being deleted).
    void outcomeShown();
    // An action ended, its last alert answered: whether it did what it was asked (a choice
    // accepted, an item installed, updated or removed).
    void actionFinished(bool succeeded);

private:
    struct Choice;
    struct HostState;
    struct Preparation;

    void judgeChoice(const Choice& choice);
    void acceptChoice(const Choice& choice, const HostState& state);
    void install(const Preparation& preparation, const QString& destination);
    void finishInstall(bool updating, const Outcome& outcome);
    void failInstall(bool updating, const QString& title, const QString& text);
    void finishUninstall(const Outcome& outcome);
    void alertCannotRemove(const FileFailure& failure, bool updating);
    // Deletes the earlier copy put aside, says what stays, and ends the action.
    void deleteAsideAndEnd(const std::shared_ptr<AsideItem>& aside, bool updating);
    void showOutcome(const QString& message, bool stop);
    void endAction(bool succeeded);
    void setWorking(bool working);

    QString hostFolder() const;
    QString destinationFolder() const;
    QString productPath() const;

    const InstallerProfile& profile_;
    const InstallerResources resources_;
    QDBusConnection fileViewerBus_;
    QImage stopImage_;
    QPixmap installedIcon_; // the window's own image beside the message
    bool working_ = false;
    bool installWasEnabled_ = false;
    bool uninstallWasEnabled_ = false;
    Worker worker_; // last: its work ends before the rest goes
};

} // namespace installer
