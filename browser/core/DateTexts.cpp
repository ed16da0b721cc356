/*
 * Builds a date and time format from the locale once, then writes each date with it.
 */
#include "browser/core/DateTexts.h"

#include <QRegularExpression>

namespace {

QString mediumDateFormat(const QLocale& locale)
{
    // Takes the weekday with the separators after it, or before it when it comes last: "dddd, MMMM
    // d, yyyy" ends as "MMM d, yyyy".
    static const QRegularExpression weekday(QStringLiteral("dddd[,.]?\\s*|[,\\s]*dddd"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    format.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    return format.trimmed();
}

} // namespace

// format_ is worked out from locale_, so locale_ must stay declared first.
ModificationDateTexts::ModificationDateTexts(QLocale locale)
    : locale_(std::move(locale))
    , format_(
          mediumDateFormat(locale_) + QLatin1Char(' ') + locale_.timeFormat(QLocale::ShortFormat))
{
}

QString ModificationDateTexts::text(const QDateTime& date) const
{
    const QString text = locale_.toString(date, format_);
    return text.isEmpty() ? QStringLiteral("?") : text;
}

QDateTime DistantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}
