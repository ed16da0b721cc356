/*
 * Works out a box's page numbers and label from its placement, whose index counts from 0.
 */
#include "sim/quarkxpress/model/BoxPages.h"

namespace sim::quarkxpress {

BoxPageNumbers boxPageNumbers(const Layout& layout, const Box& box)
{
    const auto page = qint16(box.placement.index + 1);
    switch (box.placement.kind) {
    case PlacementKind::page:
        return { page, page };
    case PlacementKind::pasteboard:
        // A box on the second spread beside page index 2 gets 2002 and 3.
        return { qint16(kPasteboardPages + layout.spreadOfBox(box) + 1), page };
    case PlacementKind::masterSpread:
        break;
    }
    return {};
}

QString boxPageLabel(const Layout& layout, const Box& box)
{
    // The index must name an existing master spread or page, as it is used directly.
    return box.placement.kind == PlacementKind::masterSpread
        ? layout.masterSpreads[box.placement.index].name
        : layout.pageAt(box.placement.index)->label;
}

} // namespace sim::quarkxpress
