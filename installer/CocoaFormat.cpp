/*
 * Builds the text in one pass from left to right, so a placeholder inside an inserted value is not
 * expanded again.
 */
#include "installer/CocoaFormat.h"

namespace installer {

QString cocoaFormat(const QString& format, const QStringList& values)
{
    QString text;
    qsizetype next = 0;
    for (qsizetype at = 0; at < format.size(); ++at) {
        const QStringView rest = QStringView(format).mid(at);
        if (rest.startsWith(u"%%")) {
            text += u'%';
            ++at;
        } else if (rest.startsWith(u"%@")) {
            // Once the values run out, value() gives an empty string.
            text += values.value(next++);
            ++at;
        } else if (rest.startsWith(u"%ld") || rest.startsWith(u"%li")) {
            text += values.value(next++);
            at += 2;
        } else {
            text += format[at];
        }
    }
    return text;
}

} // namespace installer
