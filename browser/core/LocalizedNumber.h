#pragma once

#include <QString>

// A number with a fixed count of decimals in the current locale's decimal format (QLocale()):
// its decimal separator, no grouping, as a localized "%.*f" writes it.
QString LocalizedDecimalText(double value, int decimals);
