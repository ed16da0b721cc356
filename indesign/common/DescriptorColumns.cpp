/*
 * Turns InDesign's bulk lists of descriptors into typed columns, reading the common kinds in place
 * and sending the rest through variantOf. Texts and dates are stored as indexes into a list of
 * distinct strings, so a value shared by many items is kept once. For graphics, takeIDs must come
 * first because it sizes the rows; take then fills one field per list into those rows, and answers
 * moves the result out. For links, takeLinkList fills one column per call, with no state but the
 * columns themselves.
 */
#include "indesign/common/DescriptorColumns.h"

#include "indesign/common/DescriptorValues.h"
#include "indesign/common/ScanAnswers.h"

#include <QHash>

#include <cmath>

namespace indesign {

namespace {

std::optional<qint64> integerItem(const AEDesc& item)
{
    if (item.type() == typeSInt32 || item.type() == typeSInt64)
        return item.toInt64();
    return integerOf(variantOf(item));
}

std::optional<double> realItem(const AEDesc& item)
{
    if (item.type() == typeIEEE64BitFloatingPoint) {
        const std::optional<double> value = item.toReal();
        // A NaN or an infinity counts as no number, so the caller's fallback applies to it.
        return value && std::isfinite(*value) ? value : std::nullopt;
    }
    return realOf(variantOf(item));
}

std::optional<double> firstRealItem(const AEDesc& item)
{
    // A lone number is read as it is; of a list only the first item counts, so [72, 300] gives 72
    // and an empty list gives nothing.
    if (item.type() != typeAEList)
        return realItem(item);
    const AEDescList& items = item.items();
    return items.empty() ? std::nullopt : realItem(items.front());
}

bool isTrueItem(const AEDesc& item)
{
    if (item.type() == typeBoolean)
        return item.toBoolean().value_or(false);
    const QVariant value = variantOf(item);
    return isTrue(&value);
}

std::optional<QString> textItem(const AEDesc& item)
{
    return textOf(variantOf(item));
}

// A path is any value but none, read as text.
std::optional<QString> pathItem(const AEDesc& item)
{
    const QVariant value = variantOf(item);
    return isNothing(value) ? std::nullopt : std::optional(value.toString());
}

// Each distinct text once, by index in the order it first comes.
class DistinctTexts {
public:
    explicit DistinctTexts(QStringList& texts)
        : texts_(texts)
    {
    }
    std::int32_t indexOf(const std::optional<QString>& text)
    {
        if (!text)
            return -1;
        auto found = byText_.constFind(*text);
        if (found == byText_.constEnd()) {
            // The new index is the list's size before the text is added: for "RGB", "CMYK", "RGB"
            // and an empty list the results are 0, 1, 0. Taking the size after the append would
            // point one past the text.
            found = byText_.insert(*text, std::int32_t(texts_.size()));
            texts_ << *text;
        }
        return *found;
    }

private:
    QStringList& texts_;
    QHash<QString, std::int32_t> byText_;
};

// Each item's index in texts, read with `read`; -1 for none. A text that came as UTF-8 is
// converted once however many items give it.
std::vector<std::int32_t> textIndexes(std::span<const AEDesc> items, QStringList& texts,
    std::optional<QString> (*read)(const AEDesc& item))
{
    DistinctTexts distinct(texts);
    QHash<QByteArrayView, std::int32_t> byBytes; // views into the reply, alive while it is
    std::vector<std::int32_t> indexes;
    indexes.reserve(items.size());
    for (const AEDesc& item : items) {
        const auto* utf8
            = item.type() == typeUTF8Text ? std::get_if<AEUtf8Text>(&item.value()) : nullptr;
        // Only UTF-8 texts have bytes to look up; any other kind is read item by item, yet shares
        // the same distinct list, so equal texts still get one index.
        if (!utf8) {
            indexes.push_back(distinct.indexOf(read(item)));
            continue;
        }
        auto found = byBytes.constFind(utf8->bytes());
        if (found == byBytes.constEnd())
            found = byBytes.insert(utf8->bytes(), distinct.indexOf(read(item)));
        indexes.push_back(*found);
    }
    return indexes;
}

// Working out local time is slow, and the links of a document share few distinct dates: each
// is converted once.
std::vector<std::int32_t> dateIndexes(std::span<const AEDesc> items, QStringList& texts)
{
    DistinctTexts distinct(texts);
    QHash<std::int64_t, std::int32_t> bySeconds;
    const auto indexOf = [&](const AEDesc& item) {
        const QVariant text = dateTextOf(item);
        // Texts are compared again after the conversion, because two different times can read the
        // same locally, as in the hour repeated when summer time ends; both then share one index.
        return distinct.indexOf(text.isValid() ? std::optional(text.toString()) : std::nullopt);
    };
    std::vector<std::int32_t> indexes;
    indexes.reserve(items.size());
    for (const AEDesc& item : items) {
        const auto* seconds
            = item.type() == typeLongDateTime ? std::get_if<std::int64_t>(&item.value()) : nullptr;
        if (!seconds) {
            indexes.push_back(indexOf(item));
            continue;
        }
        auto found = bySeconds.constFind(*seconds);
        if (found == bySeconds.constEnd())
            found = bySeconds.insert(*seconds, indexOf(item));
        indexes.push_back(*found);
    }
    return indexes;
}

} // namespace

void GraphicColumnsReading::takeIDs(std::span<const AEDesc> ids)
{
    ids_.resize(ids.size());
    answers_.graphics.resize(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ids_[i] = integerItem(ids[i]);
        // An item that is not a number gets id 0 here but keeps its row, so later lists still line
        // up by position. Only ids_ tells such an item from a real 0.
        answers_.graphics[i].id = ids_[i].value_or(0);
    }
}

void GraphicColumnsReading::take(qsizetype list, std::span<const AEDesc> items)
{
    std::vector<GraphicAnswer>& graphics = answers_.graphics;
    // Rows are matched by position alone, so a list of another length is dropped whole and its
    // field keeps what it had. This also drops a list that comes before takeIDs, unless it is
    // empty.
    if (items.size() != graphics.size())
        return;
    // The color spaces are read as a whole list, since finding the distinct texts needs one lookup
    // shared by all items.
    if (list == 0) {
        const std::vector<std::int32_t> indexes
            = textIndexes(items, answers_.colorSpaces, textItem);
        for (std::size_t i = 0; i < items.size(); ++i)
            graphics[i].colorSpace = indexes[i];
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        GraphicAnswer& graphic = graphics[i];
        const AEDesc& item = items[i];
        // An unreadable angle or scale becomes 0, while an unreadable resolution stays empty, so a
        // missing resolution can be told from a real 0.
        const auto real = [&item] { return float(realItem(item).value_or(0)); };
        const auto resolution = [&item] {
            const std::optional<double> value = firstRealItem(item);
            return value ? std::optional(float(*value)) : std::nullopt;
        };
        switch (list) {
        case 1:
            graphic.resolution = resolution();
            break;
        case 2:
            graphic.effectiveResolution = resolution();
            break;
        case 4:
            graphic.angle = real();
            break;
        case 5:
            graphic.scaleX = real();
            break;
        case 6:
            graphic.scaleY = real();
            break;
        case 7:
        case 8:
            // Lists 7 and 8 feed one flag: either being true sets it, and a later false does not
            // clear it, so their order does not matter.
            graphic.suppressed = graphic.suppressed || isTrueItem(item);
            break;
        default:
            // The place is the same for every item, so an unused one, such as 3, ends the whole
            // call at the first item.
            return;
        }
    }
}

std::optional<GraphicAnswers> GraphicColumnsReading::answers()
{
    if (ids_.empty())
        return std::nullopt;
    // The rows are moved out, so call this once, after the last take; ids() stays readable
    // afterwards.
    return std::move(answers_);
}

void takeLinkList(LinkColumns& columns, qsizetype list, std::span<const AEDesc> items)
{
    switch (list) {
    case 0:
        columns.paths = textIndexes(items, columns.pathTexts, pathItem);
        return;
    case 1:
        // Statuses are appended, as sizes are below, so each list is taken once per LinkColumns or
        // the rows shift. A status of none is stored as -1, apart from the codes 0 to 3.
        columns.statuses.reserve(items.size());
        for (const AEDesc& item : items) {
            const QVariant code = statusCodeOf(item);
            columns.statuses.push_back(code.isValid() ? std::int8_t(code.toLongLong()) : -1);
        }
        return;
    case 2:
        // A size that is not a number is stored as 0, which keeps the row but cannot be told from
        // a real 0.
        columns.sizes.reserve(items.size());
        for (const AEDesc& item : items)
            columns.sizes.push_back(integerItem(item).value_or(0));
        return;
    case 3:
        columns.typeNames = textIndexes(items, columns.typeNameTexts, textItem);
        return;
    case 4:
        columns.dates = dateIndexes(items, columns.dateTexts);
        return;
    default:
        return;
    }
}

} // namespace indesign
