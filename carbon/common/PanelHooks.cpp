/*
 * Keeps one slot of callbacks for each of five pages and calls the non-null ones in page order.
 */
#include "carbon/common/PanelHooks.h"

#include <array>

namespace carbon {

namespace {

std::array<PanelHooks, 5> g_hooks {};

} // namespace

void SetPanelHooks(int page, PanelHooks hooks)
{
    // A page outside 0 to 4, negative ones included, throws std::out_of_range.
    g_hooks.at(std::size_t(page)) = hooks;
}

void RepositionPanelControls()
{
    for (const PanelHooks& hooks : g_hooks) {
        if (hooks.reposition)
            hooks.reposition();
    }
}

void RefreshPanelControls()
{
    for (const PanelHooks& hooks : g_hooks) {
        if (hooks.refresh)
            hooks.refresh();
    }
}

} // namespace carbon
