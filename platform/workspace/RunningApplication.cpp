/*
 * Converts a registry entry between its struct, its JSON text and its file name, and checks the
 * values on the way. parseEntry() first requires each field to be present with the right type and
 * then passes the assembled struct to entryProblem(), which holds the rules for the values; code
 * that publishes an entry can apply the same rules before writing. serializeEntry() and
 * entryFileName() do no checking of their own. Nothing here touches the disk or keeps state
 * between calls, apart from compiled patterns.
 */
#include "platform/workspace/RunningApplication.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <sys/types.h>

namespace workspace {

namespace {

// A larger number would change when narrowed to pid_t and could then stand for a different
// process.
constexpr qint64 kMaxPid = std::numeric_limits<pid_t>::max();
constexpr qsizetype kMaxPathLength = 4096;
constexpr qsizetype kMaxNameLength = 255;

bool isPlausiblePath(const QString& path)
{
    // Comparing with the cleaned form admits one spelling per path: "/a/../b", "/a//b" and "/a/"
    // are all refused. A null character is refused because C file functions would stop reading the
    // path there. An empty path fails for want of the leading slash.
    return path.size() <= kMaxPathLength && path.startsWith(u'/') && !path.contains(QChar(0))
        && QDir::cleanPath(path) == path;
}

bool isPlausibleName(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength)
        return false;
    for (QChar c : name) {
        // Control characters such as line ends and tabs are refused; spaces and letters beyond
        // ASCII pass. The length limit counts UTF-16 units, not visible characters.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

// A whole number within min … max, exactly as written. The JSON reader keeps a whole number
// that fits in 64 bits as an integer; any other is a double, which holds whole numbers
// exactly only up to 2^53 (2^63 would read as 0).
std::optional<qint64> integerField(
    const QJsonObject& object, QLatin1String key, qint64 min, qint64 max)
{
    const QJsonValue value = object.value(key);
    // isDouble() is true for integers too, so this refuses missing keys and values of other types,
    // including numbers written as strings.
    if (!value.isDouble())
        return std::nullopt;
    qint64 number = 0;
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong) {
        number = exact.toLongLong();
    } else {
        constexpr double kExactLimit = double(qint64(1) << 53);
        const double real = value.toDouble();
        // Tested before the cast, because converting a double outside the range of qint64 is
        // undefined: 1e300 stops at the limit, and 1.5 at the comparison with its truncated value.
        // The negated form also turns away NaN, for which every such comparison is false.
        if (!(std::abs(real) <= kExactLimit) || real != std::trunc(real))
            return std::nullopt;
        number = qint64(real);
    }
    if (number < min || number > max)
        return std::nullopt;
    return number;
}

std::optional<QString> stringField(const QJsonObject& object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace

bool isPlausibleBundleIdentifier(const QString& identifier)
{
    // The repeated group demands at least one dot with a label after it, so "com" fails, as does
    // "com..app" with its empty label.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    return identifier.size() <= kMaxNameLength && pattern.match(identifier).hasMatch();
}

QString entryProblem(const RunningApplication& app)
{
    // The checks run in a fixed order and the first failure is returned, so later fields may be
    // bad as well. A start time of 0 passes, which isProcessAlive() takes as nothing to compare;
    // an empty socket path passes too, but an empty bundle path does not.
    if (app.pid <= 0 || app.pid > kMaxPid)
        return QStringLiteral("the process identifier %1 is not valid").arg(app.pid);
    if (app.processStartTime < 0)
        return QStringLiteral("the process start time is negative");
    if (!isPlausibleBundleIdentifier(app.bundleIdentifier))
        return QStringLiteral("“%1” is not a bundle identifier").arg(app.bundleIdentifier);
    if (!isPlausiblePath(app.bundlePath))
        return QStringLiteral("the bundle path “%1” is not an absolute path").arg(app.bundlePath);
    if (!isPlausibleName(app.name))
        return QStringLiteral("the application name “%1” is not valid").arg(app.name);
    if (!app.appleEventSocketPath.isEmpty() && !isPlausiblePath(app.appleEventSocketPath))
        return QStringLiteral("the Apple event socket path “%1” is not an absolute path")
            .arg(app.appleEventSocketPath);
    if (app.launched < 1 || app.launched > kMaxRegistrySequence || app.activated < 1
        || app.activated > kMaxRegistrySequence)
        return QStringLiteral("the registry sequence is out of range");
    return {};
}

QByteArray serializeEntry(const RunningApplication& app)
{
    // The keys must match those in parseEntry(), which refuses an entry that lacks one of them.
    // That is why an empty socket path is written out instead of being left off.
    const QJsonObject object {
        { QLatin1String("pid"), app.pid },
        { QLatin1String("processStartTime"), app.processStartTime },
        { QLatin1String("bundleIdentifier"), app.bundleIdentifier },
        { QLatin1String("bundlePath"), app.bundlePath },
        { QLatin1String("name"), app.name },
        { QLatin1String("appleEventSocketPath"), app.appleEventSocketPath },
        { QLatin1String("launched"), app.launched },
        { QLatin1String("activated"), app.activated },
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<RunningApplication> parseEntry(const QByteArray& contents)
{
    if (contents.size() > kMaxEntryFileSize)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(contents);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto pid = integerField(object, QLatin1String("pid"), 1, kMaxPid);
    const auto startTime = integerField(
        object, QLatin1String("processStartTime"), 0, std::numeric_limits<qint64>::max());
    const auto launched = integerField(object, QLatin1String("launched"), 1, kMaxRegistrySequence);
    const auto activated
        = integerField(object, QLatin1String("activated"), 1, kMaxRegistrySequence);
    const auto identifier = stringField(object, QLatin1String("bundleIdentifier"));
    const auto bundlePath = stringField(object, QLatin1String("bundlePath"));
    const auto name = stringField(object, QLatin1String("name"));
    const auto socketPath = stringField(object, QLatin1String("appleEventSocketPath"));
    if (!pid || !startTime || !launched || !activated || !identifier || !bundlePath || !name
        || !socketPath)
        return std::nullopt;
    // The values are matched to the members by position, so this list must follow the order of
    // declaration in RunningApplication. Two strings swapped there would still compile.
    RunningApplication app { *pid, *startTime, *identifier, *bundlePath, *name, *socketPath,
        *launched, *activated };
    if (!entryProblem(app).isEmpty())
        return std::nullopt;
    return app;
}

QString entryFileName(const RunningApplication& app)
{
    // The activation stamp stays out of the name, so an activation keeps the file: pid 4211
    // launched at 17 remains "4211-17.entry".
    return QStringLiteral("%1-%2.entry").arg(app.pid).arg(app.launched);
}

std::optional<EntryKey> parseEntryFileName(const QString& fileName)
{
    // Refusing leading zeros gives each key a single spelling, so "012-5.entry" is no entry. The
    // digit limits, 10 and 16, keep both conversions within qint64; the ranges are still checked
    // below, since 9999999999 fits the pattern but exceeds a 32-bit pid_t.
    static const QRegularExpression pattern(
        QStringLiteral("^([1-9][0-9]{0,9})-([1-9][0-9]{0,15})\\.entry$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    const EntryKey key { match.captured(1).toLongLong(), match.captured(2).toLongLong() };
    if (key.pid > kMaxPid || key.launched > kMaxRegistrySequence)
        return std::nullopt;
    return key;
}

QVariantMap applicationDictionary(const RunningApplication& app)
{
    // Four values appear twice, once under each set of keys, so a change to one must be made to
    // its twin. The stamps, the start time and the socket path are not handed out.
    return {
        { QStringLiteral("NSApplicationBundleIdentifier"), app.bundleIdentifier },
        { QStringLiteral("NSApplicationPath"), app.bundlePath },
        { QStringLiteral("NSApplicationName"), app.name },
        { QStringLiteral("NSApplicationProcessIdentifier"), app.pid },
        { QStringLiteral("CFBundleIdentifier"), app.bundleIdentifier },
        { QStringLiteral("BundlePath"), app.bundlePath },
        { QStringLiteral("CFBundleName"), app.name },
        { QStringLiteral("pid"), app.pid },
    };
}

} // namespace workspace
