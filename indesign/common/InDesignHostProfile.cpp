/*
 * Reads the whole number a version text starts with: "10.2.0" gives 10, "CC 2015" gives 0.
 */
#include "indesign/common/InDesignHostProfile.h"

qint64 LeadingIntegerValue(QStringView text)
{
    text = text.trimmed();
    qsizetype digits = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toLongLong();
}
