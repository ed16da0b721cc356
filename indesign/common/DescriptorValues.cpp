/*
 * Converts Apple-event descriptors into QVariants, with an invalid QVariant standing for no value.
 * isNothing decides what counts as none, and variantOf applies it before choosing by type, calling
 * itself for lists. Dates have a path of their own: dateParts works out the local time, dateTextOf
 * joins the parts, and dateTextsOf does so for a list while remembering the times already
 * converted.
 */
#include "indesign/common/DescriptorValues.h"

#include "indesign/common/InDesignVocabulary.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <optional>

namespace indesign {

// Nothing for the values that stand for none: no descriptor, nothing, the missing value.
bool isNothing(const AEDesc& desc)
{
    // The code counts only together with its type: kNothing must come as an enumerator and
    // kMissingValue as a type code.
    return desc.isNull() || (desc.type() == typeEnumerated && desc.toFourCC() == kNothing)
        || (desc.type() == typeType && desc.toFourCC() == kMissingValue);
}

// The property-list-like value of a descriptor.
QVariant variantOf(const AEDesc& desc)
{
    if (isNothing(desc))
        return {};
    switch (desc.type()) {
    case typeBoolean:
        return *desc.toBoolean();
    case typeSInt32:
    case typeSInt64:
        return qint64(*desc.toInt64());
    case typeIEEE64BitFloatingPoint:
        return *desc.toReal();
    case typeUTF8Text:
        return *desc.toText();
    case typeLongDateTime:
        return *desc.toDate();
    case typeFileURL:
    case typeAlias:
        return *desc.toFilePath();
    case typeAEList: {
        // An item without a value is added as an invalid QVariant rather than skipped, so
        // positions match the descriptor's list. Nested lists stay nested.
        QVariantList items;
        for (const AEDesc& item : desc.items())
            items << variantOf(item);
        return items;
    }
    default:
        return {};
    }
}

QVariant textOf(const AEDesc& desc)
{
    if (desc.type() != typeUTF8Text)
        return {};
    return *desc.toText();
}

// The status codes of the picture records: 0 normal, 1 missing, 2 modified, 3 embedded.
QVariant statusCodeOf(const AEDesc& status)
{
    if (isNothing(status))
        return {};
    // Any other code, and a descriptor that has no code at all, reads as 0, normal; only none
    // gives an invalid result.
    switch (status.toFourCC().value_or(0)) {
    case eLinkMissing:
        return qint64(1);
    case eLinkOutOfDate:
        return qint64(2);
    case eLinkEmbedded:
        return qint64(3);
    default:
        return qint64(0);
    }
}

std::optional<QList<int>> dateParts(const AEDesc& date)
{
    const auto utc = date.toDate();
    if (!utc || isNothing(date))
        return std::nullopt;
    const QDateTime local = utc->toLocalTime();
    return QList<int> { local.date().day(), local.date().month(), local.date().year(),
        local.time().hour(), local.time().minute(), local.time().second() };
}

QVariant dateTextOf(const AEDesc& date)
{
    const auto parts = dateParts(date);
    if (!parts)
        return {};
    QStringList texts;
    // Numbers are not padded: 5 March 2024, 09:07:00 local time, gives "5:3:2024:9:7:0".
    for (int part : *parts)
        texts << QString::number(part);
    return texts.join(u':');
}

// Working out local time is slow, and the links of a document share few distinct dates:
// each is converted once.
QVariantList dateTextsOf(const AEDescList& items)
{
    QHash<std::int64_t, QVariant> converted;
    QVariantList texts;
    texts.reserve(qsizetype(items.size()));
    for (const AEDesc& item : items) {
        const auto* seconds
            = item.type() == typeLongDateTime ? std::get_if<std::int64_t>(&item.value()) : nullptr;
        if (!seconds) {
            texts << dateTextOf(item);
            continue;
        }
        // The key is the stored number of seconds, so a repeated date is found before any local
        // time is worked out.
        auto found = converted.constFind(*seconds);
        if (found == converted.constEnd())
            found = converted.insert(*seconds, dateTextOf(item));
        texts << *found;
    }
    return texts;
}

} // namespace indesign
