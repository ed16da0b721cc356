// The simulated QuarkXPress: SimQuarkXPress [options] [project …] (app/CommandLine.h).
// Loads the XTensions of its bundle's XTensions folder and of the XTensions folder beside the
// bundle, opens the projects and registers in the workspace until its window closes, File >
// Quit is chosen, or SIGTERM or SIGINT arrives; the XTensions are deactivated before it ends.
#include "sim/quarkxpress/app/QuarkXPressProgram.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    sim::quarkxpress::QuarkXPressProgram program;
    QString error;
    if (!program.start(app.arguments().mid(1), &error)) {
        std::fprintf(stderr, "SimQuarkXPress: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
