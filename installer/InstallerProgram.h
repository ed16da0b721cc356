#pragma once

// The main of an installer program: its window, or a batch run (BatchRun.h), over the
// resources of its bundle.

#include "installer/InstallerProfile.h"

namespace installer {

int runInstallerProgram(int argc, char** argv, const InstallerProfile& profile);

} // namespace installer
