/*
 * Turns a document into lists of graphic ids per page, spread pasteboard and master spread. The
 * pages of all spreads go into one list, and the entries for pages, spreads and masters are made
 * before the graphics are walked, since a graphic's id is appended to the entry its placement
 * index names.
 */
#include "sim/indesign/model/DocumentGlobals.h"

namespace sim::indesign {

DocumentGlobals documentGlobals(const Document& document)
{
    DocumentGlobals globals;
    globals.name = document.name;
    globals.horizontalUnits = document.horizontalUnits;
    globals.verticalUnits = document.verticalUnits;
    for (const Spread& spread : document.spreads) {
        // Taken before the spread's own pages are added, so spreads of 1, 2 and 2 pages start at
        // 1, 2 and 4.
        globals.spreads << SpreadGlobals { int(globals.pages.size()) + 1, {} };
        for (const Page& page : spread.pages)
            globals.pages << PageGlobals { page.name, page.sectionPrefix, {} };
    }
    for (const MasterSpread& master : document.masterSpreads)
        globals.masterSpreads << MasterSpreadGlobals { master.name, {} };

    // Placements were checked when the document was read; an index out of range is skipped.
    const auto addTo = [](auto& list, int index, GraphicId id) {
        if (index >= 0 && index < list.size())
            list[index].graphicIds << id;
    };
    for (const Graphic& graphic : document.graphics) {
        const int index = graphic.placement.index;
        switch (graphic.placement.kind) {
        case PlacementKind::page:
            addTo(globals.pages, index, graphic.id);
            break;
        case PlacementKind::pasteboard:
            if (index >= 0 && index < globals.spreads.size())
                globals.spreads[index].pasteboardGraphicIds << graphic.id;
            break;
        case PlacementKind::masterSpread:
            addTo(globals.masterSpreads, index, graphic.id);
            break;
        }
    }
    return globals;
}

} // namespace sim::indesign
