/*
 * Turns the link dates of InDesign's answers into a date and the text shown for it. Texts are
 * split into six parts and take the same route as ready-made parts, while date values skip the
 * parsing; both remember their results by input.
 */
#include "indesign/common/LinkDates.h"

#include "indesign/common/ScanAnswers.h"

#include <array>
#include <cstdlib>

namespace indesign {

namespace {

// Day, month, year, hour, minute and second in local time; nothing unless they are six
// whole numbers that make a real date and time.
std::optional<QDateTime> composedDate(const QVariantList& parts)
{
    // Checked before narrowing to int, where 4294967297 would wrap to 1 and pass for a valid day.
    constexpr qint64 limit = 1'000'000;
    if (parts.size() != 6)
        return std::nullopt;
    std::array<int, 6> numbers {};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<qint64> number = integerOf(parts.at(i));
        if (!number || std::abs(*number) > limit)
            return std::nullopt;
        numbers[std::size_t(i)] = int(*number);
    }
    // The parts come day first, QDate wants the year first: 5:3:2011 becomes QDate(2011, 3, 5). A
    // day such as 31:2 is caught by isValid().
    const QDate date(numbers[2], numbers[1], numbers[0]);
    const QTime time(numbers[3], numbers[4], numbers[5]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace

LinkDates::LinkDates() = default;

std::optional<ShownDate> LinkDates::fromText(const QVariant& value)
{
    const std::optional<QString> text = textOf(value);
    if (!text)
        return std::nullopt;
    // Unreadable texts are remembered too, as an empty result, so a hit may still hold nothing.
    const auto found = byText_.constFind(*text);
    if (found != byText_.constEnd())
        return *found;
    QVariantList parts;
    for (const QString& part : text->split(QLatin1Char(':')))
        parts.append(part.trimmed());
    return *byText_.insert(*text, fromParts(parts));
}

std::optional<ShownDate> LinkDates::fromDate(const QVariant& value)
{
    if (value.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    const QDateTime date = value.toDateTime();
    if (!date.isValid())
        return std::nullopt;
    auto found = textOfDate_.constFind(date);
    if (found == textOfDate_.constEnd())
        found = textOfDate_.insert(date, texts_.text(date));
    return ShownDate { date, *found };
}

std::optional<ShownDate> LinkDates::fromParts(const QVariantList& parts) const
{
    const std::optional<QDateTime> date = composedDate(parts);
    if (!date)
        return std::nullopt;
    return ShownDate { *date, texts_.text(*date) };
}

} // namespace indesign
