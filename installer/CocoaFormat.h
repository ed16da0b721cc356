#pragma once

// Format strings as the installers' texts are written: each "%@", "%ld" or "%li" takes the
// next value, "%%" is a percent sign; everything else is kept as it stands.

#include <QString>
#include <QStringList>

namespace installer {

QString cocoaFormat(const QString& format, const QStringList& values);

} // namespace installer
