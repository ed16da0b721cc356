#include "sim/quarkxpress/model/Project.h"

#include <QSet>

#include <array>
#include <utility>

namespace sim::quarkxpress {

namespace {

// The codes colour spaces have in the host's picture records.
constexpr std::array<std::pair<const char*, quint32>, 9> kColorSpaces { {
    { "RGB", 0x42475251 },
    { "CMYK", 0x4B4D4351 },
    { "LAB", 0x42414C51 },
    { "HSB", 0x42534851 },
    { "Gray", 0x59524751 },
    { "DeviceN", 0x4E564451 },
    { "XYZ", 0x5A595851 },
    { "Hexachrome", 0x78486E50 },
    { "Indexed", 0x58444E51 },
} };

} // namespace

std::optional<quint32> colorSpaceCode(const QString& name)
{
    for (const auto& [spaceName, code] : kColorSpaces) {
        if (name == QLatin1String(spaceName))
            return code;
    }
    return std::nullopt;
}

QStringList colorSpaceNames()
{
    QStringList names;
    for (const auto& space : kColorSpaces)
        names << QString::fromLatin1(space.first);
    return names;
}

int Layout::pageCount() const
{
    int count = 0;
    for (const Spread& spread : spreads)
        count += int(spread.pages.size());
    return count;
}

int Layout::spreadOfPage(int pagePosition) const
{
    int first = 0;
    for (int s = 0; s < spreads.size(); ++s) {
        const int count = int(spreads[s].pages.size());
        if (pagePosition >= first && pagePosition < first + count)
            return s;
        first += count;
    }
    return -1;
}

int Layout::firstPageOfSpread(int spread) const
{
    int first = 0;
    for (int s = 0; s < spread && s < spreads.size(); ++s)
        first += int(spreads[s].pages.size());
    return first;
}

const Page* Layout::pageAt(int pagePosition) const
{
    const int spread = spreadOfPage(pagePosition);
    if (spread < 0)
        return nullptr;
    return &spreads[spread].pages[pagePosition - firstPageOfSpread(spread)];
}

int Layout::spreadOfBox(const Box& box) const
{
    if (box.placement.kind == PlacementKind::masterSpread)
        return box.placement.index;
    return spreadOfPage(box.placement.index);
}

Box* Layout::findBox(BoxId id)
{
    for (Box& box : boxes) {
        if (box.id == id)
            return &box;
    }
    return nullptr;
}

const Box* Layout::findBox(BoxId id) const
{
    return const_cast<Layout*>(this)->findBox(id);
}

QList<BoxId> Layout::boxesOfSpread(bool masterSpread, int spread, bool visibleOnly) const
{
    QList<BoxId> ids;
    for (const Box& box : boxes) {
        const bool onMaster = box.placement.kind == PlacementKind::masterSpread;
        if (onMaster != masterSpread || spreadOfBox(box) != spread)
            continue;
        if (visibleOnly && !layers.value(box.layer).visible)
            continue;
        ids << box.id;
    }
    return ids;
}

BoxId Layout::outermostBox(BoxId id) const
{
    QSet<BoxId> seen; // the file format refuses cycles; this keeps a bad model from looping
    const Box* box = findBox(id);
    while (box && box->group != 0 && !seen.contains(box->id)) {
        seen.insert(box->id);
        const Box* parent = findBox(box->group);
        if (!parent)
            break;
        box = parent;
    }
    return box ? box->id : id;
}

} // namespace sim::quarkxpress
