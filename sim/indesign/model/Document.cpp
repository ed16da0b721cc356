#include "sim/indesign/model/Document.h"

#include <algorithm>

namespace sim::indesign {

int Document::pageCount() const
{
    int count = 0;
    for (const Spread& spread : spreads)
        count += int(spread.pages.size());
    return count;
}

const Page* Document::pageAt(int position) const
{
    if (position < 0)
        return nullptr;
    for (const Spread& spread : spreads) {
        if (position < spread.pages.size())
            return &spread.pages[position];
        position -= int(spread.pages.size());
    }
    return nullptr;
}

int Document::firstPagePosition(int spreadIndex) const
{
    int position = 0;
    for (int i = 0; i < spreadIndex && i < spreads.size(); ++i)
        position += int(spreads[i].pages.size());
    return position;
}

Graphic* Document::findGraphic(GraphicId id)
{
    const auto it = std::find_if(
        graphics.begin(), graphics.end(), [id](const Graphic& g) { return g.id == id; });
    return it == graphics.end() ? nullptr : &*it;
}

const Graphic* Document::findGraphic(GraphicId id) const
{
    return const_cast<Document*>(this)->findGraphic(id);
}

GraphicId Document::nextGraphicId() const
{
    GraphicId highest = 0;
    for (const Graphic& graphic : graphics)
        highest = std::max(highest, graphic.id);
    return highest + 1;
}

} // namespace sim::indesign
