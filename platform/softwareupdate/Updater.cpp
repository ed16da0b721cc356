/*
 * Compares the version in the bundle on disk with the version that is running, to tell whether a
 * newer one has been installed meanwhile. checkForUpdates does the comparison and records the time
 * of each check that reached a result. checkIsDue reads that time back, with the on/off setting
 * and the interval, to say whether another is wanted. The settings live in the application's
 * preferences and are read at each call, with values of the wrong type treated as not set.
 */
#include "platform/softwareupdate/Updater.h"

#include "platform/cfprefs/CFPreferences.h"
#include "platform/cfprefs/PropertyList.h"
#include "platform/workspace/Bundle.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace softwareupdate {

namespace {

// Not owned: nothing here deletes it, and it is null until setSharedUpdater is called.
std::atomic<Updater*> gSharedUpdater = nullptr;

// "CFBundleShortVersionString", else "CFBundleVersion".
QString versionOf(const NSBundle& bundle)
{
    const QString shortVersion = bundle.shortVersionString();
    if (!shortVersion.isEmpty())
        return shortVersion;
    const QVariant version = bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion"));
    // A CFBundleVersion that is not a string counts as absent.
    return version.typeId() == QMetaType::QString ? version.toString() : QString();
}

} // namespace

// Compares part by part, the first difference deciding. Numeric parts compare as numbers, so
// "1.10" is above "1.9", and missing parts count as 0, so "1.2" equals "1.2.0".
int CompareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.trimmed().split(u'.');
    const QStringList right = b.trimmed().split(u'.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString l = i < left.size() ? left[i] : QStringLiteral("0");
        const QString r = i < right.size() ? right[i] : QStringLiteral("0");
        bool lNumber = false;
        bool rNumber = false;
        const qulonglong ln = l.toULongLong(&lNumber);
        const qulonglong rn = r.toULongLong(&rNumber);
        if (lNumber && rNumber) {
            if (ln != rn)
                return ln < rn ? -1 : 1;
            continue;
        }
        // A number ranks below anything that is not one, including an empty part or a number too
        // large for 64 bits.
        if (lNumber != rNumber)
            return lNumber ? -1 : 1;
        if (const int text = QString::compare(l, r); text != 0)
            return text < 0 ? -1 : 1;
    }
    return 0;
}

Updater::Updater(QString applicationID, QString bundlePath, QString runningVersion, Clock now)
    : applicationID_(std::move(applicationID))
    , bundlePath_(std::move(bundlePath))
    , runningVersion_(std::move(runningVersion))
    , now_(std::move(now))
{
}

Updater* Updater::sharedUpdater()
{
    return gSharedUpdater;
}

void Updater::setSharedUpdater(Updater* updater)
{
    gSharedUpdater = updater;
}

bool Updater::automaticallyChecksForUpdates() const
{
    // Off unless a real boolean is stored: a missing value or a string such as "YES" does not turn
    // checks on.
    const QVariant stored = CFPreferencesCopyAppValue(kAutomaticChecksKey, applicationID_);
    return stored.typeId() == QMetaType::Bool && stored.toBool();
}

void Updater::setAutomaticallyChecksForUpdates(bool on)
{
    CFPreferencesSetAppValue(kAutomaticChecksKey, on, applicationID_);
}

qint64 Updater::updateCheckInterval() const
{
    const QVariant stored = CFPreferencesCopyAppValue(kCheckIntervalKey, applicationID_);
    // Zero and negative integers fall through to the default.
    if (cfprefs::isIntegerValueType(stored.typeId()) && stored.toLongLong() > 0)
        return stored.toLongLong();
    if (cfprefs::isRealValueType(stored.typeId())) {
        const double seconds = stored.toDouble();
        // A real is taken only when it is a whole number of seconds: 3600.0 gives 3600, 90.5 the
        // default. The upper bound stays below the largest qint64 (about 9.22e18), so the cast
        // cannot overflow.
        if (std::isfinite(seconds) && seconds >= 1 && seconds < 9.0e18
            && std::trunc(seconds) == seconds)
            return qint64(seconds);
    }
    return kDefaultCheckInterval;
}

void Updater::setUpdateCheckInterval(qint64 seconds)
{
    // Zero or less is ignored and the stored interval stays.
    if (seconds > 0)
        CFPreferencesSetAppValue(kCheckIntervalKey, seconds, applicationID_);
}

std::optional<QDateTime> Updater::lastUpdateCheckDate() const
{
    const QVariant stored = CFPreferencesCopyAppValue(kLastCheckDateKey, applicationID_);
    // No usable date reads as never checked, which makes a check due.
    if (stored.typeId() != QMetaType::QDateTime || !stored.toDateTime().isValid())
        return std::nullopt;
    return stored.toDateTime();
}

UpdateCheck Updater::checkForUpdates()
{
    UpdateCheck check;
    check.runningVersion = runningVersion_;
    const std::optional<NSBundle> bundle = NSBundle::bundleWithPath(bundlePath_);
    if (!bundle) {
        check.problem = QStringLiteral("The program's bundle is not at “%1”.").arg(bundlePath_);
        // Both early returns leave the last check date alone, so a failed check does not put off
        // the next.
        return check;
    }
    check.installedVersion = versionOf(*bundle);
    if (check.installedVersion.isEmpty() || runningVersion_.isEmpty()) {
        check.problem = bundle->infoDictionaryError().isEmpty()
            ? QStringLiteral("The bundle names no version.")
            : bundle->infoDictionaryError();
        return check;
    }
    // An installed version that is equal or older counts as up to date.
    check.outcome = CompareVersions(check.installedVersion, runningVersion_) > 0
        ? UpdateCheck::Outcome::NewerVersionInstalled
        : UpdateCheck::Outcome::UpToDate;
    CFPreferencesSetAppValue(kLastCheckDateKey, now_(), applicationID_);
    CFPreferencesAppSynchronize(applicationID_);
    return check;
}

bool Updater::checkIsDue() const
{
    if (!automaticallyChecksForUpdates())
        return false;
    const std::optional<QDateTime> last = lastUpdateCheckDate();
    if (!last)
        return true;
    // A last check in the future is from a clock set back: it does not put the next off.
    const qint64 since = last->secsTo(now_());
    // With an interval of 3600, 3599 seconds is too early and 3600 is due.
    return since < 0 || since >= updateCheckInterval();
}

} // namespace softwareupdate
