/*
 * Works out the current box from the layout's selection list alone: the selection group is only an
 * id, returned while two or more boxes are selected.
 */
#include "sim/quarkxpress/model/Selection.h"

namespace sim::quarkxpress {

BoxId currentBox(const Layout& layout)
{
    if (layout.selection.isEmpty())
        return 0;
    return layout.selection.size() == 1 ? layout.selection.first() : kSelectionGroupID;
}

BoxId groupParent(const Layout& layout, BoxId box)
{
    const Box* found = layout.findBox(box);
    if (!found)
        return 0;
    // The box's own group comes first, even when the box is one of several selected.
    if (found->group != 0)
        return found->group;
    return layout.selection.size() > 1 && layout.selection.contains(box) ? kSelectionGroupID : 0;
}

bool makeBoxCurrent(Layout& layout, BoxId box)
{
    if (box == kSelectionGroupID)
        return !layout.selection.isEmpty();
    if (box == 0) {
        layout.selection.clear();
        return true;
    }
    if (!layout.findBox(box))
        return false;
    layout.selection = { box };
    return true;
}

} // namespace sim::quarkxpress
