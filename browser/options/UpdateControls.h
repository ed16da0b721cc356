#pragma once

// The software-update controls on the options panel of the version 5 and 6 applications: the
// automatic-check switch, the check interval (daily, weekly, monthly), Check Now and the date
// of the last check, over the shared updater (platform/softwareupdate). The interval pop-up
// and Check Now are enabled only with automatic checks. A check reads the installed bundle off
// the main thread; by hand its outcome is always told, at start only a newer version.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace softwareupdate {
class Updater;
struct UpdateCheck;
} // namespace softwareupdate

// The pop-up's items: 0 daily, 1 weekly, 2 monthly.
inline constexpr qint64 kUpdateCheckIntervals[] = { 86400, 604800, 2629800 };

struct UpdateControlsState {
    bool automaticChecks = false;
    int intervalItem = 2; // any interval not in the pop-up shows monthly
    bool intervalAndCheckNowEnabled = false;
    QString lastCheckText; // the date, or "Never"
};
UpdateControlsState UpdateControlsStateFor(
    bool automaticChecks, qint64 interval, const std::optional<QDateTime>& lastCheck);

class UpdateControls : public QObject {
    Q_OBJECT

public:
    // programName names the program in what a check tells; quit ends it (the Done path).
    UpdateControls(softwareupdate::Updater& updater, QString programName,
        std::function<void()> quit, QObject* parent = nullptr);
    ~UpdateControls() override;

    // Made without a parent; the options panel takes it. Alerts show on the window it is in.
    QWidget* box() const { return box_; }

    // The end of optionsPanelLoadControls: the controls as the updater's settings say.
    void loadUpdateControls();
    void setUpdateCheckIntervalPopUpMenuStatus();
    void setCheckNowButtonStatus();
    void autoCheckForUpdatesButtonAction();
    // Items outside the pop-up change nothing.
    void updateCheckIntervalPopUpButtonAction(int item);
    // Checks now; the outcome is told and the last-check field shows the date once it is in.
    void checkForUpdatesAction();
    // At start: a check when one is due, telling only of a newer version.
    void checkForUpdatesIfDue();

    bool isChecking() const { return checker_.joinable(); }

    QCheckBox* autoCheckForUpdatesButton() const { return autoCheck_; }
    QComboBox* updateCheckIntervalPopUpButton() const { return interval_; }
    QPushButton* checkNowButton() const { return checkNow_; }
    QLabel* lastCheckTextField() const { return lastCheck_; }

signals:
    // A check has been told (or, at start, found nothing to tell).
    void checkEnded();

private:
    void startCheck(bool byHand);
    void finishCheck(const softwareupdate::UpdateCheck& check, bool byHand);
    void tell(const softwareupdate::UpdateCheck& check);

    softwareupdate::Updater& updater_;
    const QString programName_;
    const std::function<void()> quit_;
    QWidget* box_ = nullptr;
    QCheckBox* autoCheck_ = nullptr;
    QComboBox* interval_ = nullptr;
    QPushButton* checkNow_ = nullptr;
    QLabel* lastCheck_ = nullptr;
    std::thread checker_;
};
