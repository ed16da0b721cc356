/*
 * Answers questions about a document's pages and graphics and gives graphics new ids. Looking up
 * by id goes through graphicPosition, which keeps a map of positions and takes it again when an
 * answer no longer matches the graphics list; findGraphic and renumberGraphic rest on it.
 * currentLinkedFiles does the same for the distinct linked files. Both caches are mutable members
 * filled from const methods, so even const calls can write to the document and must not run on it
 * from several threads at once.
 */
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
        // Counts the position down to the next spread: with spreads of 1 and 2 pages, position 2
        // becomes 1 and names the second page of the second spread.
        position -= int(spread.pages.size());
    }
    return nullptr;
}

Graphic* Document::findGraphic(GraphicId id)
{
    const qsizetype position = graphicPosition(id);
    return position < 0 ? nullptr : &graphics[position];
}

const Graphic* Document::findGraphic(GraphicId id) const
{
    const qsizetype position = graphicPosition(id);
    return position < 0 ? nullptr : &graphics.at(position);
}

qsizetype Document::graphicPosition(GraphicId id) const
{
    QHash<GraphicId, qsizetype>& positions = graphicPositions.positions;
    const auto holds = [&](qsizetype position) {
        return position >= 0 && position < graphics.size() && graphics.at(position).id == id;
    };
    // A remembered position counts only if the graphic there still bears the id. An unknown id has
    // no entry, so each request for one walks all the graphics.
    if (const qsizetype known = positions.value(id, -1); holds(known))
        return known;
    // The graphics changed since the positions were taken.
    positions.clear();
    positions.reserve(graphics.size());
    for (qsizetype i = 0; i < graphics.size(); ++i) {
        // Keeps the first position of a repeated id, where insert alone would leave the last.
        if (!positions.contains(graphics.at(i).id))
            positions.insert(graphics.at(i).id, i);
    }
    const qsizetype found = positions.value(id, -1);
    return holds(found) ? found : -1;
}

const LinkedFiles& Document::currentLinkedFiles() const
{
    const auto fits = [&](qsizetype graphic) {
        const std::optional<Link>& link = graphics.at(graphic).link;
        const qsizetype file = linkedFiles.fileOf[std::size_t(graphic)];
        if (!link || file < 0)
            return !link && file < 0;
        const QString& known = linkedFiles.paths.at(file);
        // Mostly the very string the files were taken from; a path set since may be an equal
        // text.
        return (known.constData() == link->path.constData() && known.size() == link->path.size())
            || known == link->path;
    };
    // The sizes are compared first because fits indexes fileOf by graphic position.
    bool current = qsizetype(linkedFiles.fileOf.size()) == graphics.size();
    for (qsizetype graphic = 0; current && graphic < graphics.size(); ++graphic)
        current = fits(graphic);
    if (!current) {
        linkedFiles = {};
        linkedFiles.fileOf.reserve(std::size_t(graphics.size()));
        QHash<QString, qsizetype> positions;
        for (const Graphic& each : graphics) {
            qsizetype file = -1;
            if (each.link) {
                auto known = positions.constFind(each.link->path);
                // Links to a, b, a give paths {a, b} and fileOf {0, 1, 0}.
                if (known == positions.cend()) {
                    known = positions.insert(each.link->path, linkedFiles.paths.size());
                    linkedFiles.paths << each.link->path;
                }
                file = *known;
            }
            linkedFiles.fileOf.push_back(file);
        }
    }
    return linkedFiles;
}

GraphicId Document::nextGraphicId() const
{
    GraphicId highest = 0;
    for (const Graphic& graphic : graphics)
        highest = std::max(highest, graphic.id);
    return highest + 1;
}

GraphicId Document::renumberGraphic(GraphicId id)
{
    const qsizetype position = graphicPosition(id);
    if (position < 0)
        return id;
    const GraphicId next = nextGraphicId();
    graphics[position].id = next;
    // No other graphic has the new id: the next request finds it without a walk.
    graphicPositions.positions.remove(id);
    graphicPositions.positions.insert(next, position);
    return next;
}

} // namespace sim::indesign
