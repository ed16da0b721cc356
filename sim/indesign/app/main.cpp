// The simulated InDesign: SimInDesign [document …]
// Opens the documents, answers Apple events on its socket and registers in the workspace
// until it gets the quit event, its window closes, or SIGTERM or SIGINT arrives.
#include "sim/indesign/app/InDesignProgram.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    sim::indesign::InDesignProgram program;
    QString error;
    if (!program.start(app.arguments().mid(1), &error)) {
        std::fprintf(stderr, "SimInDesign: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
