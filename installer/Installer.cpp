/*
 * Carries out the window's three actions: choosing a host application, installing or updating
 * beside it, and removing an earlier copy. The work alternates between two sides: the main thread
 * asks and shows, a worker task reads or changes the disk, and a handler takes the result back to
 * the widgets. An accepted choice leaves the host's path and the earlier copy in globals(), which
 * the other two actions depend on. setWorking guards against a second action during a task, and
 * actionFinished tells listeners how an action ended.
 */
#include "installer/Installer.h"

#include "installer/CocoaFormat.h"
#include "installer/HostApplication.h"
#include "installer/InstallerGlobals.h"
#include "installer/InstallerTexts.h"
#include "installer/PathControl.h"
#include "platform/appkit/AlertService.h"
#include "platform/appkit/Sound.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/launchservices/Reveal.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace installer {

namespace {

constexpr int kApplicationIconSize = 64;
constexpr int kOutcomeIconSize = 32;

// The chosen application's icon, read off the main thread: an image file of the bundle, or
// the name of a theme icon.
struct IconChoice {
    // A QImage, since a QPixmap belongs to the GUI thread; acceptChoice converts it there.
    QImage image;
    QString themeName;
};

IconChoice readIcon(const QString& applicationPath)
{
    const QString name = launchservices::iconNameForFile(applicationPath);
    if (QDir::isAbsolutePath(name))
        return { QImage(name), QString() };
    return { QImage(), name };
}

QPixmap iconPixmap(const QIcon& icon, int size)
{
    // A null pixmap tells acceptChoice to leave the icon already shown in place.
    return icon.isNull() ? QPixmap() : icon.pixmap(size, size);
}

// A refusal or failure: a beep, then an alert with one button.
void beepAndAlert(const QString& message, const QString& detail, const QString& button)
{
    appkit::AlertService& alerts = appkit::alertService();
    alerts.beep();
    appkit::AlertRequest alert;
    alert.message = message;
    alert.informativeText = detail;
    alert.buttons = { button };
    alerts.runAlert(alert);
}

QIcon standardIcon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

} // namespace

// Result of the first task of a choice. The handler of the second task keeps its own copy, as
// judgeChoice has returned by then.
struct Installer::Choice {
    QString path;
    QString shortVersion;
};

// Result of the second task, which runs only after the name and version were accepted.
struct Installer::HostState {
    bool running = false;
    std::optional<PlacedItem> earlierCopy;
    IconChoice icon;
};

// Findings of the checks before an install, brought to the main thread so that the user can be
// asked or told before the old copy is touched.
struct Installer::Preparation {
    // What the button offered when it was pressed. It stays true even if the copy has since gone,
    // so the texts still speak of an update.
    bool updating = false;
    std::optional<PlacedItem> earlierCopy; // found again right before the work
    FileFailure blocked; // why that copy cannot be removed
    bool destinationExists = false;
    bool productExists = false;
};

Installer::Installer(const InstallerProfile& profile, InstallerResources resources, QObject* parent)
    : QObject(parent)
    , profile_(profile)
    , resources_(std::move(resources))
    , fileViewerBus_(QDBusConnection::sessionBus())
{
}

void Installer::initializeInstaller()
{
    // Forgets an earlier choice, so the install and uninstall actions refuse until a new one is
    // accepted.
    globals() = Globals {};
    applicationPathControl->hide();
    QIcon unknown = launchservices::iconForFileType(QStringLiteral("'unfs'"));
    if (unknown.isNull())
        unknown = standardIcon(QStyle::SP_FileIcon);
    applicationIcon->setPixmap(iconPixmap(unknown, kApplicationIconSize));
    applicationName->setText(profile_.prompt);
    installButton->setEnabled(false);
    uninstallButton->setEnabled(false);
    // The label starts with the success icon. It is kept here before any outcome is shown, because
    // showOutcome overwrites it with the stop icon after a failure.
    installedIcon_ = afterInstallationIcon->pixmap();
    const QString stopImage = resources_.stopImage;
    // The task gets a copy of the path and does not touch this object. Until it ends, or if the
    // image cannot be read, stopImage_ stays null and showOutcome uses the style's critical icon.
    worker_.run<QImage>(
        this, [stopImage] { return QImage(stopImage); },
        [this](const QImage& image) { stopImage_ = image; });
}

void Installer::awakeFromNib()
{
    initializeInstaller();
}

void Installer::windowWillClose()
{
    QCoreApplication::quit();
}

// True means the first button, not consent: callers choose the order, so true means Cancel in the
// version warning but Continue Anyway in the warning about the name.
bool Installer::displayCautionAlertTwoButtons(const QString& message, const QString& detail,
    const QString& firstButton, const QString& secondButton)
{
    appkit::AlertService& alerts = appkit::alertService();
    alerts.beep();
    appkit::AlertRequest alert;
    alert.style = appkit::AlertStyle::Critical;
    alert.message = message;
    alert.informativeText = detail;
    alert.buttons = { firstButton, secondButton };
    return alerts.runAlert(alert) == 0;
}

std::optional<QString> Installer::chooseFolder()
{
    appkit::PanelRequest panel;
    panel.kind = appkit::PanelRequest::Kind::OpenFolder;
    panel.message = profile_.chooseDestinationPrompt;
    const QStringList chosen = appkit::alertService().runPanel(panel);
    // Anything but exactly one path counts as cancelled.
    if (chosen.size() != 1)
        return std::nullopt;
    return chosen.first();
}

// Choosing the application.

void Installer::chooseApplicationButtonAction()
{
    // Dropped without a signal, since a listener would take actionFinished for the end of the
    // action still running.
    if (working_)
        return;
    appkit::PanelRequest panel;
    panel.kind = appkit::PanelRequest::Kind::OpenFile;
    panel.message = texts::kChooseApplication;
    panel.bundleExtensions = { QStringLiteral("app") };
    panel.nameFilters = { QStringLiteral("Applications (*.app)") };
    const QString applications = QStringLiteral("/Applications");
    if (QFileInfo(applications).isDir())
        panel.directory = applications;
    const QStringList chosen = appkit::alertService().runPanel(panel);
    if (chosen.size() != 1) {
        // Cancelling leaves an earlier accepted choice, its globals and its buttons as they were.
        emit actionFinished(false);
        return;
    }
    // Removes a trailing slash. With "/Applications/QuarkXPress.app/" the file name would be
    // empty, and the parent folder would come out as the bundle itself.
    const QString path = QDir::cleanPath(chosen.first());
    setWorking(true);
    worker_.run<Choice>(
        this,
        [path] {
            return Choice { path, bundleShortVersion(path) };
        },
        [this](const Choice& choice) { judgeChoice(choice); });
}

void Installer::judgeChoice(const Choice& choice)
{
    // Work is switched off before the questions, so a refusal finds the buttons restored and a
    // listener of actionFinished may start another action.
    setWorking(false);
    if (namesHost(choice.path, profile_)) {
        const int major = majorVersion(choice.shortVersion, profile_);
        // If 10 is required, "10.5" passes silently, while "8.1" or an empty version, which gives
        // 0, brings up the warning. The version is not judged when the name does not fit.
        if (major != profile_.requiredMajorVersion
            && displayCautionAlertTwoButtons(profile_.versionWarning,
                versionDetail(choice.path, major, profile_), texts::kCancel,
                texts::kContinueAnyway)) {
            endAction(false);
            return;
        }
    } else if (!displayCautionAlertTwoButtons(
                   profile_.notHostWarning, QString(), texts::kContinueAnyway, texts::kCancel)) {
        endAction(false);
        return;
    }
    setWorking(true);
    const QString path = choice.path;
    const QString item = profile_.productItem;
    worker_.run<HostState>(
        this,
        [path, item] {
            // The search starts from the folder that holds the application: "/Applications" for
            // "/Applications/QuarkXPress.app".
            return HostState { applicationIsRunning(path),
                findEarlierCopy(QFileInfo(path).absolutePath(), item), readIcon(path) };
        },
        [this, choice](const HostState& state) {
            setWorking(false);
            // A running host is refused before acceptChoice, so the globals still describe the
            // last accepted choice, if there was one.
            if (state.running) {
                beepAndAlert(profile_.runningMessage, profile_.runningDetail, texts::kOK);
                endAction(false);
                return;
            }
            acceptChoice(choice, state);
            // Must follow acceptChoice: a batch run starts its action from inside this signal and
            // needs the globals and the buttons' states already set.
            endAction(true);
        });
}

void Installer::acceptChoice(const Choice& choice, const HostState& state)
{
    Globals& g = globals();
    g.gChosenAppPath = choice.path;
    // The bundle's own image wins over the theme icon. It is fitted into the square with its
    // proportions kept, so 512 by 256 becomes 64 by 32.
    const QPixmap icon = !state.icon.image.isNull()
        ? QPixmap::fromImage(state.icon.image)
              .scaled(kApplicationIconSize, kApplicationIconSize, Qt::KeepAspectRatio,
                  Qt::SmoothTransformation)
        : iconPixmap(QIcon::fromTheme(state.icon.themeName), kApplicationIconSize);
    if (!icon.isNull())
        applicationIcon->setPixmap(icon);
    applicationPathControl->setPath(choice.path);
    applicationPathControl->show();
    applicationName->setText(shownName(choice.path, choice.shortVersion, profile_));
    // Also turns the button back on after an outcome, which disables it; another run therefore
    // needs a new choice.
    installButton->setEnabled(true);
    // Every accepted choice says what lies beside this host, found or not.
    g.previousProduct = state.earlierCopy;
    // The flag and the path both follow from previousProduct and have to change together with it,
    // as later actions test only the flag.
    g.gPreviousProductExists = state.earlierCopy.has_value();
    g.gPreviousProductPath = state.earlierCopy ? state.earlierCopy->path() : QString();
    uninstallButton->setEnabled(g.gPreviousProductExists);
    installButton->setText(g.gPreviousProductExists ? texts::kUpdate : texts::kInstall);
}

// Install and update.

void Installer::installButtonAction()
{
    const Globals& g = globals();
    if (working_ || g.gChosenAppPath.isEmpty()) {
        emit actionFinished(false);
        return;
    }
    const bool updating = g.gPreviousProductExists;
    // Comes before setWorking, which records the buttons' states: recorded as disabled, this one
    // stays off when the work ends, until the next accepted choice.
    if (updating)
        uninstallButton->setEnabled(false);
    setWorking(true);
    // The paths are worked out here because they read globals(); the task then uses copies only.
    const QString host = hostFolder();
    const QString destination = destinationFolder();
    const QString product = productPath();
    const QString item = profile_.productItem;
    worker_.run<Preparation>(
        this,
        [=] {
            sweepLeftovers(host, destination);
            Preparation preparation;
            preparation.updating = updating;
            if (updating)
                preparation.earlierCopy = findEarlierCopy(host, item);
            if (preparation.earlierCopy)
                preparation.blocked = checkRemovable(*preparation.earlierCopy);
            preparation.destinationExists = QFileInfo(destination).isDir();
            const QFileInfo productItem(product);
            // exists() follows links and is false for a link whose target is missing; isSymLink()
            // lets such an item count as present.
            preparation.productExists = productItem.exists() || productItem.isSymLink();
            return preparation;
        },
        [this](const Preparation& preparation) {
            setWorking(false);
            // A copy that cannot be removed ends the update first, before any question about the
            // destination.
            if (preparation.blocked) {
                alertCannotRemove(preparation.blocked, true);
                showOutcome(texts::kCannotUpdate, true);
                endAction(false);
                return;
            }
            const QString manual
                = cocoaFormat(profile_.manualInstallation, { profile_.productItem });
            QString destination = destinationFolder();
            if (!preparation.destinationExists) {
                // The profile decides whether a missing folder ends the install or the user may
                // pick another. A picked folder serves this run only and is not stored.
                if (!profile_.choosesMissingDestination) {
                    failInstall(preparation.updating, profile_.destinationMissing, manual);
                    return;
                }
                beepAndAlert(profile_.destinationMissing, profile_.chooseDestinationDetail,
                    profile_.chooseDestinationButton);
                const std::optional<QString> chosen = chooseFolder();
                if (!chosen) {
                    failInstall(preparation.updating, profile_.destinationMissing, manual);
                    return;
                }
                destination = *chosen;
            }
            if (!preparation.productExists) {
                failInstall(preparation.updating, texts::kProductMissing, manual);
                return;
            }
            install(preparation, destination);
        });
}

void Installer::install(const Preparation& preparation, const QString& destination)
{
    setWorking(true);
    const QString product = productPath();
    const std::optional<PlacedItem> earlierCopy = preparation.earlierCopy;
    const bool updating = preparation.updating;
    // The old copy goes into the same task as the new product, so installItem deals with both
    // without a return to the main thread between them.
    worker_.run<Outcome>(
        this, [=] { return installItem(product, destination, earlierCopy); },
        [this, updating](const Outcome& outcome) { finishInstall(updating, outcome); });
}

void Installer::finishInstall(bool updating, const Outcome& outcome)
{
    // Has to precede showOutcome: it restores the install button's recorded state, which would
    // undo the disabling done there.
    setWorking(false);
    if (outcome.failure) {
        failInstall(updating, texts::kErrorWhileInstalling,
            cocoaFormat(profile_.manualInstallationAfterError,
                { errorText(outcome.failure), profile_.productItem }));
        return;
    }
    NSSound(resources_.completedSound).play();
    howToUseProductTextField->show();
    // A success after an earlier failure says so: the window's own text, or the update's.
    showOutcome(updating ? profile_.updateSucceeded : profile_.installedMessage, false);
    // An old copy that could not be fully removed is reported, but the install still counts as a
    // success.
    if (outcome.remains)
        alertCannotRemove(outcome.remains, updating);
    deleteAsideAndEnd(outcome.aside, updating);
}

void Installer::failInstall(bool updating, const QString& title, const QString& text)
{
    beepAndAlert(title, text, texts::kOK);
    // Opened after the alert, whose text explains the installation by hand, so the user has the
    // product at hand to follow it.
    launchservices::openFolderInFileViewer(resources_.productFolder, fileViewerBus_);
    showOutcome(updating ? texts::kUpdatingFailed : texts::kInstallationFailed, true);
    endAction(false);
}

// Uninstall.

void Installer::uninstallButtonAction()
{
    if (working_ || !globals().gPreviousProductExists) {
        emit actionFinished(false);
        return;
    }
    uninstallButton->setEnabled(false);
    setWorking(true);
    const QString host = hostFolder();
    const QString destination = destinationFolder();
    const QString item = profile_.productItem;
    worker_.run<Outcome>(
        this,
        [=] {
            sweepLeftovers(host, destination);
            // Only what lies beside this host now is removed.
            const std::optional<PlacedItem> earlierCopy = findEarlierCopy(host, item);
            // Nothing left to remove gives an Outcome without a failure, so the user is told that
            // the removal succeeded.
            if (!earlierCopy)
                return Outcome {};
            // Checked before removeItem, so a copy known to be blocked is reported without an
            // attempt to remove it.
            if (const FileFailure blocked = checkRemovable(*earlierCopy))
                return Outcome { blocked, {}, {} };
            return removeItem(*earlierCopy);
        },
        [this](const Outcome& outcome) { finishUninstall(outcome); });
}

void Installer::finishUninstall(const Outcome& outcome)
{
    setWorking(false);
    if (outcome.failure) {
        alertCannotRemove(outcome.failure, false);
        showOutcome(texts::kCannotUninstall, true);
        endAction(false);
        return;
    }
    showOutcome(profile_.uninstallSucceeded, false);
    deleteAsideAndEnd(outcome.aside, false);
}

// What the actions share.

void Installer::alertCannotRemove(const FileFailure& failure, bool updating)
{
    beepAndAlert(texts::kCannotRemovePrevious,
        cocoaFormat(updating ? profile_.oldCopyWhenUpdating : profile_.oldCopyWhenUninstalling,
            { errorText(failure) }),
        texts::kOK);
}

// Last step of a successful install or removal. The result is already on show, so a failed
// deletion brings an alert but the action still ends with true. The task holds its own shared
// pointer, which keeps the item alive until it is done.
void Installer::deleteAsideAndEnd(const std::shared_ptr<AsideItem>& aside, bool updating)
{
    if (!aside) {
        endAction(true);
        return;
    }
    worker_.run<FileFailure>(
        this, [aside] { return deleteAside(*aside); },
        [this, updating](const FileFailure& remains) {
            if (remains)
                alertCannotRemove(remains, updating);
            endAction(true);
        });
}

void Installer::showOutcome(const QString& message, bool stop)
{
    afterInstallationMessage->setText(message);
    QPixmap icon = installedIcon_;
    if (stop) {
        icon = stopImage_.isNull()
            ? iconPixmap(standardIcon(QStyle::SP_MessageBoxCritical), kOutcomeIconSize)
            : QPixmap::fromImage(stopImage_)
                  .scaled(kOutcomeIconSize, kOutcomeIconSize, Qt::KeepAspectRatio,
                      Qt::SmoothTransformation);
    }
    afterInstallationIcon->setPixmap(icon);
    afterInstallationMessage->show();
    afterInstallationIcon->show();
    installButton->setEnabled(false);
    // Emitted before actionFinished, and an alert or the deletion of the set-aside copy may come
    // between the two.
    emit outcomeShown();
}

void Installer::endAction(bool succeeded)
{
    emit actionFinished(succeeded);
}

void Installer::setWorking(bool working)
{
    // A second call with true would record the buttons as disabled, and the end of the work would
    // then leave them off.
    if (working == working_)
        return;
    working_ = working;
    if (working) {
        // The states are saved rather than assumed: with install enabled and uninstall disabled,
        // the end of the work brings back just that pair.
        installWasEnabled_ = installButton->isEnabled();
        uninstallWasEnabled_ = uninstallButton->isEnabled();
        installButton->setEnabled(false);
        uninstallButton->setEnabled(false);
    } else {
        installButton->setEnabled(installWasEnabled_);
        uninstallButton->setEnabled(uninstallWasEnabled_);
    }
    chooseApplicationButton->setEnabled(!working);
    // The indicator is optional, unlike the buttons, which are used unchecked.
    if (workingIndicator)
        workingIndicator->setVisible(working);
}

QString Installer::hostFolder() const
{
    // Meaningful only after an accepted choice, which both callers' guards ensure before asking.
    return QFileInfo(globals().gChosenAppPath).absolutePath();
}

QString Installer::destinationFolder() const
{
    return hostFolder() + u'/' + profile_.destinationFolder;
}

QString Installer::productPath() const
{
    return resources_.productFolder + u'/' + profile_.productItem;
}

} // namespace installer
