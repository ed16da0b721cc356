#pragma once

// Dates as the system writes them: the medium date style and the short time style of the
// current locale.

#include <QDateTime>
#include <QLocale>
#include <QString>

// The locale's long date without the weekday and with short month names, then its short
// time.
QString MediumDateAndShortTimeFormat(const QLocale& locale);

// The date in that format; empty when it cannot be written (an invalid date).
QString MediumDateAndShortTimeText(const QDateTime& date);
