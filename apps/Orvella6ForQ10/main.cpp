// Orvella6ForQ10: installs the XTension Orvella6 into QuarkXPress 10's XTensions folder.
#include "installer/InstallerProfile.h"
#include "installer/InstallerProgram.h"

int main(int argc, char** argv)
{
    return installer::runInstallerProgram(argc, argv, installer::orvella6ForQ10Profile());
}
