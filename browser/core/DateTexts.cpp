#include "browser/core/DateTexts.h"

#include <QRegularExpression>

QString MediumDateAndShortTimeFormat(const QLocale& locale)
{
    static const QRegularExpression weekday(QStringLiteral("dddd[,.]?\\s*|[,\\s]*dddd"));
    QString date = locale.dateFormat(QLocale::LongFormat);
    date.remove(weekday);
    date.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    return date.trimmed() + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat);
}

QString MediumDateAndShortTimeText(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QLocale locale;
    return locale.toString(date, MediumDateAndShortTimeFormat(locale));
}
