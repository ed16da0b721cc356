/*
 * Builds a group box of controls over a shared updater and runs its checks. Settings are read from
 * and written to the updater, so the widgets only mirror it and the enabled states are worked out
 * from it again. A check runs on one worker thread, and its result is queued back to the thread
 * this object lives in, where the worker is joined, the controls are reloaded, an alert may be
 * shown and the end is signalled, in that order. Whether that thread is joinable is also the only
 * record that a check is under way.
 */
#include "browser/options/UpdateControls.h"

#include "platform/appkit/AlertService.h"
#include "platform/softwareupdate/Updater.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <utility>

using softwareupdate::UpdateCheck;

UpdateControlsState UpdateControlsStateFor(
    bool automaticChecks, qint64 interval, const std::optional<QDateTime>& lastCheck)
{
    UpdateControlsState state;
    state.automaticChecks = automaticChecks;
    // The match is exact, in seconds: 604800 gives item 1, while 3600 is not found and gives item
    // 2. Only the display falls back; the updater keeps 3600 until the user picks an item.
    const auto* found
        = std::find(std::begin(kUpdateCheckIntervals), std::end(kUpdateCheckIntervals), interval);
    state.intervalItem = found == std::end(kUpdateCheckIntervals)
        ? 2
        : int(found - std::begin(kUpdateCheckIntervals));
    state.intervalAndCheckNowEnabled = automaticChecks;
    state.lastCheckText = lastCheck
        ? QLocale().toString(lastCheck->toLocalTime(), QLocale::ShortFormat)
        : QStringLiteral("Never");
    return state;
}

UpdateControls::UpdateControls(softwareupdate::Updater& updater, QString programName,
    std::function<void()> quit, QObject* parent)
    : QObject(parent)
    , updater_(updater)
    , programName_(std::move(programName))
    , quit_(std::move(quit))
{
    auto* box = new QGroupBox(tr("Software Update"));
    auto* form = new QFormLayout(box);
    autoCheck_ = new QCheckBox(tr("Check for updates automatically"), box);
    form->addRow(autoCheck_);
    auto* row = new QHBoxLayout;
    interval_ = new QComboBox(box);
    interval_->addItems({ tr("Daily"), tr("Weekly"), tr("Monthly") });
    checkNow_ = new QPushButton(tr("Check Now"), box);
    row->addWidget(interval_);
    row->addWidget(checkNow_);
    row->addStretch(1);
    form->addRow(tr("Check:"), row);
    lastCheck_ = new QLabel(box);
    form->addRow(tr("Last check:"), lastCheck_);
    box_ = box;

    // The clicked and activated signals come from use of the control, not from setChecked or
    // setCurrentIndex, so loadUpdateControls can set the widgets without writing the values back
    // to the updater.
    connect(
        autoCheck_, &QCheckBox::clicked, this, &UpdateControls::autoCheckForUpdatesButtonAction);
    connect(interval_, &QComboBox::activated, this,
        &UpdateControls::updateCheckIntervalPopUpButtonAction);
    connect(checkNow_, &QPushButton::clicked, this, &UpdateControls::checkForUpdatesAction);
}

UpdateControls::~UpdateControls()
{
    // Destroying a joinable std::thread ends the program. The wait also keeps this object and its
    // updater reference usable for as long as the worker's lambda runs.
    if (checker_.joinable())
        checker_.join();
}

void UpdateControls::loadUpdateControls()
{
    const UpdateControlsState state
        = UpdateControlsStateFor(updater_.automaticallyChecksForUpdates(),
            updater_.updateCheckInterval(), updater_.lastUpdateCheckDate());
    lastCheck_->setText(state.lastCheckText);
    autoCheck_->setChecked(state.automaticChecks);
    interval_->setCurrentIndex(state.intervalItem);
    setCheckNowButtonStatus();
    setUpdateCheckIntervalPopUpMenuStatus();
}

void UpdateControls::setUpdateCheckIntervalPopUpMenuStatus()
{
    interval_->setEnabled(updater_.automaticallyChecksForUpdates());
}

void UpdateControls::setCheckNowButtonStatus()
{
    // A check under way is not asked for twice.
    checkNow_->setEnabled(updater_.automaticallyChecksForUpdates() && !isChecking());
}

void UpdateControls::autoCheckForUpdatesButtonAction()
{
    // The updater is written first, because the two status methods below read the setting from it
    // and not from the check box.
    updater_.setAutomaticallyChecksForUpdates(autoCheck_->isChecked());
    setCheckNowButtonStatus();
    setUpdateCheckIntervalPopUpMenuStatus();
}

void UpdateControls::updateCheckIntervalPopUpButtonAction(int item)
{
    if (item >= 0 && item < int(std::size(kUpdateCheckIntervals)))
        updater_.setUpdateCheckInterval(kUpdateCheckIntervals[item]);
}

void UpdateControls::checkForUpdatesAction()
{
    startCheck(true);
}

void UpdateControls::checkForUpdatesIfDue()
{
    if (updater_.checkIsDue())
        startCheck(false);
}

void UpdateControls::startCheck(bool byHand)
{
    // Assigning to a thread that is still joinable would end the program. The disabled button is
    // not enough of a guard, since the check at start comes through here too.
    if (isChecking())
        return;
    // The answer is dropped when the controls are gone by then; they wait for the thread.
    checker_ = std::thread([this, byHand] {
        // This runs on the worker thread, so it must not touch the widgets; the result is copied
        // into the queued call.
        const UpdateCheck check = updater_.checkForUpdates();
        QMetaObject::invokeMethod(
            this, [this, check, byHand] { finishCheck(check, byHand); }, Qt::QueuedConnection);
    });
    // This must follow the assignment above, which is what makes isChecking() true. A worker that
    // has already finished stays joinable until finishCheck joins it.
    setCheckNowButtonStatus();
}

void UpdateControls::finishCheck(const UpdateCheck& check, bool byHand)
{
    // The join comes before the reload: until then isChecking() is true and the reload would leave
    // Check Now disabled.
    checker_.join();
    loadUpdateControls();
    if (byHand || check.outcome == UpdateCheck::Outcome::NewerVersionInstalled)
        tell(check);
    emit checkEnded();
}

void UpdateControls::tell(const UpdateCheck& check)
{
    appkit::AlertRequest alert;
    alert.sheetParent = box_->window();
    switch (check.outcome) {
    case UpdateCheck::Outcome::NewerVersionInstalled:
        alert.message = tr("A newer version of %1 is installed.").arg(programName_);
        alert.informativeText
            = tr("Version %1 is installed; version %2 is running. Quit %3 and open it again to "
                 "use the new version.")
                  .arg(check.installedVersion, check.runningVersion, programName_);
        alert.buttons = { tr("Quit"), tr("Later") };
        // The answer is the index into the buttons above, so 0 is Quit. Without a quit function,
        // Quit does no more than Later.
        if (appkit::alertService().runAlert(alert) == 0 && quit_)
            quit_();
        return;
    case UpdateCheck::Outcome::UpToDate:
        alert.style = appkit::AlertStyle::Informational;
        alert.message
            = tr("%1 %2 is the version installed.").arg(programName_, check.runningVersion);
        alert.informativeText
            = tr("Updates of %1 come with the system's packages.").arg(programName_);
        break;
    case UpdateCheck::Outcome::NotChecked:
        alert.message = tr("The installed version of %1 could not be checked.").arg(programName_);
        alert.informativeText = check.problem;
        break;
    }
    appkit::alertService().runAlert(alert);
}
