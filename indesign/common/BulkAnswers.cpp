/*
 * Turns the scan's bulk answers into compact records. Graphics go from parallel lists into one
 * GraphicAnswer per id, with colour spaces kept as indexes that colorSpaceOf turns back into text.
 * Links come as values or as columns; ValueItems and ColumnItems give both the same interface, so
 * one BulkLinks::read serves them. It fills the distinct links and the index each position has
 * into them, then works out the locations in a last step.
 */
#include "indesign/common/BulkAnswers.h"

#include "browser/core/ParallelSlices.h"
#include "indesign/common/ScanAnswers.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <limits>

namespace indesign {

namespace {

// The text's index in texts, added when new.
std::int32_t textIndex(const Column& column, qsizetype position, QStringList& texts,
    QHash<QString, std::int32_t>& indexOf)
{
    const QVariant* item = itemAt(column, position);
    if (!item)
        return GraphicAnswer::kNotAnswered;
    const std::optional<QString> text = textOf(*item);
    if (!text)
        return GraphicAnswer::kNoValue;
    auto found = indexOf.constFind(*text);
    if (found == indexOf.constEnd()) {
        // The index is the list's size before the text is appended: the first new text gets 0, the
        // next new one 1, and a repeat of the first gets 0 again.
        found = indexOf.insert(*text, std::int32_t(texts.size()));
        texts << *text;
    }
    return *found;
}

std::optional<float> floatOf(const QVariant& item)
{
    const std::optional<double> value = firstRealOf(item);
    return value ? std::optional(float(*value)) : std::nullopt;
}

BulkItem<float> realItem(const Column& column, qsizetype position)
{
    const QVariant* item = itemAt(column, position);
    if (!item)
        return std::nullopt;
    // An item without a number becomes an answered item holding nothing, unlike the missing item
    // above, which is not answered at all.
    return floatOf(*item);
}

// The links' locations from their paths, by index into links: worked out on several threads,
// a document placing thousands of files.
void locate(std::vector<LinkData>& links, const std::vector<std::pair<std::size_t, QString>>& paths)
{
    // Each pair names a different link and the vector does not grow meanwhile, so no two threads
    // write the same location.
    constexpr std::size_t kPathsPerSlice = 1024;
    RunInSlices(paths.size(), kPathsPerSlice, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            links[paths[i].first].location = linkLocation(paths[i].second);
    });
}

} // namespace

BulkItem<QString> colorSpaceOf(const GraphicAnswer& graphic, const QStringList& colorSpaces)
{
    if (graphic.colorSpace == GraphicAnswer::kNotAnswered)
        return std::nullopt;
    // An answered item without a value: the outer optional is filled and the inner one is empty.
    // Returning nullopt would say that it was not answered.
    if (graphic.colorSpace == GraphicAnswer::kNoValue)
        return std::optional<QString>();
    return std::optional(colorSpaces.at(graphic.colorSpace));
}

std::optional<GraphicAnswers> graphicAnswersOf(const QVariant& answer)
{
    const QVariantList lists = answer.toList();
    // The ids decide how many graphics there are, so they are read first, and without them there
    // is no answer.
    const Column ids = columnOf(lists, 3);
    if (!ids)
        return std::nullopt;
    const Column spaces = columnOf(lists, 0);
    const Column resolutions = columnOf(lists, 1);
    const Column effectiveResolutions = columnOf(lists, 2);
    const Column angles = columnOf(lists, 4);
    const Column scalesX = columnOf(lists, 5);
    const Column scalesY = columnOf(lists, 6);
    const Column nonPrinting = columnOf(lists, 7);
    const Column frameNonPrinting = columnOf(lists, 8);
    GraphicAnswers answers;
    QHash<QString, std::int32_t> colorSpaceIndex;
    std::vector<GraphicAnswer>& graphics = answers.graphics;
    graphics.resize(std::size_t(ids->size()));
    for (qsizetype i = 0; i < ids->size(); ++i) {
        // For the plain numbers a missing list, a short list and an item without a number all end
        // as 0.
        const auto realAt
            = [i](const Column& column) { return float(realOf(valueAt(column, i)).value_or(0)); };
        GraphicAnswer& graphic = graphics[std::size_t(i)];
        graphic.id = integerOf(ids->at(i)).value_or(0);
        graphic.colorSpace = textIndex(spaces, i, answers.colorSpaces, colorSpaceIndex);
        graphic.resolution = realItem(resolutions, i);
        graphic.effectiveResolution = realItem(effectiveResolutions, i);
        graphic.angle = realAt(angles);
        graphic.scaleX = realAt(scalesX);
        graphic.scaleY = realAt(scalesY);
        graphic.suppressed = isTrue(itemAt(nonPrinting, i)) || isTrue(itemAt(frameNonPrinting, i));
    }
    return answers;
}

BulkItem<float> resolutionItemOf(const QVariant& answer)
{
    const Column column = oneItemColumn(answer);
    // The conversion is spelled out to keep two cases apart. Without it both branches would be a
    // plain optional float, and a missing column would come back as answered without a value.
    return column ? BulkItem<float>(floatOf(column->first())) : std::nullopt;
}

namespace {

// The links answer's lists as values: an item is missing where its list does not reach it.
class ValueItems {
public:
    explicit ValueItems(const QVariant& answer)
    {
        const QVariantList lists = answer.toList();
        for (qsizetype list = 0; list < qsizetype(columns_.size()); ++list)
            columns_[std::size_t(list)] = columnOf(lists, list);
    }

    // What a position's items are compared by with the last link of its path.
    struct Items {
        // Pointers to the items, not copies, so an Items is usable only as long as what it points
        // to. They are not null: at() makes sure of that before it hands them out, and the
        // comparison relies on it.
        const QVariant* status;
        const QVariant* size;
        const QVariant* typeName;
        const QVariant* date;
        bool operator==(const Items& other) const
        {
            return *status == *other.status && *size == *other.size && *typeName == *other.typeName
                && *date == *other.date;
        }
    };

    // The position's path and items; nothing unless every list reaches it and it names a path.
    std::optional<std::pair<QString, Items>> at(qsizetype position) const
    {
        const QVariant* path = itemAt(columns_[0], position);
        const Items items { itemAt(columns_[1], position), itemAt(columns_[2], position),
            itemAt(columns_[3], position), itemAt(columns_[4], position) };
        if (!path || !items.status || !items.size || !items.typeName || !items.date
            || isNothing(*path))
            return std::nullopt;
        return std::pair(path->toString(), items);
    }
    qsizetype positions() const
    {
        // The shortest list decides and a missing one counts as 0: lengths 5, 5, 4, 5, 5 give 4
        // positions.
        qsizetype reached = std::numeric_limits<qsizetype>::max();
        for (const Column& column : columns_)
            reached = std::min(reached, column ? column->size() : 0);
        return reached;
    }
    // The path is its own text here, while ColumnItems has to look it up from an index.
    static QString pathText(const QString& path) { return path; }
    static const QVariant& status(const Items& items) { return *items.status; }
    static qint64 size(const Items& items) { return integerOf(*items.size).value_or(0); }
    static std::optional<QString> typeName(const Items& items) { return textOf(*items.typeName); }
    static const QVariant& date(const Items& items) { return *items.date; }

private:
    std::array<Column, 5> columns_;
};

// The same lists read into columns: the items are compared as read.
class ColumnItems {
public:
    explicit ColumnItems(const LinkColumns& columns)
        : columns_(columns)
    {
    }

    struct Items {
        std::int8_t status;
        qint64 size;
        std::int32_t typeName;
        std::int32_t date;
        const LinkColumns* columns;
        // Type names and dates are compared by index, without touching their texts. The columns
        // pointer is left out, as both sides come from the same columns.
        bool operator==(const Items& other) const
        {
            return status == other.status && size == other.size && typeName == other.typeName
                && date == other.date;
        }
    };

    std::optional<std::pair<std::int32_t, Items>> at(qsizetype position) const
    {
        // A negative position becomes a huge number here and fails the first check. A negative
        // status is let through; status() turns it into an empty value for the reading to judge.
        const auto i = std::size_t(position);
        if (i >= columns_.paths.size() || i >= columns_.statuses.size()
            || i >= columns_.sizes.size() || i >= columns_.typeNames.size()
            || i >= columns_.dates.size() || columns_.paths[i] < 0)
            return std::nullopt;
        return std::pair(columns_.paths[i],
            Items { columns_.statuses[i], columns_.sizes[i], columns_.typeNames[i],
                columns_.dates[i], &columns_ });
    }
    qsizetype positions() const
    {
        return qsizetype(std::min({ columns_.paths.size(), columns_.statuses.size(),
            columns_.sizes.size(), columns_.typeNames.size(), columns_.dates.size() }));
    }
    QString pathText(std::int32_t path) const { return columns_.pathTexts.at(path); }
    static QVariant status(const Items& items)
    {
        return items.status < 0 ? QVariant() : QVariant(qint64(items.status));
    }
    static qint64 size(const Items& items) { return items.size; }
    static std::optional<QString> typeName(const Items& items)
    {
        return textAt(items.columns->typeNameTexts, items.typeName);
    }
    static QVariant date(const Items& items)
    {
        const std::optional<QString> text = textAt(items.columns->dateTexts, items.date);
        return text ? QVariant(*text) : QVariant();
    }

private:
    static std::optional<QString> textAt(const QStringList& texts, std::int32_t index)
    {
        return index < 0 ? std::nullopt : std::optional(texts.at(index));
    }

    // Only a reference: the columns must outlive this object and the Items it hands out.
    const LinkColumns& columns_;
};

} // namespace

BulkLinks::BulkLinks(const LinksAnswer& answer, std::optional<qsizetype> count, LinkDates& dates,
    const LinkReading& reading)
{
    if (const auto* columns = std::get_if<LinkColumns>(&answer))
        read(ColumnItems(*columns), count, dates, reading);
    else
        read(ValueItems(std::get<QVariant>(answer)), count, dates, reading);
}

template <typename Source>
void BulkLinks::read(const Source& source, std::optional<qsizetype> wanted, LinkDates& dates,
    const LinkReading& reading)
{
    // A negative count is taken as 0. A count beyond the lists is kept: with 10 wanted and 8
    // reached, positions 8 and 9 stay at -1.
    const qsizetype count = std::max<qsizetype>(wanted.value_or(source.positions()), 0);
    indexes_.assign(std::size_t(count), -1);
    // The graphics placing one file give the same link: a position whose items equal those of
    // the last link of its path is that link, read once.
    using Path = typename decltype(source.at(0))::value_type::first_type;
    using Items = typename Source::Items;
    // Only the latest link of a path is remembered. Items A, B, A for one path therefore give
    // three links, while A, A, B give two.
    struct Last {
        std::int32_t index;
        Items items;
    };
    QHash<Path, Last> lastOfPath;
    // Each path's location is worked out once, for its first link; its later links share it.
    std::vector<std::pair<std::size_t, QString>> firstOfPath; // by distinct link
    // For a path giving links 0 and 2 and another giving link 1, this holds 0, 1, 0: link 2 takes
    // its location from link 0.
    std::vector<std::size_t> locatedAs; // by distinct link: the first of its path
    for (qsizetype i = 0; i < count; ++i) {
        const auto item = source.at(i);
        if (!item)
            continue;
        const auto& [path, items] = *item;
        const auto last = lastOfPath.constFind(path);
        if (last != lastOfPath.constEnd() && last->items == items) {
            indexes_[std::size_t(i)] = last->index;
            continue;
        }
        // Read only for a link that is not a repeat. If it cannot be read, the position stays at
        // -1 and the path's last link remains as it was.
        std::optional<LinkStatus> status = reading.status(Source::status(items));
        if (!status)
            continue;
        const auto index = std::int32_t(distinct_.size());
        if (last != lastOfPath.constEnd()) {
            // Copies the entry of the path's previous link, which already names the first one, so
            // there is no chain to follow later. The iterator is used before the insert below,
            // which may invalidate it.
            locatedAs.push_back(locatedAs[std::size_t(last->index)]);
        } else {
            locatedAs.push_back(std::size_t(index));
            firstOfPath.emplace_back(std::size_t(index), source.pathText(path));
        }
        // The location is left empty until all links are known.
        distinct_.push_back({ {}, std::move(*status), std::max<qint64>(Source::size(items), 0),
            Source::typeName(items), reading.date(dates, Source::date(items)) });
        indexes_[std::size_t(i)] = index;
        lastOfPath.insert(path, { index, items });
    }
    // Runs after the loop, when the links no longer move in memory, and before the copying below,
    // which needs the first links' locations.
    locate(distinct_, firstOfPath);
    for (std::size_t link = 0; link < distinct_.size(); ++link) {
        if (locatedAs[link] != link)
            distinct_[link].location = distinct_[locatedAs[link]].location;
    }
}

std::optional<std::size_t> BulkLinks::indexAt(qsizetype position) const
{
    // The sign is checked before the cast, which would turn a negative position into a large one.
    if (position < 0 || std::size_t(position) >= indexes_.size()
        || indexes_[std::size_t(position)] < 0)
        return std::nullopt;
    return std::size_t(indexes_[std::size_t(position)]);
}

} // namespace indesign
