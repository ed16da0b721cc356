#pragma once

// InDesign's answers, as Apple-event descriptors, turned into the property-list-like values
// (QVariant: lists, numbers, texts, dates) the InDesign layers work with.

#include "platform/appleevents/AEDesc.h"

#include <QList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace indesign {

// Nothing for the values that stand for none: no descriptor, nothing, the missing value.
bool isNothing(const AEDesc& desc);
// The value of a descriptor; an invalid QVariant for none and for kinds without a value.
QVariant variantOf(const AEDesc& desc);
// A text descriptor's text; invalid for any other.
QVariant textOf(const AEDesc& desc);
// A link status as the picture records' code: 0 normal, 1 missing, 2 modified, 3 embedded;
// invalid for none.
QVariant statusCodeOf(const AEDesc& status);
// A date's day, month, year, hour, minute and second in local time; nothing for none.
std::optional<QList<int>> dateParts(const AEDesc& date);
// A date as "day:month:year:hour:minute:second" in local time; invalid for none.
QVariant dateTextOf(const AEDesc& date);
// The date texts of a list of dates, each distinct date converted once.
QVariantList dateTextsOf(const AEDescList& items);

} // namespace indesign
