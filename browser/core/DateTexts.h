#pragma once

// The modification dates of pictures as the lists show them.

#include <QDateTime>
#include <QLocale>
#include <QString>

// The locale's medium date style (its long date without the weekday, with short month
// names) and short time style, worked out once.
class ModificationDateTexts {
public:
    explicit ModificationDateTexts(QLocale locale = QLocale());
    // "?" when the date cannot be written.
    QString text(const QDateTime& date) const;

private:
    QLocale locale_;
    QString format_;
};

// The date of a picture without one, before every known date.
QDateTime DistantPast();
