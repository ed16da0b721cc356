/*
 * Builds the shared state on first use and keeps it.
 */
#include "platform/workspace/WorkspaceGlobals.h"

namespace workspace {

Globals& globals()
{
    static Globals state;
    return state;
}

} // namespace workspace
