#pragma once

// Reading InDesign's answers to the scan's requests: lists of values by graphic, where a
// list may be missing, too short, or hold nothing at a position.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace indesign {

// One list of an answer; missing when absent or empty.
using Column = std::optional<QVariantList>;

Column columnOf(const QVariantList& lists, qsizetype index);
// A per-picture answer used as the one item of a list.
Column oneItemColumn(const QVariant& answer);
// Nothing when the list is missing or does not reach the position.
const QVariant* itemAt(const Column& column, qsizetype position);
// The item, or an invalid value when there is none.
const QVariant& valueAt(const Column& column, qsizetype position);

// Each nothing for no value, a null value, or one that is not of the kind; a text also for
// an empty one, a real also for one that is not finite.
bool isNothing(const QVariant& value);
std::optional<QString> textOf(const QVariant& value);
std::optional<qint64> integerOf(const QVariant& value);
std::optional<double> realOf(const QVariant& value);
// A resolution answer: a list whose first item is the number, or the number itself.
std::optional<double> firstRealOf(const QVariant& value);
bool isTrue(const QVariant* item);

} // namespace indesign
