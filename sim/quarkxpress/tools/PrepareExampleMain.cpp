// prepare-quarkxpress-example [--examples <folder>] <work folder>
// Makes a working copy of the example projects (see PrepareExample.h) and prints the paths of
// the prepared projects, one a line.
#include "sim/quarkxpress/tools/PrepareExample.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString examples = QStringLiteral(ORVELLA_EXAMPLES_DIR);
    if (arguments.size() == 3 && arguments[0] == QLatin1String("--examples")) {
        examples = arguments[1];
        arguments = arguments.mid(2);
    }
    if (arguments.size() != 1 || arguments[0].startsWith(u'-')) {
        std::fprintf(
            stderr, "usage: prepare-quarkxpress-example [--examples <folder>] <work folder>\n");
        return 2;
    }
    const auto prepared = sim::quarkxpress::prepareQuarkXPressExample(examples, arguments[0]);
    if (const auto* error = std::get_if<QString>(&prepared)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    for (const QString& path : std::get<QStringList>(prepared))
        std::printf("%s\n", qPrintable(path));
    return 0;
}
