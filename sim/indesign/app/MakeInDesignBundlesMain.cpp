// make-indesign-bundles <folder>
// Makes the simulated InDesign CS5, CS5.5, CS6, CC and CC 2014 bundles in the folder, copies of the
// built bundle (see InDesignBundles.h); bundles of those names already there are left alone.
#include "sim/indesign/app/launch/InDesignBundles.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 1 || arguments[0].startsWith(u'-')) {
        std::fprintf(stderr, "usage: make-indesign-bundles <folder>\n");
        return 2;
    }
    for (const auto* release :
        { &sim::indesign::kInDesignCS5, &sim::indesign::kInDesignCS55, &sim::indesign::kInDesignCS6,
            &sim::indesign::kInDesignCC, &sim::indesign::kInDesignCC2014 }) {
        const auto made = sim::indesign::makeInDesignBundle(arguments[0], *release);
        if (!made) {
            std::fprintf(stderr, "%s\n", qPrintable(made.error().message));
            return 1;
        }
    }
    return 0;
}
