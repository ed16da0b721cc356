// Orvella7ForQ2015: installs the XTension Orvella7 into QuarkXPress 2015's XTensions folder.
#include "installer/InstallerProfile.h"
#include "installer/InstallerProgram.h"

int main(int argc, char** argv)
{
    return installer::runInstallerProgram(argc, argv, installer::orvella7ForQ2015Profile());
}
