/*
 * Formats a number through a default-constructed QLocale, adding the omit-grouping flag to its
 * options.
 */
#include "browser/core/LocalizedNumber.h"

#include <QLocale>

QString LocalizedDecimalText(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}
