/*
 * Makes the one shared state on first use and keeps it.
 */
#include "installer/InstallerGlobals.h"

namespace installer {

Globals& globals()
{
    static Globals state;
    return state;
}

} // namespace installer
