/*
 * Turns parsed JSON values into typed C++ values and words a message for a value that does not
 * fit. A caller pairs a value with its path through member() or item() and hands the Field to a
 * typed read, which settles absence in present(), then checks the type, then converts. The reads
 * share only the error text, and the first problem stays, so the order of a caller's reads decides
 * which one is reported. filePath(), date() and name() build on string() and take over its checks.
 */
#include "sim/common/JsonReader.h"

#include <cmath>

namespace sim {

// An absent key gives an undefined value, which present() takes as absent, and its path is built
// all the same so the message can name it. An empty path stands for the root and gets no dot: ""
// and "scale" give "scale", "graphics[3]" and "scale" give "graphics[3].scale".
Field member(const QJsonObject& object, const QString& path, const char* key)
{
    const QLatin1String name(key);
    return { object.value(name), path.isEmpty() ? QString(name) : path + u'.' + name };
}

// An index outside the array also gives an undefined value, so it reads as absent.
Field item(const QJsonArray& array, const QString& path, qsizetype index)
{
    return { array.at(index), path + u'[' + QString::number(index) + u']' };
}

void JsonReader::fail(const QString& path, const QString& problem)
{
    // The empty text doubles as the state ok() tests, so problem must hold some text when path is
    // empty.
    if (error_.isEmpty())
        error_ = path.isEmpty() ? problem : path + QStringLiteral(": ") + problem;
}

bool JsonReader::present(const Field& field, Presence presence, const char* expected)
{
    if (!field.value.isUndefined() && !field.value.isNull())
        return true;
    if (presence == Presence::required)
        fail(field.path, QStringLiteral("missing (expected %1)").arg(QLatin1String(expected)));
    return false;
}

std::optional<QJsonObject> JsonReader::object(const Field& field, Presence presence)
{
    if (!present(field, presence, "an object"))
        return std::nullopt;
    if (!field.value.isObject()) {
        fail(field.path, QStringLiteral("expected an object"));
        return std::nullopt;
    }
    return field.value.toObject();
}

std::optional<QJsonArray> JsonReader::array(const Field& field, Presence presence)
{
    if (!present(field, presence, "an array"))
        return std::nullopt;
    if (!field.value.isArray()) {
        fail(field.path, QStringLiteral("expected an array"));
        return std::nullopt;
    }
    return field.value.toArray();
}

std::optional<QString> JsonReader::string(const Field& field, Presence presence)
{
    if (!present(field, presence, "a string"))
        return std::nullopt;
    if (!field.value.isString()) {
        fail(field.path, QStringLiteral("expected a string"));
        return std::nullopt;
    }
    return field.value.toString();
}

std::optional<QString> JsonReader::filePath(const Field& field, Presence presence)
{
    std::optional<QString> text = string(field, presence);
    // A value string() refused is already recorded; only an accepted text is looked at here.
    if (text && (text->isEmpty() || text->contains(QChar(0)))) {
        fail(field.path,
            text->isEmpty() ? QStringLiteral("expected a file path")
                            : QStringLiteral("a file path cannot hold U+0000"));
        return std::nullopt;
    }
    return text;
}

std::optional<double> JsonReader::number(const Field& field, Presence presence)
{
    if (!present(field, presence, "a number"))
        return std::nullopt;
    if (!field.value.isDouble() || !std::isfinite(field.value.toDouble())) {
        fail(field.path, QStringLiteral("expected a number"));
        return std::nullopt;
    }
    return field.value.toDouble();
}

std::optional<qint64> JsonReader::integer(
    const Field& field, Presence presence, qint64 minimum, qint64 maximum)
{
    if (!present(field, presence, "a whole number"))
        return std::nullopt;
    const double number = field.value.toDouble();
    // The bounds are compared as doubles, which is exact for bounds within kLargestWholeNumber.
    // From 1 to 10, 2.5 fails the floor test, 11 fails the upper bound and 10.0 is read as 10.
    if (!field.value.isDouble() || !std::isfinite(number) || std::floor(number) != number
        || number < double(minimum) || number > double(maximum)) {
        fail(field.path,
            QStringLiteral("expected a whole number from %1 to %2").arg(minimum).arg(maximum));
        return std::nullopt;
    }
    return qint64(number);
}

std::optional<bool> JsonReader::boolean(const Field& field, Presence presence)
{
    if (!present(field, presence, "true or false"))
        return std::nullopt;
    if (!field.value.isBool()) {
        fail(field.path, QStringLiteral("expected true or false"));
        return std::nullopt;
    }
    return field.value.toBool();
}

std::optional<QDateTime> JsonReader::date(const Field& field, Presence presence)
{
    const std::optional<QString> text = string(field, presence);
    if (!text)
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
    // Without a zone the instant would depend on the machine reading the file.
    if (!date.isValid() || date.timeSpec() == Qt::LocalTime) {
        fail(field.path,
            QStringLiteral(
                "expected a date and time with a time zone, such as 2024-03-14T09:26:53Z"));
        return std::nullopt;
    }
    // Saved in UTC, which has no form for a year outside 1 to 9999.
    const int year = date.toUTC().date().year();
    // The written year is not enough: 0001-01-01T00:30:00+01:00 lies before year 1 in UTC and is
    // refused.
    if (year < 1 || year > 9999) {
        fail(field.path, QStringLiteral("%1 falls outside the years 1 to 9999 in UTC").arg(*text));
        return std::nullopt;
    }
    // The date keeps the offset it was written with; UTC served only for the check.
    return date;
}

std::optional<int> JsonReader::name(const Field& field, Presence presence, const QStringList& names)
{
    const std::optional<QString> text = string(field, presence);
    if (!text)
        return std::nullopt;
    // The match is exact, case included, and a name listed twice gives its first index.
    const qsizetype index = names.indexOf(*text);
    if (index < 0) {
        fail(
            field.path, QStringLiteral("expected one of %1").arg(names.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    return int(index);
}

} // namespace sim
