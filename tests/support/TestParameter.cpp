/*
 * Keeps the command-line arguments after the program name and looks up values given as
 * --name=value, answering an empty string when there is none.
 */
#include "tests/support/TestParameter.h"

#include <QStringList>

namespace testsupport {

namespace {

QStringList gArguments;

} // namespace

void setTestArguments(int argc, char** argv)
{
    gArguments.clear();
    for (int i = 1; i < argc; ++i)
        gArguments << QString::fromLocal8Bit(argv[i]);
}

QString testParameter(const QString& name)
{
    // With the "=" included, "size" does not match "--sizes=3".
    const QString prefix = QStringLiteral("--") + name + u'=';
    for (const QString& argument : gArguments) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return {};
}

} // namespace testsupport
