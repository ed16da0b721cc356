/*
 * Turns the argument list into either a filled CommandLine or the usage text. One pass from the
 * left takes each option together with its value, and two helpers translate the values of
 * --without and --volume. The first wrong argument ends the pass, so a caller never gets a
 * half-filled result.
 */
#include "sim/quarkxpress/app/CommandLine.h"

#include <limits>

namespace sim::quarkxpress {

namespace {

const QString kUsage
    = QStringLiteral("usage: SimQuarkXPress [--kit 5|4.01|3.01] [--language <id>] [--without "
                     "table|dropshadow|layers|colormanagement|web]... [--call-log <file>] "
                     "[--driver-socket <path>] [--volume <name>:<folder>]... [<project>...]");

std::optional<OtherXTension> otherXTensionNamed(const QString& name)
{
    for (const OtherXTension other : kOtherXTensions) {
        if (name == QLatin1String(otherXTensionIDs(other).commandLineName))
            return other;
    }
    return std::nullopt;
}

// "<name>:<folder>" with a name and an absolute folder.
std::optional<filemanager::Volume> volumeNamed(const QString& argument)
{
    // The first colon divides, so the folder may hold more of them: "Work:/tmp/a:b" gives the name
    // "Work" and the folder "/tmp/a:b". A colon at 0 (no name) or -1 (no colon) is refused.
    const qsizetype colon = argument.indexOf(u':');
    if (colon <= 0 || !argument.mid(colon + 1).startsWith(u'/'))
        return std::nullopt;
    return filemanager::Volume { argument.mid(colon + 1), argument.left(colon) };
}

} // namespace

std::variant<CommandLine, QString> parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // An option given last, without its value, fails its own branch for want of this and falls
        // through to the test for a leading dash, which answers the usage.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--language") && hasValue) {
            bool ok = false;
            const int language = arguments[++i].toInt(&ok);
            // 40000 is a valid int but would become -25536 in a qint16, so the range is checked
            // before the cast.
            if (!ok || language < std::numeric_limits<qint16>::min()
                || language > std::numeric_limits<qint16>::max())
                return kUsage;
            line.options.language = qint16(language);
        } else if (argument == QLatin1String("--kit") && hasValue) {
            line.carbonKit = carbonKitNamed(arguments[++i]);
            if (!line.carbonKit)
                return kUsage;
        } else if (argument == QLatin1String("--without") && hasValue) {
            const std::optional<OtherXTension> other = otherXTensionNamed(arguments[++i]);
            if (!other)
                return kUsage;
            line.options.switchedOff.insert(*other);
        } else if (argument == QLatin1String("--call-log") && hasValue) {
            line.options.callLogPath = arguments[++i];
        } else if (argument == QLatin1String("--driver-socket") && hasValue) {
            line.driverSocket = arguments[++i];
        } else if (argument == QLatin1String("--volume") && hasValue) {
            const std::optional<filemanager::Volume> volume = volumeNamed(arguments[++i]);
            if (!volume)
                return kUsage;
            line.volumes.push_back(*volume);
        } else if (argument == QLatin1String("--")) {
            // What follows "--" is taken as projects even where it starts with a dash.
            line.projects << arguments.mid(i + 1);
            break;
        } else if (argument.startsWith(u'-')) {
            return kUsage;
        } else {
            line.projects << argument;
        }
    }
    return line;
}

} // namespace sim::quarkxpress
