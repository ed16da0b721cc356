#pragma once

// The software-update framework's shared updater, for a program the system's packages install
// and update: there is nothing to download. A check compares the version the program runs
// with the version its bundle holds now (its Info.plist read again): when the packages have
// installed a newer one, the program has only to be started again. Its three settings are
// values of the application's preferences domain, beside the program's own.

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace softwareupdate {

inline const QString kAutomaticChecksKey = QStringLiteral("automaticUpdateChecks");
inline const QString kCheckIntervalKey = QStringLiteral("updateCheckInterval");
inline const QString kLastCheckDateKey = QStringLiteral("lastUpdateCheckDate");
inline constexpr qint64 kDefaultCheckInterval = 86400; // a day

struct UpdateCheck {
    enum class Outcome {
        NewerVersionInstalled,
        UpToDate,
        NotChecked, // the installed version could not be read; problem says why
    };
    Outcome outcome = Outcome::NotChecked;
    QString runningVersion;
    QString installedVersion; // as the bundle holds it now; empty when unread
    QString problem;
};

// Dotted versions compared number by number ("6.10" after "6.9", "6.0" equal to "6"); a
// part that is not a number compares as text after every number. Negative, 0 or positive.
int CompareVersions(const QString& a, const QString& b);

class Updater {
public:
    using Clock = std::function<QDateTime()>;

    // The updater of the program running as runningVersion from the bundle at bundlePath,
    // keeping its settings in the preferences domain applicationID.
    Updater(
        QString applicationID, QString bundlePath, QString runningVersion,
        Clock now = [] { return QDateTime::currentDateTimeUtc(); });

    // The one the program installed; nullptr while there is none.
    static Updater* sharedUpdater();
    static void setSharedUpdater(Updater* updater);

    // Off unless the user turned them on.
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);
    // Seconds between automatic checks; a stored value that is not a positive whole number
    // reads as a day.
    qint64 updateCheckInterval() const;
    void setUpdateCheckInterval(qint64 seconds);
    // Nothing before the first check that could be made.
    std::optional<QDateTime> lastUpdateCheckDate() const;

    // Reads the installed bundle's version and compares; a check that could be made is dated
    // now and written. Any thread: it reads a file.
    UpdateCheck checkForUpdates();
    // Automatic checks are on and the interval has passed since the last check (or there was
    // none).
    bool checkIsDue() const;

    const QString& runningVersion() const { return runningVersion_; }

private:
    QString applicationID_;
    QString bundlePath_;
    QString runningVersion_;
    Clock now_;
};

} // namespace softwareupdate
