/*
 * Reads loosely typed answers without failing on gaps. A column is looked up by index, an item by
 * position, and the item is then converted; whatever is absent or unusable along the way comes out
 * as nothing, so callers need a single test.
 */
#include "indesign/common/ScanAnswers.h"

#include <cmath>

namespace indesign {

Column columnOf(const QVariantList& lists, qsizetype index)
{
    const QVariantList column = lists.value(index).toList();
    return column.isEmpty() ? Column() : Column(column);
}

const QVariant* itemAt(const Column& column, qsizetype position)
{
    if (!column || position < 0 || position >= column->size())
        return nullptr;
    return &column->at(position);
}

const QVariant& valueAt(const Column& column, qsizetype position)
{
    // Static, so the reference stays valid when there is no item; otherwise it points into the
    // column and lasts no longer than that.
    static const QVariant none;
    const QVariant* item = itemAt(column, position);
    return item ? *item : none;
}

bool isNothing(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

std::optional<QString> textOf(const QVariant& value)
{
    const QString text = isNothing(value) ? QString() : value.toString();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<qint64> integerOf(const QVariant& value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Null is tested besides ok, since converting a null value could otherwise pass for a real 0.
    return ok && !isNothing(value) ? std::optional(number) : std::nullopt;
}

std::optional<double> realOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && !isNothing(value) && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<double> firstRealOf(const QVariant& value)
{
    // Only the first item counts: a list of 300 and 150 gives 300, an empty list nothing.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        const QVariantList items = value.toList();
        return items.isEmpty() ? std::nullopt : realOf(items.first());
    }
    return realOf(value);
}

bool isTrue(const QVariant* item)
{
    return item && !isNothing(*item) && item->toBool();
}

Column oneItemColumn(const QVariant& answer)
{
    if (isNothing(answer)
        || (answer.typeId() == QMetaType::QVariantList && answer.toList().isEmpty()))
        return std::nullopt;
    // A list is wrapped whole, not unpacked: the answer [72, 72] becomes one item at position 0,
    // which firstRealOf then reads as 72.
    return QVariantList { answer };
}

} // namespace indesign
