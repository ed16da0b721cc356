/*
 * Turns stored metadata texts and item values into typed results; unreadable numbers, coordinates
 * and dates come back as an empty optional or an invalid date, not as a default value. Exif dates
 * and bare ISO dates are placed in the zone that localZone keeps. CoordinateFromXMPText only
 * splits its text and leaves the range check and the sign to CoordinateFromParts. Apart from that
 * zone the functions share no state, so threads can call them at once.
 */
#include "platform/spotlight/MetadataValues.h"

#include <QStringDecoder>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace spotlight {

namespace {

// Dates made in local time through the C library re-read the zone under a process-wide lock
// for every value; the zone read once serves every thread.
const QTimeZone& localZone()
{
    // Initialised once even when several threads arrive together; a zone change while the process
    // runs is not noticed.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

} // namespace

QString MetadataText(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // Latin-1 maps every byte to a character, so this fallback cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    // NULs go first because trimmed() does not count them as white space: "Ann" followed by a
    // space and two NULs becomes "Ann".
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text.trimmed();
}

std::optional<double> NumberFromText(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() > 2)
        return std::nullopt;
    bool ok = false;
    double value = parts[0].toDouble(&ok);
    if (ok && parts.size() == 2) {
        const double denominator = parts[1].toDouble(&ok);
        // "28/10" gives 2.8; a zero denominator clears ok, so "28/0" yields nothing rather than
        // infinity.
        value = ok && denominator != 0 ? value / denominator : 0;
        ok = ok && denominator != 0;
    }
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QDateTime DateFromExifText(const QString& text)
{
    // Read by hand: a format-string parse costs more than the rest of a file's metadata.
    const QString t = text.trimmed();
    auto number = [&](qsizetype at, qsizetype length) {
        int value = 0;
        for (qsizetype i = at; i < at + length; ++i) {
            if (!t.at(i).isDigit())
                return -1;
            value = value * 10 + t.at(i).digitValue();
        }
        return value;
    };
    // The length test comes first because at() needs a valid index; characters past the nineteenth
    // are ignored.
    if (t.size() < 19 || t.at(4) != u':' || t.at(7) != u':' || t.at(10) != u' ' || t.at(13) != u':'
        || t.at(16) != u':')
        return {};
    const int parts[6]
        = { number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2) };
    if (std::find(std::begin(parts), std::end(parts), -1) != std::end(parts))
        return {};
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    return date.isValid() && time.isValid() ? QDateTime(date, time, localZone()) : QDateTime();
}

QDateTime DateFromISOText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // startOfDay gives the day's first existing moment, which is later than 00:00 where a clock
    // change skips midnight.
    if (trimmed.size() == 10) {
        const QDate day = QDate::fromString(trimmed, Qt::ISODate);
        return day.isValid() ? day.startOfDay(localZone()) : QDateTime();
    }
    return QDateTime::fromString(trimmed, Qt::ISODate);
}

std::optional<double> CoordinateFromParts(
    double degrees, double minutes, double seconds, const QString& reference, double limit)
{
    if (!std::isfinite(degrees) || !std::isfinite(minutes) || !std::isfinite(seconds) || degrees < 0
        || minutes < 0 || seconds < 0)
        return std::nullopt;
    // 73, 34 and 12 with "W" give 73 + 0.56667 + 0.00333 = 73.57, returned as -73.57.
    const double value = degrees + minutes / 60 + seconds / 3600;
    if (value > limit)
        return std::nullopt;
    const QString ref = reference.trimmed().toUpper();
    return ref == QLatin1String("S") || ref == QLatin1String("W") ? -value : value;
}

std::optional<double> CoordinateFromXMPText(const QString& text, double limit)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2)
        return std::nullopt;
    const QString reference = trimmed.right(1);
    if (!QStringLiteral("NSEWnsew").contains(reference))
        return std::nullopt;
    const QStringList parts = trimmed.chopped(1).split(QLatin1Char(','));
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    // Seconds stay 0 for the two-part form: "45,30.5N" is 45 + 30.5 / 60, about 45.5083.
    double numbers[3] = {};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[i].toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return CoordinateFromParts(numbers[0], numbers[1], numbers[2], reference, limit);
}

std::optional<double> NumberValue(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<QString> TextValue(const QVariant& value)
{
    // The type is checked because toString() would also convert numbers and dates.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace spotlight
