/*
 * Keeps one hook record for the whole process, created on first use.
 */
#include "carbon/common/InfoPanelHooks.h"

namespace carbon {

InfoPanelHooks& LeftPlacardHooks()
{
    static InfoPanelHooks hooks;
    return hooks;
}

} // namespace carbon
