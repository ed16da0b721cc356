// Orvella7ForCC2015: installs the Orvella 7 menu plug-in into InDesign CC 2015's Scripts
// folder.
#include "installer/InstallerProfile.h"
#include "installer/InstallerProgram.h"

int main(int argc, char** argv)
{
    return installer::runInstallerProgram(argc, argv, installer::orvella7ForCC2015Profile());
}
