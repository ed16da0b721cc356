/*
 * Keeps one layout callback per page and runs the non-null ones in page order.
 */
#include "carbon/common/PanelLayouts.h"

#include <array>

namespace carbon {

namespace {

std::array<void (*)(), 5> g_repositioners {};

} // namespace

void SetPanelRepositioner(int page, void (*reposition)())
{
    // A page outside 0 to 4 throws std::out_of_range.
    g_repositioners.at(std::size_t(page)) = reposition;
}

void RepositionPanelControls()
{
    for (void (*reposition)() : g_repositioners) {
        if (reposition)
            reposition();
    }
}

} // namespace carbon
