#include "indesign/common/BulkAnswers.h"

#include "indesign/common/ScanAnswers.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <thread>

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
    return floatOf(*item);
}

// The links' locations from their paths, by index into links: worked out on several threads,
// a document placing thousands of files.
void locate(std::vector<LinkData>& links, const std::vector<std::pair<std::size_t, QString>>& paths)
{
    constexpr std::size_t kPathsPerThread = 1024;
    const std::size_t threads = std::clamp<std::size_t>(
        paths.size() / kPathsPerThread, 1, std::max(1u, std::thread::hardware_concurrency()));
    std::atomic_size_t next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++)
            links[paths[i].first].location = linkLocation(paths[i].second);
    };
    std::vector<std::jthread> helpers(threads - 1);
    for (std::jthread& helper : helpers)
        helper = std::jthread(work);
    work();
}

} // namespace

BulkItem<QString> colorSpaceOf(const GraphicAnswer& graphic, const QStringList& colorSpaces)
{
    if (graphic.colorSpace == GraphicAnswer::kNotAnswered)
        return std::nullopt;
    if (graphic.colorSpace == GraphicAnswer::kNoValue)
        return std::optional<QString>();
    return std::optional(colorSpaces.at(graphic.colorSpace));
}

std::optional<GraphicAnswers> graphicAnswersOf(const QVariant& answer)
{
    const QVariantList lists = answer.toList();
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
    return column ? BulkItem<float>(floatOf(column->first())) : std::nullopt;
}

BulkLinks::BulkLinks(
    const QVariant& answer, qsizetype count, LinkDates& dates, const LinkReading& reading)
    : indexes_(std::size_t(std::max<qsizetype>(count, 0)), -1)
{
    const QVariantList lists = answer.toList();
    const Column paths = columnOf(lists, 0);
    const Column statuses = columnOf(lists, 1);
    const Column sizes = columnOf(lists, 2);
    const Column typeNames = columnOf(lists, 3);
    const Column dateTexts = columnOf(lists, 4);
    // The graphics placing one file give the same link: a position whose items equal those of
    // the last link of its path is that link, read once.
    struct Items {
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
    struct Last {
        std::int32_t index;
        Items items;
    };
    QHash<QString, Last> lastOfPath;
    // Each path's location is worked out once, for its first link; its later links share it.
    std::vector<std::pair<std::size_t, QString>> firstOfPath; // by distinct link
    std::vector<std::size_t> locatedAs; // by distinct link: the first of its path
    for (qsizetype i = 0; i < count; ++i) {
        const QVariant* path = itemAt(paths, i);
        const Items items { itemAt(statuses, i), itemAt(sizes, i), itemAt(typeNames, i),
            itemAt(dateTexts, i) };
        if (!path || !items.status || !items.size || !items.typeName || !items.date
            || isNothing(*path))
            continue;
        const QString linkPath = path->toString();
        const auto last = lastOfPath.constFind(linkPath);
        if (last != lastOfPath.constEnd() && last->items == items) {
            indexes_[std::size_t(i)] = last->index;
            continue;
        }
        std::optional<LinkStatus> status = reading.status(*items.status);
        if (!status)
            continue;
        const auto index = std::int32_t(distinct_.size());
        if (last != lastOfPath.constEnd()) {
            locatedAs.push_back(locatedAs[std::size_t(last->index)]);
        } else {
            locatedAs.push_back(std::size_t(index));
            firstOfPath.emplace_back(std::size_t(index), linkPath);
        }
        distinct_.push_back(
            { {}, std::move(*status), std::max<qint64>(integerOf(*items.size).value_or(0), 0),
                textOf(*items.typeName), reading.date(dates, *items.date) });
        indexes_[std::size_t(i)] = index;
        lastOfPath.insert(linkPath, { index, items });
    }
    locate(distinct_, firstOfPath);
    for (std::size_t link = 0; link < distinct_.size(); ++link) {
        if (locatedAs[link] != link)
            distinct_[link].location = distinct_[locatedAs[link]].location;
    }
}

std::optional<std::size_t> BulkLinks::indexAt(qsizetype position) const
{
    if (position < 0 || std::size_t(position) >= indexes_.size()
        || indexes_[std::size_t(position)] < 0)
        return std::nullopt;
    return std::size_t(indexes_[std::size_t(position)]);
}

} // namespace indesign
