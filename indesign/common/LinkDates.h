#pragma once

// The modification dates of links as InDesign gives them (six numbers in local time, or a
// text of them joined by ":") with the texts the list shows for them.

#include "browser/core/DateTexts.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace indesign {

struct ShownDate {
    QDateTime date;
    QString text; // medium date and short time; "?" when the date cannot be written
};

// The link dates of one scan with their texts. The locale's format is worked out once, and
// each distinct date text of the bulk answer is read once: many graphics share a file.
class LinkDates {
public:
    LinkDates();

    // "day:month:year:hour:minute:second"; nothing unless the six numbers make a real date.
    std::optional<ShownDate> fromText(const QVariant& value);
    // Day, month, year, hour, minute and second.
    std::optional<ShownDate> fromParts(const QVariantList& parts) const;
    // A date value, kept as it is; nothing for anything else.
    std::optional<ShownDate> fromDate(const QVariant& value);

private:
    const ModificationDateTexts texts_;
    QHash<QString, std::optional<ShownDate>> byText_;
    QHash<QDateTime, QString> textOfDate_;
};

} // namespace indesign
