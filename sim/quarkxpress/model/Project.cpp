/*
 * Keeps a layout's boxes findable by id, by spread and by stacking order without a search through
 * the whole list, and turns colour space names into the codes pictures store. Setting spreads or
 * removing boxes rebuilds the index from the start, while adding a box extends it by one entry;
 * both ways end in indexBox, which needs boxes to arrive back to front. The index holds positions
 * rather than pointers, so it stays right when a layout is copied. Master spreads must be there
 * before the boxes on them are indexed, or those boxes land in no list.
 */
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

// The comparison is exact, so "CMYK" is found and "cmyk" is not.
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

// Spreads of 1, 2 and 2 pages give spreadOfPage 0, 1, 1, 2, 2 and firstPageOfSpread 0, 1, 3.
void Layout::setSpreads(QList<Spread> spreads)
{
    spreads_ = std::move(spreads);
    index_.spreadOfPage.clear();
    index_.firstPageOfSpread.clear();
    for (int s = 0; s < spreads_.size(); ++s) {
        // The count so far is this spread's first page, so it is taken before the spread's own
        // pages go in.
        index_.firstPageOfSpread.push_back(int(index_.spreadOfPage.size()));
        index_.spreadOfPage.insert(index_.spreadOfPage.end(), spreads_[s].pages.size(), s);
    }
    reindexBoxes(); // a box's spread follows from its page
}

bool Layout::addBox(Box box)
{
    if (index_.positionOfBox.contains(box.id))
        return false;
    boxes_.append(std::move(box));
    indexBox(boxes_.size() - 1);
    return true;
}

void Layout::reindexBoxes()
{
    index_.positionOfBox.clear();
    index_.positionOfBox.reserve(boxes_.size());
    index_.onSpread.assign(spreads_.size(), {});
    index_.onMasterSpread.clear();
    index_.rankOfBox.clear();
    index_.rankOfBox.reserve(std::size_t(boxes_.size()));
    for (qsizetype position = 0; position < boxes_.size(); ++position)
        indexBox(position);
}

// Indexes the box at a position that lies in front of every box indexed before it.
void Layout::indexBox(qsizetype position)
{
    const Box& box = boxes_[position];
    index_.positionOfBox.insert(box.id, position);
    // Every box gets a rank, even one on no spread, so that rankOfBox stays in step with boxes_.
    index_.rankOfBox.push_back(-1);
    const int spread = spreadOfBox(box);
    if (spread < 0)
        return;
    const bool onMaster = box.placement.kind == PlacementKind::masterSpread;
    std::vector<std::vector<qsizetype>>& lists = onMaster ? index_.onMasterSpread : index_.onSpread;
    if (std::size_t(spread) >= lists.size())
        lists.resize(std::size_t(spread) + 1);
    index_.rankOfBox.back() = qsizetype(lists[spread].size());
    lists[spread].push_back(position);
}

int Layout::spreadOfPage(int pagePosition) const
{
    return pagePosition >= 0 && std::size_t(pagePosition) < index_.spreadOfPage.size()
        ? index_.spreadOfPage[pagePosition]
        : -1;
}

int Layout::firstPageOfSpread(int spread) const
{
    // Past the last spread the answer is the page count, so the next spread's first page minus
    // this one's gives the size of the last spread too.
    if (spread < 0)
        return 0;
    return std::size_t(spread) < index_.firstPageOfSpread.size() ? index_.firstPageOfSpread[spread]
                                                                 : pageCount();
}

const Page* Layout::pageAt(int pagePosition) const
{
    const int spread = spreadOfPage(pagePosition);
    if (spread < 0)
        return nullptr;
    return &spreads_[spread].pages[pagePosition - firstPageOfSpread(spread)];
}

int Layout::spreadOfBox(const Box& box) const
{
    if (box.placement.kind == PlacementKind::masterSpread)
        return box.placement.index >= 0 && box.placement.index < masterSpreads.size()
            ? box.placement.index
            : -1;
    return spreadOfPage(box.placement.index);
}

// The pointer reaches into boxes_, so it must not be kept across addBox or removeBoxesIf.
Box* Layout::findBox(BoxId id)
{
    const auto it = index_.positionOfBox.constFind(id);
    return it == index_.positionOfBox.cend() ? nullptr : &boxes_[*it];
}

const Box* Layout::findBox(BoxId id) const
{
    const auto it = index_.positionOfBox.constFind(id);
    return it == index_.positionOfBox.cend() ? nullptr : &boxes_[*it];
}

// A layer index outside the list yields a default Layer, which is visible, so such a box counts as
// shown.
BoxId Layout::boxFrom(const std::vector<qsizetype>& list, std::size_t rank, bool visibleOnly) const
{
    for (; rank < list.size(); ++rank) {
        const Box& box = boxes_[list[rank]];
        if (!visibleOnly || layers.value(box.layer).visible)
            return box.id;
    }
    return 0;
}

BoxId Layout::firstBoxOfSpread(bool masterSpread, int spread, bool visibleOnly) const
{
    const std::vector<std::vector<qsizetype>>& lists
        = masterSpread ? index_.onMasterSpread : index_.onSpread;
    if (spread < 0 || std::size_t(spread) >= lists.size())
        return 0;
    return boxFrom(lists[spread], 0, visibleOnly);
}

BoxId Layout::nextBoxOfSpread(BoxId box, bool visibleOnly) const
{
    const auto it = index_.positionOfBox.constFind(box);
    // A rank of 0 or more means indexBox found a spread, so the list picked below exists as long
    // as the placement and master spreads are unchanged since.
    if (it == index_.positionOfBox.cend() || index_.rankOfBox[*it] < 0)
        return 0;
    const Box& found = boxes_[*it];
    const bool onMaster = found.placement.kind == PlacementKind::masterSpread;
    const std::vector<qsizetype>& list
        = (onMaster ? index_.onMasterSpread : index_.onSpread)[spreadOfBox(found)];
    return boxFrom(list, std::size_t(index_.rankOfBox[*it]) + 1, visibleOnly);
}

// An unknown id comes back as it is, and a missing parent ends the climb at the last box found.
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
